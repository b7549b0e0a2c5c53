// A canvas on any Qt paint device (SVG generator, PDF writer, printer): every drawing call
// becomes a vector operation of QPainter, labels stay real text.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <optional>
#include <vector>

#include "render/Canvas.h"
#include "render/CellFonts.h"
#include "render/PixelRun.h"
#include "render/TextBatch.h"

class QPaintDevice;

namespace qv {

class TPainterCanvas final : public TCanvas {
public:
    // Draws on [device] (not owned, must outlive the canvas) a sheet of [width] x [height]
    // pixels, scaled onto the device's whole page by [scale] device units per pixel.
    TPainterCanvas(QPaintDevice& device, int width, int height, double scale);
    ~TPainterCanvas() override;
    TPainterCanvas(const TPainterCanvas&) = delete;
    TPainterCanvas& operator=(const TPainterCanvas&) = delete;

    // Whether the painter could start on the device.
    bool IsActive() const { return m_painter.isActive(); }

    // Ends the painting; false when the device reports a failure. Nothing is drawn after.
    bool Finish();

    // Paints what is still gathered, before the device turns a page.
    void Commit() { Flush(); }

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Clear(TColourValue colour) override;
    void SetPixel(int x, int y, TColourValue colour) override;
    void FillRect(int left, int top, int right, int bottom, TColourValue colour) override;
    void Line(int x1, int y1, int x2, int y2, TColourValue colour, int width) override;
    void Ellipse(int left, int top, int right, int bottom, TColourValue pen,
                 std::optional<TColourValue> fill) override;
    void DrawPicture(const TPicture& picture, int left, int top, int right, int bottom) override;
    TTextExtent MeasureText(const std::string& text, const TFontSpec& font) override;
    void DrawText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                  std::optional<TColourValue> background) override;
    // Labels are gathered into texts over halo boxes (TTextBatch).
    void DrawHaloText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                      TColourValue halo, int contour) override;
    bool HasGlyph(const std::string& text, const TFontSpec& font) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y, TColourValue colour, int width) override;

private:
    // Draws what the continuous pen, the pixel run and the labels have gathered.
    void Flush();
    void FlushPath();
    // Adds the line from [from] to [to] in the pen [colour], [width] to the gathered path.
    void AddLine(QPointF from, QPointF to, TColourValue colour, int width);
    void FlushRun();
    void FlushText();
    void SetPen(TColourValue colour, int width);

    QPainter m_painter;
    TCellFonts m_fonts;
    int m_width, m_height;
    // Lines of one pen, continuous-pen strokes included, gathered into one path: a file then
    // holds one shape per pen instead of one per line. m_end is where the path's last line
    // ended, which a following line may continue.
    QPainterPath m_lines;
    TColourValue m_linesColour = 0;
    int m_linesWidth = 1;
    std::optional<QPointF> m_end;
    int m_penX = 0, m_penY = 0;
    TPixelRun m_run;
    TTextBatch m_texts;
};

}  // namespace qv
