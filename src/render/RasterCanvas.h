// The Qt raster canvas: a QImage painted with direct scan-line access for pixels and thin
// lines, and with QPainter for thick lines, ellipses, pictures and text.
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "render/Canvas.h"
#include "render/GlyphCache.h"

namespace qv {

class TRasterCanvas final : public TCanvas {
public:
    // A white canvas of [width] x [height] pixels (each clamped to 1 … 65 535). The image
    // cannot be allocated for absurd sizes; check IsNull().
    TRasterCanvas(int width, int height);
    ~TRasterCanvas() override;
    TRasterCanvas(const TRasterCanvas&) = delete;
    TRasterCanvas& operator=(const TRasterCanvas&) = delete;

    // Whether the image could not be allocated (nothing is then drawn).
    bool IsNull() const { return m_image.isNull(); }

    // The picture drawn so far; ends the painter first so the image is complete.
    const QImage& Image();

    // The colour of pixel ([x], [y]) as 0x00BBGGRR; 0 outside the image.
    TColourValue Pixel(int x, int y) const;

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    void Clear(TColourValue colour) override;
    void SetPixel(int x, int y, TColourValue colour) override;
    void FillRect(int left, int top, int right, int bottom, TColourValue colour) override;
    void Line(int x1, int y1, int x2, int y2, TColourValue colour, int width) override;
    void Ellipse(int left, int top, int right, int bottom, TColourValue pen,
                 std::optional<TColourValue> fill) override;
    void DrawPicture(const TPicture& picture, int left, int top, int right, int bottom) override;
    TTextExtent MeasureText(const std::string& text, const TFontSpec& font) override;
    bool HasGlyph(const std::string& text, const TFontSpec& font) override;
    void DrawText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                  std::optional<TColourValue> background) override;
    // Short texts come from the glyph cache; the halo is their ink widened once.
    void DrawHaloText(int x, int y, const std::string& text, const TFontSpec& font, TColourValue colour,
                      TColourValue halo, int contour) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y, TColourValue colour, int width) override;

private:
    QPainter& Painter();
    void EndPainter();
    const QFont& FontFor(const TFontSpec& wanted);
    void ThinLine(int x1, int y1, int x2, int y2, std::uint32_t argb);
    // Blends [colour] through the coverage [mask] with its top-left corner at ([left], [top]).
    void BlendMask(const TMask& mask, int left, int top, TColourValue colour);

    QImage m_image;
    std::uint8_t* m_bits = nullptr;
    qsizetype m_stride = 0;
    std::unique_ptr<QPainter> m_painter;
    std::map<std::tuple<std::string, int, int>, QFont> m_fonts;
    TGlyphCache m_glyphs;
    int m_penX = 0, m_penY = 0;
};

// [colour] (0x00BBGGRR) as an opaque Qt colour value 0xFFRRGGBB.
inline std::uint32_t ToArgb(TColourValue colour) {
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// The Qt colour value [argb] as 0x00BBGGRR.
inline TColourValue FromArgb(std::uint32_t argb) {
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

}  // namespace qv
