// The commands of the main window: one table of captions, shortcuts, hints and icons from
// which the menus and tool bars are built.
#pragma once

#include <array>
#include <cstddef>

class QAction;
class QObject;

namespace qv::app {

// Every command of the menus and tool bars. ORDER COMMANDS: the table in Actions.cpp
// lists them in this order.
enum class TCommand {
    FileNew, FileOpen, FileSave, FileSaveAs, PrintPaper, PrintScript, PrintSetup, DrawToFile,
    Settings, Exit,
    Undo, Cut, Copy, Paste, Find, Replace,
    ViewPaper, ViewScript, ViewInspector, MouseConstruction, JumpToInspector,
    ToolbarBasic, ToolbarPaper, ToolbarInspect, ToolbarDraw, ToolbarStats, ToolbarLookup,
    ZoomIn, ZoomOut, PaperLayout, Redraw,
    Run, NewCompile, Step, StepInto, End, Breakpoint, StepForward, StepBack,
    Help, About,
    RunButton, FastDescriptions, SortInspector,
    Count
};

inline constexpr std::size_t CommandCount = static_cast<std::size_t>(TCommand::Count);

// The actions of every command, owned by [parent]. Captions and hints are the designed
// Czech texts; a language's menu file replaces them later through SetTexts.
class TActions {
public:
    explicit TActions(QObject* parent);

    QAction* operator[](TCommand command) const { return m_actions[static_cast<std::size_t>(command)]; }

    // The object name of [command]'s action (the name a menu file addresses).
    static const char* Name(TCommand command);

private:
    std::array<QAction*, CommandCount> m_actions{};
};

}  // namespace qv::app
