// The help menu: the manual in its own window (also F1 on a built-in's name), the example
// tasks, and the about box.
#pragma once

#include <functional>
#include <string>

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace qv {
struct TProgramData;
}

namespace qv::app {

class TEditorPanel;
class TUserDialogs;

// Shows the manual's window of [parent] (made at the first call), in the user's language
// when the manual has it and in Czech otherwise: on the page of the built-in function
// [word] when it names one (in the script language of [program] or in Czech), else on the
// page it shows already, or its contents. A missing manual is error box 100 naming it.
void OpenHelp(QWidget* parent, const TProgramData& program, TUserDialogs& dialogs, const QString& word = {});

// The name under the caret of [editor]: the identifier characters on both sides of it.
QString WordAtCaret(const TEditorPanel& editor);

// Puts a submenu of the example tasks of [program]'s data folder into [menu] before
// [before]; choosing one calls [open] with the task's path.
void AddExamplesMenu(QMenu* menu, QAction* before, const TProgramData& program,
                     std::function<void(const QString&)> open);

// Shows the about box modally: the program's name, its icon and the version line.
void ShowAboutBox(QWidget* parent, const TProgramData& program, const std::string& version);

}  // namespace qv::app
