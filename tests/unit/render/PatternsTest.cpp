// Line patterns: the unit of 0.05 cm at each resolution and the runs of each pen style.
#include <gtest/gtest.h>

#include <string>

#include "render/Patterns.h"

namespace qv {
namespace {

// The pattern as text: '#' drawn, '.' skipped.
std::string Runs(const TLinePattern& pattern) {
    std::string out;
    // Each element counts as drawn when it converts to true.
    for (auto e : pattern.elements) out += e ? '#' : '.';
    return out;
}

TEST(PatternUnit, RoundsTheTwentiethHalvesToEven) {
    struct Case {
        Real ppcm;
        int unit;
    };
    // Each case divides ppcm by 20. 10 gives 0.5 and rounds to 0, 30 gives 1.5 and rounds to 2, 50
    // gives 2.5 and rounds to 2, 70 gives 3.5 and rounds to 4. 820 gives 41, larger values stay at
    // 41, and zero or negative values give 0.
    const Case cases[] = {
        {10, 0}, {10.4L, 0}, {20, 1}, {29.6L, 2}, {30, 2}, {40, 2}, {50, 2}, {60, 3}, {70, 4},
        {820, 41}, {830, 41}, {1000, 41}, {0, 0}, {-5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.ppcm));
        EXPECT_EQ(PatternUnit(c.ppcm), c.unit);
    }
}

TEST(BuildPatterns, DashRunsAt20And40PixelsPerCm) {
    // At 20 px/cm the unit is 1 and the dash is 9 drawn and 5 skipped. At 40 px/cm the unit is 2
    // and every run doubles, to 18 and 10.
    EXPECT_EQ(Runs(BuildPatterns(20)[1]), "#########.....");
    EXPECT_EQ(Runs(BuildPatterns(40)[1]), std::string(18, '#') + std::string(10, '.'));
    EXPECT_EQ(Runs(BuildPatterns(20)[2]), "##..");
    EXPECT_EQ(Runs(BuildPatterns(20)[3]), "#########....##...");
    EXPECT_EQ(Runs(BuildPatterns(20)[4]), "#########....##....##...");
    EXPECT_TRUE(BuildPatterns(20)[0].solid);
    EXPECT_FALSE(BuildPatterns(20)[1].solid);
}

// At these resolutions the unit is 0, so every pattern falls back to one drawn element and is
// marked solid.
TEST(BuildPatterns, EverythingSolidAtTenPixelsPerCmAndBelow) {
    for (Real ppcm : {10.0L, 5.0L, 1.0L})
        for (const TLinePattern& pattern : BuildPatterns(ppcm)) {
            EXPECT_EQ(Runs(pattern), "#");
            EXPECT_TRUE(pattern.solid);
        }
}

TEST(BuildPatterns, NeverLongerThanTheArray) {
    for (Real ppcm : {820.0L, 829.0L, 830.0L, 1000.0L, 1e6L})
        for (const TLinePattern& pattern : BuildPatterns(ppcm))
            EXPECT_LE(pattern.elements.size(), static_cast<size_t>(MaxPatternLength));
    // At 1000 px/cm the unit is capped at 41, and the dash-dot-dot pattern of 24 elements at unit
    // 1 grows to 984.
    EXPECT_EQ(BuildPatterns(1000)[4].elements.size(), 24u * 41u);
}

TEST(LinePattern, IndexIsTakenModuloTheLengthAlsoBelowZero) {
    // The dash has 14 elements: indices 0 to 8 are drawn and 9 to 13 are skipped.
    const TLinePattern dash = BuildPatterns(20)[1];
    EXPECT_TRUE(dash.Drawn(0));
    EXPECT_TRUE(dash.Drawn(8));
    EXPECT_FALSE(dash.Drawn(9));
    EXPECT_TRUE(dash.Drawn(14));
    EXPECT_FALSE(dash.Drawn(-1));   // -1 is 13
    // -14 wraps to 0, and 14 also wraps to 0.
    EXPECT_TRUE(dash.Drawn(-14));
}

TEST(PatternOf, ClearPenUsesTheSolidPattern) {
    const TPatternSet set = BuildPatterns(20);
    // The check compares addresses, so PatternOf must return a reference into the set itself, not
    // a copy.
    EXPECT_EQ(&PatternOf(set, TPenStyle::Clear), &set[0]);
    EXPECT_EQ(&PatternOf(set, TPenStyle::DashDot), &set[3]);
}

}  // namespace
}  // namespace qv
