// "kruz", "elipsa", "hyperbola", "parabola" and "kuzelosecka": the class each plane gives,
// the curves through their defining points, and the messages and fixed texts.
#include <gtest/gtest.h>

#include "BuiltinHarness.h"
#include "geometry/Conic.h"

using namespace qv;
using namespace qv::test;

namespace {

// One call expected to give a single conic section: the plane it must lie in, and points in that
// plane's own two coordinates that must be on the curve or clearly off it. The coordinates are the
// two not along the plane's normal axis, so in z = 2 a point (u, v) is (u, v, 2), and in y = 1 it
// is (u, 1, v).
struct TConicCase {
    const char* name;
    const char* call;
    TPlaneCoef plane;
    std::vector<std::array<Real, 2>> on;   // points (u, v) of the curve
    std::vector<std::array<Real, 2>> off;  // points that are not
};

// The largest coefficient of [q]: the scale of its values.
Real Scale(const TConicCoef& q) {
    // The tolerances below are multiples of this, since any multiple of the equation describes the
    // same curve. Starting at 0 means all-zero coefficients give scale 0, and then no point can
    // count as off the curve.
    Real s = 0;
    for (Real c : {q.a11, q.a12, q.a13, q.a22, q.a23, q.a33}) s = std::max(s, fabsl(c));
    return s;
}

// Each call gives one conic section in the plane given, through the points given.
void RunConicCases(const std::vector<TConicCase>& cases) {
    for (const TConicCase& c : cases) {
        SCOPED_TRACE(c.name);
        THarness h;
        TQVSRef result = h.Call(c.call);
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Count(), 1);
        // ObjectCast gives null for any other kind, so a circle or ellipse object, as a general
        // plane gives in the Forms tests, fails here.
        const auto* conic = ObjectCast<TQVConicSection>(result->At(0));
        ASSERT_NE(conic, nullptr);
        // The plane must match coefficient by coefficient, not only up to a factor: for centre (0,
        // 0, 0) with points (5, 0, 0) and (0, 3, 0) the expected plane is 0, 0, 15, 0.
        EXPECT_TRUE(Near(conic->plane.a, c.plane.a) && Near(conic->plane.b, c.plane.b) &&
                    Near(conic->plane.c, c.plane.c) && Near(conic->plane.d, c.plane.d));
        const Real scale = Scale(conic->coef);
        // For the circle of radius 3 about (1, 2) in z = 2, the point (4, 2) lies 3 units along u,
        // so its value must be zero within 1e-12 of the scale.
        for (auto [u, v] : c.on)
            EXPECT_LE(fabsl(ConicValue(conic->coef, u, v)), 1e-12L * scale) << "(" << (double)u << ", " << (double)v << ")";
        // Off points need a value above 1e-3 of the scale, so they are chosen well clear of the
        // curve, such as the centre (1, 2) of that circle.
        for (auto [u, v] : c.off)
            EXPECT_GT(fabsl(ConicValue(conic->coef, u, v)), 1e-3L * scale) << "(" << (double)u << ", " << (double)v << ")";
    }
}

TEST(Kruz, PrincipalPlanesGiveConicSections) {
    RunConicCases({
        {"horizontal", "kruz(rovina(0, 0, 1, -2), bod(1, 2, 2), 3)", {0, 0, 1, -2},
         {{4, 2}, {1, 5}, {-2, 2}, {1, -1}}, {{1, 2}, {4, 5}}},
        {"frontal", "kruz(rovina(0, 1, 0, -1), bod(1, 1, 2), 3)", {0, 1, 0, -1},
         {{4, 2}, {1, 5}, {-2, 2}, {1, -1}}, {{1, 2}}},
    });
}

// A general plane makes a circle object, flattened as plane, centre and radius. A centre outside
// the plane reports 46 for its combination and then 47 because nothing was made; numbers alone fit
// no form and give 47 only.
TEST(Kruz, Forms) {
    const TCallCase cases[] = {
        {"a general plane gives a circle", "", "kruz(rovina(1, 1, 1, -3), bod(1, 1, 1), 2)",
         {{"kruznice", {1, 1, 1, -3, 1, 1, 1, 2}}}, {}},
        {"centre outside the plane", "", "kruz(rovina(0, 0, 1, -2), bod(1, 2, 3), 3)", {}, {46, 47}},
        {"numbers only", "", "kruz(1, 2, 3)", {}, {47}},
    };
    RunCallCases(cases);
}

TEST(Elipsa, PrincipalPlanesGiveConicSections) {
    // Foci at ±4 and semi-axis 5 leave the other semi-axis 3, so (3, 2.4) is on the ellipse: 9/25
    // + 5.76/9 = 1. For the hyperbola with foci ±5 and semi-axis 3, b² = 16, and (5, 16/3) gives
    // 25/9 − 16/9 = 1.
    RunConicCases({
        {"ellipse in z = 0", "elipsa(rovina(0, 0, 1, 0), bod(-4, 0, 0), bod(4, 0, 0), 5)", {0, 0, 1, 0},
         {{5, 0}, {0, 3}, {-5, 0}, {3, 2.4L}, {-3, -2.4L}}, {{0, 0}, {4, 0}}},
        {"ellipse in y = 0", "elipsa(rovina(0, 1, 0, 0), bod(-4, 0, 0), bod(4, 0, 0), 5)", {0, 1, 0, 0},
         {{5, 0}, {0, 3}, {0, -3}}, {{0, 0}}},
        {"ellipse turned", "elipsa(rovina(0, 0, 1, 0), bod(0, -4, 0), bod(0, 4, 0), 5)", {0, 0, 1, 0},
         {{0, 5}, {3, 0}, {-3, 0}}, {{5, 0}}},
        // The centre S, the end A of the focal axis and B giving the other semi-axis.
        {"ellipse from a centre and two points", "elipsa(bod(0, 0, 0), bod(5, 0, 0), bod(0, 3, 0))", {0, 0, 15, 0},
         {{5, 0}, {0, 3}, {-5, 0}, {0, -3}}, {{4, 0}}},
        {"hyperbola in z = 0", "hyperbola(rovina(0, 0, 1, 0), bod(-5, 0, 0), bod(5, 0, 0), 3)", {0, 0, 1, 0},
         {{3, 0}, {-3, 0}, {5, 16.0L / 3}, {-5, -16.0L / 3}}, {{0, 0}, {0, 3}}},
    });
}

// The foci are 8 apart, so a semi-axis of 4 is too short for an ellipse and too long for a
// hyperbola; both give 49.
constexpr const char* Foci = "r = rovina(0, 0, 1, 0);\nF = bod(-4, 0, 0);\nG = bod(4, 0, 0);\nobecna = rovina(1, 0, 1, 0);";

TEST(Elipsa, Forms) {
    // Each failing combination reports its own message and then the fixed final ellipse text,
    // which hyperbola uses too; a hyperbola in a general plane gives the final text alone.
    const TCallCase cases[] = {
        {"a general plane gives an ellipse", "", "elipsa(rovina(1, 0, 1, 0), bod(1, 0, -1), bod(-1, 0, 1), 2)",
         {{"elipsa", {1, 0, 1, 0, 1, 0, -1, -1, 0, 1, 2}}}, {}},
        {"semi-axis not above half the focal distance", Foci, "elipsa(r, F, G, 4)", {},
         {49, "Chyba v zadání elipsy: 'r, F, G, 4'."}},
        {"a focus outside the plane", Foci, "elipsa(r, bod(-4, 0, 1), G, 5)", {},
         {48, "Chyba v zadání elipsy: 'r, bod(-4, 0, 1), G, 5'."}},
        {"collinear centre and points", "", "elipsa(bod(0, 0, 0), bod(1, 0, 0), bod(2, 0, 0))", {},
         {"Chyba v zadání elipsy - body leží na jedné přímce: 'bod(0, 0, 0), bod(1, 0, 0), bod(2, 0, 0)'.",
          "Chyba v zadání elipsy: 'bod(0, 0, 0), bod(1, 0, 0), bod(2, 0, 0)'."}},
        {"hyperbola in a general plane: only the final text", "",
         "hyperbola(rovina(1, 0, 1, 0), bod(1, 0, -1), bod(-1, 0, 1), 1)", {},
         {"Chyba v zadání elipsy: 'rovina(1, 0, 1, 0), bod(1, 0, -1), bod(-1, 0, 1), 1'."}},
        {"hyperbola with the semi-axis too long", Foci, "hyperbola(r, F, G, 4)", {},
         {49, "Chyba v zadání elipsy: 'r, F, G, 4'."}},
        {"hyperbola with a negative semi-axis", Foci, "hyperbola(r, F, G, -1)", {},
         {48, "Chyba v zadání elipsy: 'r, F, G, -1'."}},
        {"nothing that fits", "", "elipsa(1, 2)", {}, {"Chyba v zadání elipsy: '1, 2'."}},
    };
    RunCallCases(cases);
}

TEST(Parabola, PrincipalPlanesGiveConicSections) {
    // Focus (0, 1) and directrix v = −1 give u² = 4v, so (4, 4) is on it and the focus itself is
    // off.
    RunConicCases({
        {"x^2 = 4y in z = 0", "parabola(rovina(0, 0, 1, 0), bod(0, 1, 0), primka(bod(-1, -1, 0), bod(1, -1, 0)))",
         {0, 0, 1, 0}, {{0, 0}, {2, 1}, {-2, 1}, {4, 4}}, {{0, 1}, {0, -1}}},
        {"x^2 = 4z in y = 0", "parabola(rovina(0, 1, 0, 0), bod(0, 0, 1), primka(bod(-1, 0, -1), bod(1, 0, -1)))",
         {0, 1, 0, 0}, {{0, 0}, {2, 1}, {-2, 1}}, {{0, 1}}},
    });
}

constexpr const char* Directrix = "r = rovina(0, 0, 1, 0);\nd = primka(bod(-1, -1, 0), bod(1, -1, 0));";

TEST(Parabola, Forms) {
    // Messages 50, 51 and 52 each belong to one combination and are followed by 53, the final
    // report when nothing was made.
    const TCallCase cases[] = {
        {"focus on the directrix", Directrix, "parabola(r, bod(5, -1, 0), d)", {}, {52, 53}},
        {"focus outside the plane", Directrix, "parabola(r, bod(0, 1, 1), d)", {}, {51, 53}},
        {"a general plane", "", "parabola(rovina(1, 1, 1, 0), bod(0, 0, 0), primka(bod(1, -1, 0), bod(0, 1, -1)))",
         {}, {50, 53}},
        {"numbers only", "", "parabola(1, 2, 3)", {}, {53}},
    };
    RunCallCases(cases);
}

TEST(Kuzelosecka, Forms) {
    auto conic = [](std::vector<Real> numbers) { return TValue{"kuzelosecka", std::move(numbers)}; };
    // A general plane fits no form and six arguments miss the seventh, so both give the generic
    // 25. Made values list the six coefficients, then the plane.
    const TCallCase cases[] = {
        {"horizontal", "", "kuzelosecka(rovina(0, 0, 1, -2), 1, 2, 3, 4, 5, 6)",
         {conic({1, 2, 3, 4, 5, 6, 0, 0, 1, -2})}, {}},
        // Only the direction of the plane is tested: its own d stays as given.
        {"frontal, any d", "", "kuzelosecka(rovina(0, 2, 0, 5), 1, 0, 0, 1, 0, -4)",
         {conic({1, 0, 0, 1, 0, -4, 0, 2, 0, 5})}, {}},
        {"a general plane is skipped", "", "kuzelosecka(rovina(1, 0, 1, 0), 1, 0, 0, 1, 0, -4)", {}, {25}},
        {"six arguments only", "", "kuzelosecka(rovina(0, 0, 1, 0), 1, 0, 0, 1, 0)", {}, {25}},
    };
    RunCallCases(cases);
}

}  // namespace
