// The start and end of the window program: settings, languages and messages, the splash,
// the main window and its show step, and at the end the settings and "qv.log".
#pragma once

#include <string>

#include <QString>
#include <QStringList>

namespace qv {
class TSettings;
}

namespace qv::app {

// What the command line asks for.
struct TStartOptions {
    QStringList files;    // the arguments that are not options; exactly one is opened
    QString screenshot;   // hidden --screenshot FILE: run the task, save the window's picture, quit
    bool startupTime = false;  // hidden --startup-time: print the start-up time and quit
};

// Reads [arguments] (without the program's name). The hidden options are taken out before
// the one-file rule counts what is left.
TStartOptions ParseArguments(const QStringList& arguments);

// Reads the shipped settings [shippedPath], then the user's own [userPath] over them.
void LoadSettings(TSettings& settings, const std::string& shippedPath, const std::string& userPath);

// The whole program: returns its exit status.
int RunApplication(int argc, char** argv);

}  // namespace qv::app
