// Tool-bar icons: the desktop theme's icon when it has one, else our own drawing.
#pragma once

#include <QIcon>

namespace qv::app {

// The pictures the commands use.
enum class TGlyph {
    None, New, Open, Save, SaveAs, Print, PrintSetup, Export, Exit,
    Undo, Cut, Copy, Paste, Find, Hand, ZoomIn, ZoomOut, Layout, Redraw,
    Run, Step, End, Breakpoint, Forward, Back, Help, About, FastLabels, Sort
};

// The icon of [glyph]: the freedesktop theme icon of that meaning, or a drawn fallback.
QIcon CommandIcon(TGlyph glyph);

// The program's own icon (a Monge sheet: ground line, a point's two images).
QIcon ProgramIcon();

}  // namespace qv::app
