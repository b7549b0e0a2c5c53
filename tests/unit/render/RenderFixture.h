// A small sheet with a runtime, a raster canvas and a drawer, and pictures of its pixels
// written as text: '#' for a painted pixel, '.' for white paper.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Numeric.h"
#include "geometry/Plane.h"
#include "render/MongeDrawer.h"
#include "render/RasterCanvas.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv::test {

// Rows of the rectangle [left] … [right] by [top] … [bottom] (bounds included) of [canvas],
// each ending with a line feed.
inline std::string Ascii(TRasterCanvas& canvas, int left, int top, int right, int bottom) {
    std::string out;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) out += canvas.Pixel(x, y) == 0xFFFFFF ? '.' : '#';
        out += '\n';
    }
    return out;
}

// The pixels of [canvas] that are not white.
inline std::vector<TPixel> Painted(TRasterCanvas& canvas) {
    std::vector<TPixel> out;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != 0xFFFFFF) out.push_back({x, y});
    return out;
}

// Records the statistics and status lines of the passes.
struct TDrawHost : TRunHost {
    std::vector<std::string> statistics = std::vector<std::string>(12);
    std::vector<std::string> status;
    void StatisticsLine(int index, const std::string& text) override { statistics.at(static_cast<size_t>(index)) = text; }
    void StatusText(int panel, const std::string& text) override {
        if (panel == 3) status.push_back(text);
    }
};

// A paper of [paperCm] x [paperCm] cm with borders of 1 cm and no inner margin, drawn at
// [ppcm] pixels per centimetre with one-pixel black lines, one-pixel crosses for points and
// lines seen end-on, no grid and no labels.
struct TRenderFixture {
    TProgramData program;
    TDrawHost host;
    std::mt19937_64 random{1};
    std::unique_ptr<TRuntime> rt;
    std::unique_ptr<TRasterCanvas> canvas;
    std::unique_ptr<TMongeDrawer> drawer;
    Real ppcm;

    explicit TRenderFixture(Real paperCm = 10, Real pixelsPerCm = 2) : ppcm(pixelsPerCm) {
        program.LoadLanguages(std::string(QV_SOURCE_DIR) + "/", 0);
        TDrawingSettings& d = program.settings.Drawing;
        d.StdPointType = 0, d.StdPointSize = 0, d.StdPointColor = {0};
        d.StdLineType = 0, d.StdLineSize = 1, d.StdLineColor = {0};
        d.StdLinePointType = 0, d.StdLinePointSize = 0;
        d.StdPlaneType = 0, d.StdPlaneSize = 1, d.StdPlaneColor = {0};
        d.StdOtherType = 0, d.StdOtherSize = 1, d.StdOtherColor = {0};
        program.settings.Grid.On = false;
        program.settings.Paper.BorderTop = program.settings.Paper.BorderBottom = 1;
        program.settings.Paper.BorderLeft = program.settings.Paper.BorderRight = 1;
        program.settings.Paper.DrawBorder = 0;
        program.settings.Paper.BorderLineWidth = 0;
        rt = std::make_unique<TRuntime>(host, program, random);
        rt->sheet.paperW = rt->sheet.paperH = paperCm;
        const int side = static_cast<int>(paperCm * pixelsPerCm + 0.5L);
        canvas = std::make_unique<TRasterCanvas>(side, side);
        drawer = std::make_unique<TMongeDrawer>(*rt, *canvas, nullptr);
        drawer->SetResolution(pixelsPerCm, pixelsPerCm);
        // The pictures of the construction leave labels out; the label tests turn them on.
        drawer->SetLabelsShown(false);
    }

    // A new variable [name].
    TQVS& Var(const std::string& name) { return MakeVariable(*rt, name); }

    TPoint& Point(const std::string& name, Real x, Real y, Real z) {
        TPoint& p = Make<TPoint>(Var(name));
        p.position = {x, y, z};
        return p;
    }

    TLine& Line(const std::string& name, TVec3 p1, TVec3 p2, TLineKind kind) {
        TLine& l = Make<TLine>(Var(name));
        l.p1 = p1, l.p2 = p2, l.lineKind = kind;
        return l;
    }

    TPlane& Plane(const std::string& name, TPlaneCoef coef) {
        TPlane& p = Make<TPlane>(Var(name));
        p.coef = coef;
        return p;
    }

    // A full pass with every step shown.
    void Draw() {
        rt->run.shownSteps = static_cast<int>(rt->run.stepList.size());
        rt->run.redrawFrom = 0;
        drawer->DrawAll();
    }

    // Pixel of paper centimetres measured from the sheet's centre (x right, y down).
    TPixel At(Real x, Real y) const {
        const Real half = rt->sheet.paperW / 2;
        return {static_cast<int>(RoundHalfEven((x + half) * ppcm)), static_cast<int>(RoundHalfEven((y + half) * ppcm))};
    }

    std::string Picture() { return Ascii(*canvas, 0, 0, canvas->Width() - 1, canvas->Height() - 1); }
};

}  // namespace qv::test
