// Label texts (names, indices, planes, cotated heights, substitution), the label table and
// the placement search on a preview map.
#include <gtest/gtest.h>

#include <string>

#include "render/Descriptions.h"
#include "render/LabelPlacement.h"

namespace qv {
namespace {

TEST(Descriptions, AutomaticTextsAndSubstitution) {
    struct TCase {
        std::string name;
        int index, count, view, views, viewMode;
        bool plane, point;
        std::string height, own, expected;
    };
    const TCase cases[] = {
        {"A", 0, 1, 1, 2, 0, false, true, "", "", "A_1"},
        {"A", 0, 1, 2, 2, 0, false, true, "", "", "A_2"},
        {"A", 0, 1, 1, 1, 0, false, true, "", "", "A_{12}"},       // both views on one pixel
        {"x", 0, 1, 1, 1, 0, false, false, "", "", "x_{12}"},
        {"A", 0, 3, 1, 2, 0, false, true, "", "", "A_1"},          // three points: primes
        {"A", 1, 3, 1, 2, 0, false, true, "", "", "A^|_1"},
        {"A", 2, 3, 2, 2, 0, false, true, "", "", "A^{||}_2"},
        {"A", 1, 2, 1, 2, 0, false, true, "", "", "A^|_1"},
        {"A", 0, 5, 1, 2, 0, false, true, "", "", "A_1"},          // five points: numbers
        {"A", 1, 5, 1, 2, 0, false, true, "", "", "A^1_1"},
        {"A", 4, 5, 1, 2, 0, false, true, "", "", "A^4_1"},
        {"A", 11, 12, 1, 2, 0, false, true, "", "", "A^{11}_1"},   // several digits: one index
        {"alfa", 0, 1, 1, 2, 0, true, false, "", "", "p_1^{@a}"},
        {"alfa", 0, 1, 2, 2, 0, true, false, "", "", "n_2^{@a}"},
        {"Beta2", 0, 1, 1, 2, 0, false, true, "", "", "@B2_1"},
        {"my_point", 0, 1, 1, 2, 0, false, true, "", "", "my point_1"},
        {"B", 0, 1, 1, 1, 2, false, true, "  2.5", "", "B_1(2.5)"},  // cotated
        {"p", 0, 1, 1, 1, 2, false, false, "", "", "p"},
        {"A", 0, 1, 1, 1, 1, false, true, "", "", "A"},             // paper projection
        {"S", 0, 1, 1, 2, 0, false, true, "", "#N_0", "S_0"},
        {"AB", 1, 3, 2, 2, 0, false, true, "", "#n,#m,#^,#_", "A,B,|,2"},
        {"B", 0, 1, 1, 1, 2, false, true, "  2.5", "h#(", "h2.5"},
        {"A", 0, 1, 1, 2, 0, false, true, "", "Gamma+gama+Omikron+psi", "@G+@g+@O+@y"},
        {"A", 0, 1, 1, 2, 0, false, true, "", "#(", "A_1"},         // empty: the automatic text
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.index) + " " + c.own);
        const TLabelParts parts =
            LabelParts(c.name, c.index, c.count, c.view, c.views, c.viewMode, c.plane, c.point, c.height);
        EXPECT_EQ(LabelText(c.own, parts, c.plane, c.view), c.expected);
    }
}

TEST(Descriptions, SubstitutionOfAHugeTextStaysLinear) {
    TLabelParts parts;
    parts.name = std::string(40, 'B');
    std::string text;
    for (int i = 0; i < 50000; ++i) text += "#N";
    EXPECT_EQ(SubstituteLabel(text, parts).size(), 50000u * 40u);
    EXPECT_EQ(SubstituteLabel(std::string("a\0b\xff", 4), parts), std::string("a\0b\xff", 4));
}

TEST(Descriptions, TableKeysByPixelAndMergesInQueueingOrder) {
    EXPECT_EQ(TDescriptionTable::Key(12.7L, -3.2L, true), "12,-3p");
    EXPECT_EQ(TDescriptionTable::Key(5, 6, false), "5,6");
    TDescriptionTable table(3);
    table.Add("5,6p", {nullptr, 5, 6, "A_1", false});
    table.Add("5,6", {nullptr, 5, 6, "p_1", false});
    table.Add("5,6p", {nullptr, 5, 6, "B_1", false});
    const auto entries = table.Entries();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto* entry : entries) {
        if (entry->size() == 2) {
            EXPECT_EQ((*entry)[0].text, "A_1");
            EXPECT_EQ((*entry)[1].text, "B_1");
        } else {
            EXPECT_EQ((*entry)[0].text, "p_1");
        }
    }
    // A full table drops what does not fit.
    TDescriptionTable small(0);
    for (int i = 0; i < 5; ++i) small.Add(std::to_string(i) + ",0", {nullptr, 0, 0, "x", false});
    EXPECT_EQ(small.Entries().size(), 2u);
}

// A 100 x 100 pixel sheet at 21 px/cm with cells of 7 px; the area is 7 … 93.
struct TPlacementFixture {
    TPreview preview;
    TPixelRect area{7, 7, 93, 93};
    TPlacementFixture() { preview.Reset(100, 100, 21, 3); }
    TPixel Place(int x, int y, Real maxDist = 1) { return PlaceLabel(preview, area, x, y, 10, 6, maxDist, 21); }
};

TEST(LabelPlacement, FreeStartStays) {
    TPlacementFixture f;
    EXPECT_EQ(f.Place(40, 40), (TPixel{40, 40}));
}

TEST(LabelPlacement, AvoidsALineAndAnotherLabel) {
    TPlacementFixture f;
    f.preview.MarkLine(0, 44, 99, 44, TPreviewColour::Black);
    const TPixel placed = f.Place(40, 40);
    // The nearest candidate above the line: one cell up, on the grid.
    EXPECT_EQ(placed, (TPixel{35, 28}));
    f.preview.MarkRect(placed.x, placed.y, placed.x + 10, placed.y + 6, TPreviewColour::Fuchsia);
    const TPixel second = f.Place(40, 40);
    // Neither on the line nor on the first label: one cell to the right, above the line.
    EXPECT_EQ(second, (TPixel{42, 35}));
}

TEST(LabelPlacement, CrossesLinesOnlyWhenNothingNearIsFree) {
    TPlacementFixture f;
    for (int y = 0; y < 100; y += 7) f.preview.MarkLine(0, y, 99, y, TPreviewColour::Black);
    EXPECT_EQ(f.Place(40, 40), (TPixel{40, 40}));
    // Points and labels are never covered: with the start on a point, the next free cell.
    f.preview.Mark(42, 42, TPreviewColour::Red);
    EXPECT_EQ(f.Place(40, 40), (TPixel{35, 28}));
}

TEST(LabelPlacement, BoundedByTheDistanceAndClampedIntoTheArea) {
    TPlacementFixture f;
    f.preview.MarkRect(0, 0, 99, 99, TPreviewColour::Red);
    // Nothing free anywhere: the start, clamped; also for a distance far beyond the map.
    EXPECT_EQ(f.Place(40, 40), (TPixel{40, 40}));
    EXPECT_EQ(f.Place(90, 2, 1e9L), (TPixel{83, 7}));
    EXPECT_EQ(f.Place(-50, 200, 1e9L), (TPixel{7, 87}));
    // With distance 0 only the start is tried, even when a free place lies next to it.
    TPlacementFixture g;
    g.preview.Mark(42, 42, TPreviewColour::Red);
    EXPECT_EQ(g.Place(40, 40, 0), (TPixel{40, 40}));
    EXPECT_EQ(g.Place(0, 0, 0), (TPixel{7, 7}));
}

}  // namespace
}  // namespace qv
