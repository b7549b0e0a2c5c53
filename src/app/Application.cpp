// The start and end of the window program.
#include "app/Application.h"

#include <chrono>
#include <clocale>
#include <cstdio>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include "app/Dialogs.h"
#include "app/Icons.h"
#include "app/MainWindow.h"
#include "app/ProgramLog.h"
#include "app/RunControls.h"
#include "app/Splash.h"
#include "script/MessageIds.h"
#include "script/ProgramData.h"

#ifndef QV_VERSION
#define QV_VERSION "0"
#endif

namespace qv::app {
namespace {

// The screenshot is taken this long after the run has ended, so every panel has painted.
constexpr int ScreenshotDelayMs = 300;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Runs the open task, saves a picture of [window] to [path] and ends the program.
void TakeScreenshot(TMainWindow& window, const QString& path) {
    QTimer::singleShot(0, &window, [&window, path] {
        window.Run().Run(TRunSource::RunItem);
        QTimer::singleShot(ScreenshotDelayMs, &window, [&window, path] {
            const bool saved = window.grab().save(path);
            std::fprintf(stderr, saved ? "qv: screenshot %s\n" : "qv: cannot write %s\n", path.toUtf8().constData());
            window.close();
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
}

}  // namespace

TStartOptions ParseArguments(const QStringList& arguments) {
    TStartOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--screenshot") && i + 1 < arguments.size()) options.screenshot = arguments[++i];
        else if (argument == QLatin1String("--startup-time")) options.startupTime = true;
        else options.files.push_back(argument);
    }
    return options;
}

void LoadSettings(TSettings& settings, const std::string& shippedPath, const std::string& userPath) {
    settings.Load(shippedPath);  // missing: the built-in defaults stay
    if (!userPath.empty()) settings.Load(userPath);
}

int RunApplication(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    QApplication application(argc, argv);
    // Qt takes the user's locale for everything; numbers in scripts and files keep ".".
    std::setlocale(LC_NUMERIC, "C");
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    const TStartOptions options = ParseArguments(QCoreApplication::arguments().mid(1));

    TProgramData program;
    program.dataFolder = DataFolder();
    const std::string userSettings = UserSettingsPath();
    LoadSettings(program.settings, program.dataFolder + "qv.ini", userSettings);
    program.LoadLanguages(program.dataFolder, program.settings.QV.DefLang);

    const QString title = Text(program.messages.Text(TMsg::Title));
    TSplash splash(title);
    if (options.screenshot.isEmpty() && !options.startupTime) splash.ShowNow();
    // Not the display name: Qt would append it to every window title, which already holds it.
    QApplication::setApplicationName(QStringLiteral("qv"));
    QGuiApplication::setDesktopFileName(QStringLiteral("qv"));
    QApplication::setWindowIcon(ProgramIcon());

    TProgramLog log;
    TQtDialogs dialogs(title);
    int status = 0;
    {
        TMainWindow window(program, dialogs, log, QV_VERSION);
        splash.close();
        if (!window.StartCompleted()) {
            dialogs.ErrorBox(nullptr, Text(program.messages.Text(TMsg::StartFailed)));
            return 1;
        }
        window.Start(options.files);
        if (options.startupTime) {
            QCoreApplication::processEvents();
            const auto elapsed = std::chrono::steady_clock::now() - started;
            std::printf("qv start-up: %.1f ms\n", std::chrono::duration<double, std::milli>(elapsed).count());
            window.close();
            return 0;
        }
        if (!options.screenshot.isEmpty()) TakeScreenshot(window, options.screenshot);
        status = QApplication::exec();
    }
    // Failures to write the settings or the log are ignored: the program is ending anyway.
    if (!userSettings.empty()) program.settings.Save(userSettings);
    log.Write("qv.log");
    return status;
}

}  // namespace qv::app
