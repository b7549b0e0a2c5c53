// Tool-bar icons: theme icons with drawn fallbacks, so the bars look right on a desktop
// without an icon theme too.
#include "app/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qv::app {
namespace {

// The freedesktop icon name of each glyph; ORDER TGlyph. The run and zoom commands keep
// our own coloured pictures: the themes draw them in pale grey, which reads as disabled.
constexpr const char* ThemeNames[] = {
    "",                      // None
    "document-new",          // New
    "document-open",         // Open
    "document-save",         // Save
    "document-save-as",      // SaveAs
    "document-print",        // Print
    "document-page-setup",   // PrintSetup
    "document-export",       // Export
    "application-exit",      // Exit
    "edit-undo",             // Undo
    "edit-cut",              // Cut
    "edit-copy",             // Copy
    "edit-paste",            // Paste
    "edit-find",             // Find
    "",                      // Hand: no theme has a fitting one
    "",                      // ZoomIn
    "",                      // ZoomOut
    "",                      // Layout
    "view-refresh",          // Redraw
    "",                      // Run
    "",                      // Step
    "",                      // End
    "",                      // Breakpoint
    "",                      // Forward
    "",                      // Back
    "help-contents",         // Help
    "help-about",            // About
    "",                      // FastLabels
    "view-sort-ascending",   // Sort
};

// Ink outlines and Accent fills are shared by the drawn glyphs, which are all laid out on a
// 24-unit grid that Drawn scales to the pixmap's size.
const QColor Ink(40, 40, 40);
const QColor Accent(30, 100, 200);

// Draws a lens 13 units across with a handle to the lower right and a bar through its centre at y
// 9.5; [plus] adds the upright bar of a plus sign. Find and ZoomOut both pass false, so their
// pictures are the same.
void Magnifier(QPainter& p, bool plus) {
    p.setPen(QPen(Ink, 2));
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (plus) p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
}

// Draws a white-filled sheet with a 1.5-wide ink edge, then drops the brush so that later shapes
// in the same glyph are drawn unfilled.
void Sheet(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x, y, w, h));
    p.setBrush(Qt::NoBrush);
}

// Fills an accent triangle from y 5 to y 19 with its tip at y 12. With [right] the base is at x
// and the tip at x + w, else the other way round. For example, Run passes x 7 and w 12, which puts
// the base at x 7 and the tip at (19, 12).
void Triangle(QPainter& p, bool right, qreal x, qreal w) {
    QPainterPath path;
    if (right) {
        path.moveTo(x, 5);
        path.lineTo(x + w, 12);
        path.lineTo(x, 19);
    } else {
        path.moveTo(x + w, 5);
        path.lineTo(x, 12);
        path.lineTo(x + w, 19);
    }
    path.closeSubpath();
    p.fillPath(path, Accent);
}

// Draws [glyph] in grid units on a painter that is already scaled. Pen and brush settings carry on
// from one step to the next within a case, so the order of the calls in each case matters.
void Paint(QPainter& p, TGlyph glyph) {
    switch (glyph) {
        case TGlyph::New: Sheet(p, 5, 2, 14, 20); break;
        case TGlyph::Open:
            p.setPen(QPen(Ink, 1.5));
            p.setBrush(QColor(240, 200, 90));
            p.drawRect(QRectF(2, 7, 20, 13));
            p.drawRect(QRectF(2, 4, 8, 3));
            break;
        // Save and SaveAs share the blue body and its white label. SaveAs adds one line across the
        // lower half.
        case TGlyph::Save:
        case TGlyph::SaveAs:
            p.setPen(QPen(Ink, 1.5));
            p.setBrush(Accent);
            p.drawRect(QRectF(3, 3, 18, 18));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 3, 10, 7));
            if (glyph == TGlyph::SaveAs) p.drawLine(QPointF(8, 16), QPointF(16, 16));
            break;
        // The paper in, the grey body and the paper out are drawn in that order, so the lower
        // sheet covers the body's bottom edge. PrintSetup adds a small accent square on the body.
        case TGlyph::Print:
        case TGlyph::PrintSetup:
            Sheet(p, 7, 2, 10, 7);
            p.setPen(QPen(Ink, 1.5));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(3, 9, 18, 8));
            Sheet(p, 7, 15, 10, 7);
            if (glyph == TGlyph::PrintSetup) p.fillRect(QRectF(17, 11, 2, 2), Accent);
            break;
        case TGlyph::Export:
            Sheet(p, 3, 3, 13, 18);
            p.setPen(QPen(Accent, 2));
            p.drawLine(QPointF(10, 12), QPointF(21, 12));
            p.drawLine(QPointF(17, 8), QPointF(21, 12));
            p.drawLine(QPointF(17, 16), QPointF(21, 12));
            break;
        case TGlyph::Exit:
            p.setPen(QPen(Ink, 2));
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        case TGlyph::Undo: {
            p.setPen(QPen(Ink, 2));
            QPainterPath path;
            path.moveTo(7, 10);
            path.cubicTo(12, 4, 22, 8, 19, 17);
            p.drawPath(path);
            p.drawLine(QPointF(7, 10), QPointF(7, 4));
            p.drawLine(QPointF(7, 10), QPointF(13, 10));
            break;
        }
        case TGlyph::Cut:
            p.setPen(QPen(Ink, 1.8));
            p.drawEllipse(QRectF(3, 15, 6, 6));
            p.drawEllipse(QRectF(15, 15, 6, 6));
            p.drawLine(QPointF(8, 15), QPointF(17, 3));
            p.drawLine(QPointF(16, 15), QPointF(7, 3));
            break;
        case TGlyph::Copy:
            Sheet(p, 3, 3, 11, 14);
            Sheet(p, 9, 7, 11, 14);
            break;
        case TGlyph::Paste:
            p.setPen(QPen(Ink, 1.5));
            p.setBrush(QColor(190, 140, 80));
            p.drawRect(QRectF(4, 4, 16, 18));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(8, 2, 8, 4));
            Sheet(p, 8, 9, 9, 10);
            break;
        case TGlyph::Find: Magnifier(p, false); break;
        case TGlyph::Hand:
            p.setPen(QPen(Ink, 1.5));
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
            p.setPen(QPen(Accent, 2));
            p.drawLine(QPointF(4, 20), QPointF(20, 4));
            p.setBrush(Accent);
            p.drawEllipse(QPointF(20, 4), 2, 2);
            break;
        case TGlyph::ZoomIn: Magnifier(p, true); break;
        case TGlyph::ZoomOut: Magnifier(p, false); break;
        case TGlyph::Layout:
            p.setPen(QPen(Ink, 1.5));
            p.drawRect(QRectF(2, 4, 20, 16));
            p.fillRect(QRectF(13, 5, 8, 14), QColor(190, 210, 240));
            p.drawLine(QPointF(13, 4), QPointF(13, 20));
            break;
        case TGlyph::Redraw: {
            p.setPen(QPen(Accent, 2.2));
            // The angles are in sixteenths of a degree: the arc starts at 60° and sweeps 290°,
            // which leaves a 70° gap at the top right where the filled arrow head goes.
            p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 290 * 16);
            QPainterPath head;
            head.moveTo(15, 2);
            head.lineTo(21, 6);
            head.lineTo(14, 9);
            head.closeSubpath();
            p.fillPath(head, Accent);
            break;
        }
        case TGlyph::Run: Triangle(p, true, 7, 12); break;
        case TGlyph::Step:
            p.fillRect(QRectF(6, 5, 4, 14), Accent);
            p.fillRect(QRectF(14, 5, 4, 14), Accent);
            break;
        case TGlyph::End: p.fillRect(QRectF(6, 6, 12, 12), QColor(190, 40, 40)); break;
        case TGlyph::Breakpoint:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(190, 40, 40));
            p.drawEllipse(QRectF(5, 5, 14, 14));
            break;
        // Forward and Back each pair a 9-wide triangle with a 2-wide bar on the side facing the
        // base, Forward's bar at x 5 and Back's at x 17.
        case TGlyph::Forward: Triangle(p, true, 8, 9); p.fillRect(QRectF(5, 5, 2, 14), Accent); break;
        case TGlyph::Back: Triangle(p, false, 7, 9); p.fillRect(QRectF(17, 5, 2, 14), Accent); break;
        case TGlyph::Help:
        case TGlyph::About: {
            p.setPen(Qt::NoPen);
            p.setBrush(Accent);
            p.drawEllipse(QRectF(2, 2, 20, 20));
            // The pixel size is in grid units too, so the letter grows with the pixmap: 15 units
            // are 30 pixels at size 48.
            QFont font = p.font();
            font.setBold(true);
            font.setPixelSize(15);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, glyph == TGlyph::Help ? "?" : "i");
            break;
        }
        case TGlyph::FastLabels: {
            QFont font = p.font();
            font.setBold(true);
            font.setPixelSize(13);
            p.setFont(font);
            p.setPen(Ink);
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, "A");
            p.setPen(QPen(QColor(220, 150, 0), 2));
            p.drawLine(QPointF(18, 3), QPointF(13, 13));
            p.drawLine(QPointF(13, 13), QPointF(19, 13));
            p.drawLine(QPointF(19, 13), QPointF(14, 22));
            break;
        }
        case TGlyph::Sort:
            p.setPen(QPen(Ink, 2));
            // Four bars 4.5 units apart whose right ends step by 3.5, at x 8, 11.5, 15 and 18.5,
            // so each bar is longer than the one above.
            for (int i = 0; i < 4; ++i) p.drawLine(QPointF(4, 5 + 4.5 * i), QPointF(8 + 3.5 * i, 5 + 4.5 * i));
            break;
        case TGlyph::None: break;
    }
}

// Renders one glyph into a transparent square pixmap of [size] pixels. The scale of size / 24 maps
// the grid onto it, for example a factor of 2 at 48.
QPixmap Drawn(TGlyph glyph, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    Paint(painter, glyph);
    return pixmap;
}

}  // namespace

QIcon CommandIcon(TGlyph glyph) {
    // ThemeNames is indexed by the enumerator's value, so it must have exactly one entry per
    // glyph, with Sort as the last one. Adding a glyph without adding its name stops the build
    // here.
    static_assert(std::size(ThemeNames) == static_cast<std::size_t>(TGlyph::Sort) + 1, "one name per glyph");
    // None has no picture and gets a null icon.
    if (glyph == TGlyph::None) return {};
    QIcon fallback;
    // Both the 24 and the 48 pixel drawings go into the icon, so QIcon can pick the nearer one for
    // the size it is asked for.
    fallback.addPixmap(Drawn(glyph, 24));
    fallback.addPixmap(Drawn(glyph, 48));
    const char* name = ThemeNames[static_cast<std::size_t>(glyph)];
    // An empty name means the drawing is always used. Otherwise the theme's icon is used when the
    // theme has one, and the drawing stands in when it does not.
    return *name ? QIcon::fromTheme(QString::fromLatin1(name), fallback) : fallback;
}

// Draws the same picture at 16, 32 and 64 pixels on a 32-unit grid, so each size is drawn rather
// than scaled from a bitmap.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 3, 3);
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.drawLine(QPointF(4, 16), QPointF(28, 16));          // ground line
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
        p.drawLine(QPointF(19, 7), QPointF(19, 25));           // ordinal line
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QPointF(19, 8), 2.5, 2.5);               // elevation image
        p.drawEllipse(QPointF(19, 24), 2.5, 2.5);              // plan image
        p.setPen(QPen(QColor(30, 100, 200), 1.8));
        // Blue lines from the left edge to the two images.
        p.drawLine(QPointF(6, 12), QPointF(19, 8));
        p.drawLine(QPointF(6, 21), QPointF(19, 24));
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace qv::app
