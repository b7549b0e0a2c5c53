// The help menu: the manual in the desktop's browser and the about box.
#pragma once

#include <string>

class QWidget;

namespace qv {
struct TProgramData;
}

namespace qv::app {

class TUserDialogs;

// Opens the HTML manual of the user's language (Czech when that language has none) in
// the default browser; a missing manual is error box 100 naming it.
void OpenHelp(QWidget* parent, const TProgramData& program, TUserDialogs& dialogs);

// Shows the about box modally: the program's name, its icon and the version line.
void ShowAboutBox(QWidget* parent, const TProgramData& program, const std::string& version);

}  // namespace qv::app
