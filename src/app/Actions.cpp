// The command table of the main window.
#include "app/Actions.h"

#include <QAction>
#include <QKeySequence>

#include "app/Icons.h"

namespace qv::app {
namespace {

// How a command's action behaves besides being triggered.
enum class TKind { Plain, Check };

// One row of the command table. The constructor builds one QAction from each row, and Name hands
// out the row's name field. An empty shortcut or hint is tested by its first character and leaves
// that property unset.
struct TCommandRow {
    TCommand command;
    const char* name;      // object name, as the menu and form files address it
    const char* caption;   // menu text with its "&" accelerator
    const char* shortcut;  // QKeySequence text, or ""
    const char* hint;      // tool-bar tooltip, or "" for the caption
    // TGlyph::None leaves the action without an icon; any other glyph is turned into an icon by
    // CommandIcon.
    TGlyph icon;
    // Check makes the action checkable, so triggering it toggles a checked state; Plain actions
    // only trigger.
    TKind kind;
};

// ORDER COMMANDS
constexpr TCommandRow Rows[] = {
    {TCommand::FileNew, "MenuFileNew", "&Nový", "", "Nový soubor", TGlyph::New, TKind::Plain},
    {TCommand::FileOpen, "MenuFileOpen", "&Otevřít...", "Ctrl+O", "Otevřít soubor (Ctrl+O)", TGlyph::Open, TKind::Plain},
    {TCommand::FileSave, "MenuFileSave", "&Uložit", "Ctrl+S", "Uložit soubor (Ctrl+S)", TGlyph::Save, TKind::Plain},
    {TCommand::FileSaveAs, "MenuFileSaveAs", "Uložit j&ako...", "", "", TGlyph::SaveAs, TKind::Plain},
    {TCommand::PrintPaper, "MenuFilePrint", "&Tisk rysu...", "", "Vytisknout rys", TGlyph::Print, TKind::Plain},
    {TCommand::PrintScript, "MenuFilePrintScript", "Tisk &postupu...", "", "", TGlyph::None, TKind::Plain},
    {TCommand::PrintSetup, "MenuFilePrintSetup", "N&astavení tisku...", "", "Nastavení tiskárny", TGlyph::PrintSetup, TKind::Plain},
    {TCommand::DrawToFile, "MenuFileDrawToFile", "&Vykreslení do souboru...", "", "Vykreslení do souboru", TGlyph::Export, TKind::Plain},
    {TCommand::Settings, "MenuFileSetup", "Na&stavení...", "", "", TGlyph::None, TKind::Plain},
    {TCommand::Exit, "MenuFileExit", "&Konec", "", "", TGlyph::Exit, TKind::Plain},

    {TCommand::Undo, "MenuEditUndo", "&Zpět", "Alt+Backspace", "Zpět (Alt+Backspace)", TGlyph::Undo, TKind::Plain},
    {TCommand::Cut, "MenuEditCut", "&Vyjmout", "Ctrl+X", "Vyjmout (Shift+Del)", TGlyph::Cut, TKind::Plain},
    {TCommand::Copy, "MenuEditCopy", "&Kopírovat", "Ctrl+C", "Kopírovat (Ctrl+Ins)", TGlyph::Copy, TKind::Plain},
    {TCommand::Paste, "MenuEditPaste", "&Vložit", "Ctrl+V", "Vložit (Shift+Ins)", TGlyph::Paste, TKind::Plain},
    {TCommand::Find, "MenuEditFind", "&Najít...", "Ctrl+F", "", TGlyph::Find, TKind::Plain},
    {TCommand::Replace, "MenuEditReplace", "Za&měnit...", "Ctrl+R", "", TGlyph::None, TKind::Plain},

    {TCommand::ViewPaper, "MenuViewPaper", "&Rys", "", "", TGlyph::None, TKind::Check},
    {TCommand::ViewScript, "MenuViewBatch", "&Postup", "", "", TGlyph::None, TKind::Check},
    {TCommand::ViewInspector, "MenuViewInspect", "&Inspektor objektů", "", "", TGlyph::None, TKind::Check},
    {TCommand::MouseConstruction, "MenuViewHand", "Rýsování m&yší", "Ctrl+H", "Ruční kreslení (Ctrl+H)", TGlyph::Hand, TKind::Plain},
    {TCommand::JumpToInspector, "MenuViewJumpInspect", "&Skok do inspektoru", "Ctrl+I", "", TGlyph::None, TKind::Plain},
    {TCommand::ToolbarBasic, "MenuToolbarBasic", "Základní", "", "", TGlyph::None, TKind::Check},
    {TCommand::ToolbarPaper, "MenuToolbarPaper", "Rys", "", "", TGlyph::None, TKind::Check},
    {TCommand::ToolbarInspect, "MenuToolbarInspect", "Inspektor objektů", "", "", TGlyph::None, TKind::Check},
    {TCommand::ToolbarDraw, "MenuToolbarDraw", "Rýsování myší", "", "", TGlyph::None, TKind::Check},
    {TCommand::ToolbarStats, "MenuToolbarStats", "Statistika", "Shift+F2", "", TGlyph::None, TKind::Check},
    {TCommand::ToolbarLookup, "MenuToolbarLookup", "Lookup", "Shift+F3", "", TGlyph::None, TKind::Check},
    {TCommand::ZoomIn, "MenuViewZoomIn", "Z&většit rys", "", "Zvětšit rys", TGlyph::ZoomIn, TKind::Plain},
    {TCommand::ZoomOut, "MenuViewZoomOut", "Z&menšit rys", "", "Zmenšit rys", TGlyph::ZoomOut, TKind::Plain},
    {TCommand::PaperLayout, "MenuViewSize", "M&alý rys/Velký rys", "F3", "Malý rys/Velký rys (F3)", TGlyph::Layout, TKind::Plain},
    {TCommand::Redraw, "MenuViewRedraw", "Pře&kreslení rysu", "F5", "", TGlyph::Redraw, TKind::Plain},

    {TCommand::Run, "MenuBatchRun", "&Spuštění", "F9", "Spuštění postupu (F9)", TGlyph::Run, TKind::Plain},
    {TCommand::NewCompile, "MenuBatchCompile", "&Nové přeložení", "Ctrl+F9", "", TGlyph::None, TKind::Plain},
    {TCommand::Step, "MenuBatchStep", "Krok / Pauza", "F8", "Krok / Pauza (F8)", TGlyph::Step, TKind::Plain},
    {TCommand::StepInto, "MenuBatchStepInto", "Krok dovnitř", "Shift+F8", "", TGlyph::None, TKind::Plain},
    {TCommand::End, "MenuBatchEnd", "Ukončení", "Ctrl+F2", "Ukončení provádění postupu (Ctrl+F2)", TGlyph::End, TKind::Plain},
    {TCommand::Breakpoint, "MenuBatchBreakpoint", "&Zarážka", "Ctrl+F8", "", TGlyph::Breakpoint, TKind::Plain},
    {TCommand::StepForward, "MenuBatchForward", "Krok do&předu", "F7", "Krok dopředu (F7)", TGlyph::Forward, TKind::Plain},
    {TCommand::StepBack, "MenuBatchBack", "Krok do&zadu", "F6", "Krok dozadu (F6)", TGlyph::Back, TKind::Plain},

    {TCommand::Help, "MenuHelpHelp", "&Nápověda Rysovna", "F1", "", TGlyph::Help, TKind::Plain},
    {TCommand::About, "MenuHelpAbout", "&O programu...", "", "", TGlyph::About, TKind::Plain},

    {TCommand::RunButton, "RunButton", "Spuštění postupu", "", "Spuštění postupu (F9)", TGlyph::Run, TKind::Plain},
    {TCommand::FastDescriptions, "FastDesciptButton", "Rychlý popis objektů", "", "Rychlý popis objektů", TGlyph::FastLabels, TKind::Check},
    {TCommand::SortInspector, "SortButton", "Seřadit objekty v inspektoru", "", "Seřadit objekty v inspektoru", TGlyph::Sort, TKind::Check},
};
// CommandCount comes from TCommand::Count, so a command added to the enum without a row, or a row
// added without a command, stops the build here.
static_assert(std::size(Rows) == CommandCount, "one row per command");

// Runs at compile time and checks that the row at index i names the command whose value is i. For
// example, Rows[3] must be FileSaveAs. The constructor and Name index Rows by the enum value
// alone, so this order is what makes each lookup find its own row.
constexpr bool InCommandOrder() {
    for (std::size_t i = 0; i < std::size(Rows); ++i)
        if (static_cast<std::size_t>(Rows[i].command) != i) return false;
    return true;
}
// A misplaced row stops the build here instead of giving a command another command's caption,
// shortcut or icon.
static_assert(InCommandOrder(), "the rows follow the order of TCommand");

}  // namespace

// Each action is created with [parent] as its Qt parent, so the parent owns and later deletes
// them. m_actions only points at them, and the pointers must not outlive the parent.
TActions::TActions(QObject* parent) {
    // The same index i walks the table and fills m_actions. This is valid because InCommandOrder
    // proves row i belongs to command i.
    for (std::size_t i = 0; i < CommandCount; ++i) {
        const TCommandRow& row = Rows[i];
        // The captions hold Czech letters with diacritics, so they are decoded as UTF-8. Names and
        // shortcuts are plain ASCII and are read as Latin-1.
        auto* action = new QAction(QString::fromUtf8(row.caption), parent);
        action->setObjectName(QString::fromLatin1(row.name));
        // QKeySequence parses the portable text form, for example "Ctrl+O" or "Shift+F8". Rows
        // with "" keep no shortcut at all.
        if (*row.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        if (*row.hint) action->setToolTip(QString::fromUtf8(row.hint));
        if (row.icon != TGlyph::None) action->setIcon(CommandIcon(row.icon));
        // Called for every row, so Plain rows are explicitly set non-checkable as well.
        action->setCheckable(row.kind == TKind::Check);
        // Icons belong to the tool bars; menus stay plain text as designed.
        action->setIconVisibleInMenu(false);
        // The slot index equals the enum value, which is how operator[] finds a command's action.
        m_actions[i] = action;
    }
}

// Static, and reads only the table, so no TActions object is needed. [command] must be a real
// command, not TCommand::Count, which would index one past the table.
const char* TActions::Name(TCommand command) { return Rows[static_cast<std::size_t>(command)].name; }

}  // namespace qv::app
