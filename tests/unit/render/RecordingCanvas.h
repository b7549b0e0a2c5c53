// A canvas that keeps the strokes of the continuous pen and counts the other calls, for
// tests of vector output.
#pragma once

#include <vector>

#include "render/Canvas.h"
#include "render/Projection.h"

namespace qv::test {

struct TRecordingCanvas final : TCanvas {
    int width, height;
    // Every MoveTo starts a stroke; LineTo adds its point to the last one.
    std::vector<std::vector<TPixel>> strokes;
    std::vector<int> lineToWidths;
    int pixels = 0, lines = 0, texts = 0;

    TRecordingCanvas(int w, int h) : width(w), height(h) {}
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Clear(TColourValue) override {}
    void SetPixel(int, int, TColourValue) override { ++pixels; }
    void FillRect(int, int, int, int, TColourValue) override { ++pixels; }
    void Line(int, int, int, int, TColourValue, int) override { ++lines; }
    void Ellipse(int, int, int, int, TColourValue, std::optional<TColourValue>) override {}
    void DrawPicture(const TPicture&, int, int, int, int) override {}
    TTextExtent MeasureText(const std::string& text, const TFontSpec& font) override {
        return {static_cast<int>(text.size()) * font.cellHeight / 2, font.cellHeight, font.cellHeight * 4 / 5};
    }
    void DrawText(int, int, const std::string&, const TFontSpec&, TColourValue, std::optional<TColourValue>) override {
        ++texts;
    }
    void MoveTo(int x, int y) override { strokes.push_back({{x, y}}); }
    void LineTo(int x, int y, TColourValue, int w) override {
        if (strokes.empty()) strokes.push_back({});
        strokes.back().push_back({x, y});
        lineToWidths.push_back(w);
    }
};

}  // namespace qv::test
