// The label markup against the widths and heights of its parts, measured alone on the same
// canvas: indices, groups, Greek letters, styles and escapes; and texts that must neither
// crash nor stall.
#include <gtest/gtest.h>

#include <string>

#include "core/Numeric.h"
#include "render/LayoutText.h"
#include "render/RasterCanvas.h"

namespace qv {
namespace {

// Fonts 1 cm tall at 20 px/cm: cells of 20 px, indices of 14 px, their indices of 10 px.
struct TLayoutFixture {
    TRasterCanvas canvas{400, 200};
    TLayoutFonts fonts;
    static constexpr Real Ppcm = 20;

    TLayoutFixture() {
        fonts.normal = "Liberation Sans";
        fonts.greek = "DejaVu Sans";
        fonts.size = fonts.greekSize = 1;
        fonts.indexScale = 0.7L;
        fonts.indexUpper = 20;
        fonts.indexLower = 50;
    }

    TTextBox Layout(const std::string& text) { return LayoutText(canvas, text, fonts, Ppcm); }

    // The advance of [text] alone in a [cell]-pixel font.
    int W(const std::string& text, int cell, bool bold = false, const std::string& family = "") {
        TFontSpec font;
        font.family = family.empty() ? fonts.normal : family;
        font.cellHeight = cell;
        font.bold = bold;
        return canvas.MeasureText(text, font).width;
    }
};

TEST(LayoutText, PlainTextIsOneCellHighAndAsWideAsItsCharacters) {
    TLayoutFixture f;
    const TTextBox box = f.Layout("AB");
    EXPECT_EQ(box.width, f.W("A", 20) + f.W("B", 20));
    EXPECT_EQ(box.height, 20);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(FontHeight(0.45L, 20), 9);
}

TEST(LayoutText, IndicesAgainstTheirParts) {
    TLayoutFixture f;
    const int a = f.W("A", 20), one = f.W("1", 14), two = f.W("2", 14);
    struct TCase {
        std::string text;
        int width, height, top;
    };
    // A lower index drops by half the parent's cell (10 px), an upper one rises by a fifth
    // (4 px); both indices of one character start right after it.
    const TCase cases[] = {
        {"A_1", a + one, 10 + 14, 0},
        {"A^2", a + two, 4 + 20, -4},
        {"A_1^2", a + std::max(one, two), 10 + 14 + 4, -4},
        {"A^2_1", a + std::max(one, two), 10 + 14 + 4, -4},
        {"A_{12}", a + one + two, 24, 0},
        {"A_12", a + one + f.W("2", 20), 24, 0},
        {"{A}_1", a + one, 24, 0},
        {"A_b^{c_d}", a + std::max(f.W("b", 14), f.W("c", 14) + f.W("d", 10)), 10 + 14 + 4, -4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TTextBox box = f.Layout(c.text);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
        EXPECT_EQ(box.top, c.top);
    }
    // The big title's reference text is as wide as X with one index.
    EXPECT_EQ(f.Layout("X^2_2").width, f.W("X", 20) + two);
}

TEST(LayoutText, GreekStylesAndEscapes) {
    TLayoutFixture f;
    struct TCase {
        std::string text;
        int width;
    };
    const TCase cases[] = {
        {"@a", f.W("α", 20, false, "DejaVu Sans")},
        {"@W", f.W("Ω", 20, false, "DejaVu Sans")},
        {"@1", f.W("1", 20)},                     // not a letter: itself, in the normal font
        {"{@ab}", f.W("α", 20, false, "DejaVu Sans") + f.W("b", 20)},
        {"p_1^{@a}", f.W("p", 20) + std::max(f.W("1", 14), f.W("α", 14, false, "DejaVu Sans"))},
        {"a\\bb", f.W("a", 20) + f.W("b", 20, true)},
        {"{\\bb}b", f.W("b", 20, true) + f.W("b", 20)},  // a style ends with its level
        {"\\_\\^\\{\\@\\\\", f.W("_", 20) + f.W("^", 20) + f.W("{", 20) + f.W("@", 20) + f.W("\\", 20)},
        {"{AB", f.W("A", 20) + f.W("B", 20)},     // an unmatched brace ends with the text
        {"A}", f.W("A", 20) + f.W("}", 20)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(f.Layout(c.text).width, c.width);
    }
    // One point up or down at 20 px/cm is one pixel of cell height.
    EXPECT_EQ(f.Layout("\\+A").height, 21);
    EXPECT_EQ(f.Layout("\\-A").height, 19);
}

TEST(LayoutText, GreekLettersOfTheSymbolFontLayout) {
    const std::pair<char32_t, char32_t> cases[] = {
        {U'a', U'α'}, {U'b', U'β'}, {U'c', U'χ'}, {U'f', U'φ'}, {U'j', U'ϕ'}, {U'q', U'θ'}, {U'v', U'ϖ'},
        {U'w', U'ω'}, {U'y', U'ψ'}, {U'A', U'Α'}, {U'J', U'ϑ'}, {U'Q', U'Θ'}, {U'V', U'ς'}, {U'W', U'Ω'},
        {U'1', U'1'}, {U'@', U'@'},
    };
    for (const auto& [latin, greek] : cases) EXPECT_EQ(GreekLetter(latin), greek) << static_cast<int>(latin);
}

TEST(LayoutText, DrawingPutsTheTextInItsBoxOverAHalo) {
    TLayoutFixture f;
    f.canvas.Clear(0xFF0000);  // blue paper shows the halo
    const TTextBox box = f.Layout("A_1");
    const TLayoutInk ink;
    LayoutText(f.canvas, "A_1", f.fonts, f.Ppcm, &ink, 100, 50);
    int black = 0;
    for (int y = 40; y < 90; ++y)
        for (int x = 90; x < 140; ++x) {
            const TColourValue c = f.canvas.Pixel(x, y);
            if (c == 0) {
                ++black;
                EXPECT_TRUE(x >= 100 && x < 100 + box.width && y >= 50 && y < 50 + box.height) << x << "," << y;
                // Next to a black stroke the paper colour shows, never the blue underneath.
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    EXPECT_NE(f.canvas.Pixel(x + dx, y + dy), 0xFF0000u) << x + dx << "," << y + dy;
            }
        }
    EXPECT_GT(black, 10);
}

TEST(LayoutText, StrangeTextsNeitherCrashNorStall) {
    TLayoutFixture f;
    const TLayoutInk ink;
    std::string nul("A\0B", 3);
    const std::string texts[] = {
        std::string(100000, '{'),
        std::string(100000, '}'),
        std::string(100000, '_'),
        [] {
            std::string s;
            for (int i = 0; i < 30000; ++i) s += "^{";
            return s + "x";
        }(),
        [] {
            std::string s;
            for (int i = 0; i < 20000; ++i) s += "{\"}";
            return s;
        }(),
        std::string(100000, 'W'),
        std::string(50000, '@'),
        std::string(50000, '\\'),
        nul,
        "\xff\xfe\xc3(\xe2\x82 @\xff _\xff",
    };
    for (const std::string& text : texts) {
        const TTextBox box = LayoutText(f.canvas, text, f.fonts, f.Ppcm, &ink, 10, 10);
        EXPECT_GE(box.width, 0);
        EXPECT_GE(box.height, 0);
    }
    // A NUL draws nothing and takes no room.
    EXPECT_EQ(f.Layout(nul).width, f.W("A", 20) + f.W("B", 20));
}

}  // namespace
}  // namespace qv
