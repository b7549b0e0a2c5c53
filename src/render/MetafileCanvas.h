// Canvases that record the drawing as an enhanced metafile (EMF) or a Windows metafile (WMF)
// through libUEMF: pens, polylines, rectangles, ellipses, text in fonts and stretched
// pictures, one logical unit per pixel of the sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

#include "render/Canvas.h"
#include "render/CellFonts.h"
#include "render/MetafilePicture.h"
#include "render/PixelRun.h"
#include "render/TextBatch.h"

namespace qv {

enum class TMetafileKind { Enhanced, Windows };

class TMetafileCanvas : public TCanvas, public TShapeTarget {
public:
    // A metafile of [kind] written to [path] (created at once) for a sheet of [width] x
    // [height] pixels that is [paperW] x [paperH] cm. Null with [failure] set when the file
    // cannot be started.
    static std::unique_ptr<TMetafileCanvas> Open(TMetafileKind kind, const std::string& path, int width,
                                                 int height, double paperW, double paperH, std::string& failure);
    ~TMetafileCanvas() override;

    // Ends the metafile and writes it out; "" or the reason of the failure. Nothing may be
    // drawn afterwards.
    std::string Finish();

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

    void ShapePolyline(const std::vector<QPointF>& points, TColourValue pen, double width) override;
    void ShapePolygon(const std::vector<QPointF>& points, std::optional<TColourValue> pen, double width,
                      std::optional<TColourValue> brush) override;
    void ShapeEllipse(const QRectF& box, std::optional<TColourValue> pen, double width,
                      std::optional<TColourValue> brush) override;
    void ShapeText(const QPointF& topLeft, const std::string& text, const std::string& family, double cellHeight,
                   TColourValue colour) override;

protected:
    struct TPen {
        bool null = true;
        TColourValue colour = 0;
        int width = 1;
        friend bool operator==(const TPen&, const TPen&) = default;
    };
    struct TBrush {
        bool null = true;
        TColourValue colour = 0;
        friend bool operator==(const TBrush&, const TBrush&) = default;
    };
    // A font as the file names it: the family Qt resolved and the cell height in pixels.
    struct TFileFont {
        std::string family;
        int cellHeight = 12;
        bool bold = false, italic = false, underline = false;
        friend bool operator==(const TFileFont&, const TFileFont&) = default;
    };

    TMetafileCanvas(int width, int height);

    // The records of the format. Each is written in the canvas's logical units; a failure
    // is kept by Fail() and ends the writing.
    virtual void WritePen(const TPen& pen) = 0;
    virtual void WriteBrush(const TBrush& brush) = 0;
    virtual void WriteFont(const TFileFont& font) = 0;
    virtual void WriteTextColour(TColourValue colour) = 0;
    virtual void WritePolyline(const QPolygon& points) = 0;
    virtual void WritePolygon(const QPolygon& points) = 0;
    virtual void WriteEllipse(const QRect& box) = 0;
    virtual void WriteRectangle(const QRect& box) = 0;
    // [text] with its cell's top-left corner at ([x], [y]); [advances] per UTF-16 unit.
    virtual void WriteText(int x, int y, const QString& text, const std::vector<int>& advances) = 0;
    // [image] (RGB32) stretched into [box].
    virtual void WriteImage(const QImage& image, const QRect& box) = 0;
    // The end record and the file; "" or the reason.
    virtual std::string WriteEnd() = 0;

    void Fail(const std::string& reason) {
        if (m_failure.empty()) m_failure = reason;
    }
    bool Failed() const { return !m_failure.empty(); }

private:
    void UsePen(const TPen& pen);
    void UseBrush(const TBrush& brush);
    void Flush();
    void FlushPath();
    void FlushRun();
    void FlushText();
    void Text(int x, int y, const std::string& text, const TFontSpec& wanted, TColourValue colour);

    int m_width, m_height;
    QImage m_measureDevice;
    TCellFonts m_fonts;
    std::string m_failure;
    bool m_finished = false;
    // What the file has selected, to leave out repeated selections.
    std::optional<TPen> m_pen;
    std::optional<TBrush> m_brush;
    std::optional<TFileFont> m_font;
    std::optional<TColourValue> m_textColour;
    // The continuous pen.
    QPolygon m_path;
    TColourValue m_pathColour = 0;
    int m_pathWidth = 1;
    int m_penX = 0, m_penY = 0;
    TPixelRun m_run;
    TTextBatch m_texts;
};

// The format backends (EmfCanvas.cpp, WmfCanvas.cpp).
std::unique_ptr<TMetafileCanvas> OpenEmfCanvas(const std::string& path, int width, int height, double paperW,
                                               double paperH, std::string& failure);
std::unique_ptr<TMetafileCanvas> OpenWmfCanvas(const std::string& path, int width, int height, double paperW,
                                               double paperH, std::string& failure);

}  // namespace qv
