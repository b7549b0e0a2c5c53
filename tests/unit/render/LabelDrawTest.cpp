// Labels drawn by the drawer on a 10 x 10 cm sheet at 20 px/cm (the drawing area 20 … 180,
// the ground line on row 100): where they are computed, how they are placed, merged,
// inked, and which objects get them.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "render/BaseObjects.h"

namespace qv {
namespace {

using test::TRenderFixture;

// Labels 0.5 cm tall in Liberation Sans with a one-pixel halo.
struct TLabelFixture : TRenderFixture {
    explicit TLabelFixture(Real maxDist = 1) : TRenderFixture(10, 20) {
        TDescriptionSettings& d = program.settings.Description;
        d.FontName = "Liberation Sans";
        d.FontGreekName = "DejaVu Sans";
        d.FontSize = d.FontGreekSize = 0.5L;
        d.FontIndexSize = 0.3L;
        d.IndexUpper = 20;
        d.IndexLower = 50;
        d.MaxDist = maxDist;
        d.Precision = 3;
        d.FontContour = 1;
        drawer->SetLabelsShown(true);
    }

    const TDrawnLabel* Label(const std::string& text) const {
        for (const TDrawnLabel& label : drawer->Labels())
            if (label.text == text) return &label;
        return nullptr;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const TDrawnLabel& label : drawer->Labels()) out.push_back(label.text);
        std::sort(out.begin(), out.end());
        return out;
    }

    // Pixels of the box of [label] in [colour].
    int CountIn(const TDrawnLabel& label, TColourValue colour) const {
        int n = 0;
        for (int y = label.y; y < label.y + label.height; ++y)
            for (int x = label.x; x < label.x + label.width; ++x) n += canvas->Pixel(x, y) == colour;
        return n;
    }

    // Pixels of the box of [label] darker than mid grey: the ink of the text.
    int InkIn(const TDrawnLabel& label) const {
        int n = 0;
        for (int y = label.y; y < label.y + label.height; ++y)
            for (int x = label.x; x < label.x + label.width; ++x) {
                const TColourValue c = canvas->Pixel(x, y);
                n += (c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && ((c >> 16) & 0xFF) < 0x80;
            }
        return n;
    }
};

TEST(Labels, ComputedPlaceUnderThePlanAndAboveTheElevation) {
    TLabelFixture f(0);  // no search: the computed place
    f.Point("A", 1, 2, 3);
    f.Draw();
    const TPixel plan = f.At(1, 2), elevation = f.At(1, -3);
    const TDrawnLabel* a1 = f.Label("A_1");
    const TDrawnLabel* a2 = f.Label("A_2");
    ASSERT_TRUE(a1 && a2);
    EXPECT_EQ(a1->x, plan.x - a1->width / 2);
    EXPECT_EQ(a1->y, plan.y);
    EXPECT_EQ(a2->x, elevation.x - a2->width / 2);
    EXPECT_EQ(a2->y, elevation.y - 2 * a2->height / 3);
    EXPECT_GT(f.InkIn(*a1), 5);
    EXPECT_GT(f.InkIn(*a2), 5);
}

TEST(Labels, PlacedBelowThePlanAndAboveTheElevationOffTheirPoints) {
    TLabelFixture f;
    f.Point("A", 1, 2, 3);
    f.Draw();
    const TPixel plan = f.At(1, 2), elevation = f.At(1, -3);
    const TDrawnLabel* a1 = f.Label("A_1");
    const TDrawnLabel* a2 = f.Label("A_2");
    ASSERT_TRUE(a1 && a2);
    EXPECT_GT(a1->y, plan.y);
    EXPECT_LE(a2->y + a2->height, elevation.y);
    for (const TDrawnLabel* label : {a1, a2})
        EXPECT_TRUE(label->x <= plan.x && plan.x < label->x + label->width) << label->text;
}

TEST(Labels, OneLabelWhereBothViewsMeetAndForTheGroundLine) {
    TLabelFixture f;
    InitPlanes(*f.rt);
    f.Point("A", -2, 0, 0);
    f.Draw();
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"0", "A_{12}", "x_{12}"}));
}

TEST(Labels, PointsOnOnePixelShareOneLabel) {
    TLabelFixture f;
    f.Point("A", 1, 2, 3);
    f.Point("B", 1, 2, 3);
    f.Draw();
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"A_1=B_1", "A_2=B_2"}));
}

TEST(Labels, AvoidALineAndEachOther) {
    TLabelFixture f;
    // A line just under the plans of two close points, across the whole plan.
    f.Line("q", {-4, 2.3L, 0}, {4, 2.3L, 0}, TLineKind::Segment).Slot(1).flag = false;
    f.Point("A", 0, 2, 1);
    f.Point("B", 0.3L, 2, 1);
    f.Draw();
    const TDrawnLabel* a = f.Label("A_1");
    const TDrawnLabel* b = f.Label("B_1");
    ASSERT_TRUE(a && b);
    const int lineRow = f.At(0, 2.3L).y;
    for (const TDrawnLabel* label : {a, b}) EXPECT_FALSE(label->y <= lineRow && lineRow <= label->y + label->height) << label->text;
    const bool apart = a->x + a->width < b->x || b->x + b->width < a->x || a->y + a->height < b->y ||
                       b->y + b->height < a->y;
    EXPECT_TRUE(apart);
}

TEST(Labels, FastLabelsHaveAnOpaqueBackgroundOverLines) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        TLabelFixture f(0);
        f.drawer->SetFastDescriptions(fast);
        // A blue band of horizontal lines under the label of A's plan.
        for (int i = 0; i < 12; ++i) {
            TLine& line = f.Line("l" + std::to_string(i), {-4, 2 + i * 0.05L, 0}, {4, 2 + i * 0.05L, 0}, TLineKind::Segment);
            TDrawStyle style = *GetStyle(f.rt->defaultStyles, line, 1, 1);
            style.colour = 0xFF0000;
            style.descriptionMode = TDescribeMode::Never;
            SetStyle(line, 0, 0, style);
        }
        // A label of one level, so that its characters' cells fill its box.
        TPoint& point = f.Point("A", 0, 2, 1);
        TDrawStyle style = *GetStyle(f.rt->defaultStyles, point, 1, 1);
        style.descriptionText = "AB";
        SetStyle(point, 1, 1, style);
        f.Draw();
        const TDrawnLabel* a = f.Label("AB");
        ASSERT_TRUE(a);
        EXPECT_GT(f.InkIn(*a), 5);
        // A halo clears only round the strokes; a fast label covers the band.
        if (fast) EXPECT_EQ(f.CountIn(*a, 0xFF0000), 0);
        else EXPECT_GT(f.CountIn(*a, 0xFF0000), 10);
    }
}

TEST(Labels, CaptionSitsWithItsTopLeftOnItsPointAndIsNotLabelled) {
    TLabelFixture f;
    TQVLabel& caption = Make<TQVLabel>(f.Var("N"));
    caption.text = "k_1^{@a}";
    caption.fontName = "Liberation Sans";
    caption.size = caption.greekSize = 0.5L;
    caption.position = {-3, 2, 0};
    f.Draw();
    const TPixel at = f.At(-3, 2);
    const TLayoutFonts fonts = f.drawer->DescriptionFonts();
    const TTextBox box = LayoutText(*f.canvas, caption.text, fonts, 20);
    int inked = 0;
    for (const TPixel& p : test::Painted(*f.canvas)) {
        EXPECT_TRUE(p.x >= at.x - 1 && p.x <= at.x + box.width + 1 && p.y >= at.y - 1 && p.y <= at.y + box.height + 1)
            << p.x << "," << p.y;
        ++inked;
    }
    EXPECT_GT(inked, 10);
    EXPECT_TRUE(f.Texts().empty());
    EXPECT_NEAR(static_cast<double>(f.drawer->CaptionWidth(caption)), box.width / 20.0, 1e-9);
}

TEST(Labels, BigTitleDropsByTheReferenceTextOfTheLabelFonts) {
    // The big title's top follows the height of "X^2_2" above and below its start line.
    int top[2], reach[2];
    for (int i = 0; i < 2; ++i) {
        TLabelFixture f;
        f.program.settings.Description.FontSize = i == 0 ? 0.5L : 1;
        f.program.settings.Drawing.BigTitleSize = 1;
        f.rt->sheet.titles[4] = "MMMM";
        f.Draw();
        top[i] = f.canvas->Height();
        for (const TPixel& p : test::Painted(*f.canvas)) top[i] = std::min(top[i], p.y);
        const TTextBox box = LayoutText(*f.canvas, "X^2_2", f.drawer->DescriptionFonts(), 20);
        reach[i] = box.height - box.top;
    }
    EXPECT_GT(reach[1], reach[0]);
    EXPECT_EQ(top[1] - top[0], reach[1] - reach[0]);
}

TEST(Labels, ThousandCrowdedPointsStayNearTheirPlace) {
    TLabelFixture f;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 1000; ++i) f.Point("P" + std::to_string(i), u(random), 2 + u(random), 0.5L + u(random));
    f.Draw();
    // Every label lies within the largest distance (1 cm, 20 px) and a label's own size of
    // the crowd's square.
    const TPixel low = f.At(-1, 1), high = f.At(1, 3);
    for (const TDrawnLabel& label : f.drawer->Labels()) {
        if (label.text.find("_1") == std::string::npos) continue;
        EXPECT_GE(label.x + label.width, low.x - 21);
        EXPECT_LE(label.x, high.x + 21);
        EXPECT_GE(label.y + label.height, low.y - 21 - label.height);
        EXPECT_LE(label.y, high.y + 21 + label.height);
    }
}

}  // namespace
}  // namespace qv
