// Printing the script.
#include "app/ScriptPrinting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace qv::app {

bool PrintScript(QPrinter& printer, const std::vector<std::string>& lines, const QFont& font) {
    QPainter painter;
    // When the printer cannot be started nothing is printed and false is returned.
    if (!painter.begin(&printer)) return false;
    // The editor's point size, measured on the printer rather than on the screen.
    const QFont printFont(font, painter.device());
    painter.setFont(printFont);
    const qreal lineHeight = QFontMetricsF(printFont, painter.device()).lineSpacing();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // A printer that makes copies itself gets one pass; otherwise the text is printed copyCount
    // times, each copy from a new page.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);

    qreal y = 0;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0) {
            printer.newPage();
            y = 0;
        }
        for (const std::string& line : lines) {
            // Each editor line gets its own layout, measured on the printer device.
            QTextLayout layout(QString::fromStdString(line), printFont, painter.device());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            int parts = 0;
            // Each line is given the page's width, so text wider than the page breaks at a word
            // boundary, or anywhere when a word is longer; parts counts the printed lines that
            // come out.
            for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
                part.setLineWidth(page.width());
                ++parts;
            }
            layout.endLayout();
            // An empty line still takes its place.
            for (int i = 0; i < std::max(parts, 1); ++i) {
                // A new page only starts once something is on the current one, so even a line
                // taller than the page gets printed; with line height 100 and page height 3000,
                // the 31st line opens page two.
                if (y > 0 && y + lineHeight > page.height()) {
                    printer.newPage();
                    y = 0;
                }
                if (i < parts) layout.lineAt(i).draw(&painter, QPointF(0, y));
                // Every printed line moves down by the same spacing, the empty ones too.
                y += lineHeight;
            }
        }
    }
    // The result of ending the job is what the caller gets.
    return painter.end();
}

}  // namespace qv::app
