// The relations and measures: "rovn", "odch", "v", "lezi" and "poloha", "polohan",
// "polohab", one number per pair.
#include <gtest/gtest.h>

#include "builtins/BuiltinHarness.h"
#include "geometry/Conic.h"

using namespace qv;
using namespace qv::test;

namespace {

// Truth values are numbers here: true is -1, and False below is 0.
const TValue True = Num(-1);
// The circle of radius 5 about the origin as "kruz" keeps it in a principal plane.
const TConicCoef CircleR5 = EllipseFromFoci({0, 0, 0}, {0, 0, 0}, 0, 1, 5);
const TValue False = Num(0);

// In the shared setup, p runs along the x-axis from A to B, and q is parallel to it at y = z = 1
// but points the other way. k runs along the y-axis, and s and h are the segment and half-line
// from A through B. Planes read ax + by + cz + d = 0, so ro is z = 2, pi1 is z = 0 and nu is y =
// 0.
#define LINES                                          \
    "A = bod(0, 0, 0);\n"                              \
    "B = bod(2, 0, 0);\n"                              \
    "p = primka(A, B);\n"                              \
    "q = primka(bod(5, 1, 1), bod(1, 1, 1));\n"        \
    "k = primka(A, bod(0, 3, 0));\n"                   \
    "s = usecka(A, B);\n"                              \
    "h = poloprimka(A, B);\n"                          \
    "ro = rovina(0, 0, 2, -4);\n"                      \
    "pi1 = rovina(0, 0, 1, 0);\n"                      \
    "nu = rovina(0, 1, 0, 0);\n"
constexpr const char* Lines = LINES;

// Each case gives a name, the setup text, the call, the expected values and the expected error
// numbers; every rejected call in this file expects 25. rovn(p, pi1) fails while rovn(pi1, p)
// succeeds, so the plane must come first. The m(...) call yields one result per pair, four here.
TEST(Relations, Rovn) {
    const TCallCase cases[] = {
        {"opposite directions", Lines, "rovn(p, q)", {True}, {}},
        {"crossing lines", Lines, "rovn(p, k)", {False}, {}},
        {"vectors", "", "rovn(vektor(1, 2, 3), vektor(-2, -4, -6))", {True}, {}},
        {"vectors across", "", "rovn(vektor(1, 0, 0), vektor(0, 1, 0))", {False}, {}},
        {"a line along a plane", Lines, "rovn(pi1, p)", {True}, {}},
        {"a line across a plane", Lines, "rovn(nu, k)", {False}, {}},
        {"parallel planes", Lines, "rovn(ro, pi1)", {True}, {}},
        {"crossing planes", Lines, "rovn(nu, pi1)", {False}, {}},
        {"every pair", Lines, "rovn(m(p, k), m(q, k))", {True, False, False, True}, {}},
        {"a line first fits no form", Lines, "rovn(p, pi1)", {}, {25}},
    };
    RunCallCases(cases);
}

// Between a plane and a line, the angle is taken from the plane's normal. So p, lying in pi1,
// gives pi/2, and k, along nu's normal, gives 0. The vectors (1,0,0) and (-1,1,0) meet at 3pi/4,
// but the acute angle pi/4 is expected, and opposite lines give 0.
TEST(Relations, Odch) {
    const TCallCase cases[] = {
        {"perpendicular lines", Lines, "odch(p, k)", {Num(Pi / 2)}, {}},
        {"opposite lines are at 0", Lines, "odch(p, q)", {Num(0)}, {}},
        // The angle of the normal and the line: a line lying in the plane is at pi/2.
        {"a line in a plane", Lines, "odch(pi1, p)", {Num(Pi / 2)}, {}},
        {"a line along the normal", Lines, "odch(nu, k)", {Num(0)}, {}},
        {"the acute angle of vectors", "", "odch(vektor(1, 0, 0), vektor(-1, 1, 0))", {Num(Pi / 4)}, {}},
        {"planes", Lines, "odch(nu, pi1)", {Num(Pi / 2)}, {}},
        {"a point", Lines, "odch(A, B)", {}, {25}},
    };
    RunCallCases(cases);
}

// Worked distances: (1,2,3) to (4,6,3) is 5 from a 3-4-5 triangle, and (7,3,4) is 5 from the
// x-axis. z = 5 and z = -1 are both 3 from z = 2, so the distance is unsigned. The vector (2,3,6)
// has length 7.
TEST(Relations, V) {
    const TCallCase cases[] = {
        {"equal points", Lines, "v(A, A)", {Num(0)}, {}},
        {"two points", "", "v(bod(1, 2, 3), bod(4, 6, 3))", {Num(5)}, {}},
        {"a point from a line", Lines, "v(p, bod(7, 3, 4))", {Num(5)}, {}},
        {"a point from a plane", Lines, "v(ro, bod(0, 0, 5))", {Num(3)}, {}},
        {"a point below a plane", Lines, "v(ro, bod(1, 1, -1))", {Num(3)}, {}},
        {"the length of a vector", "", "v(vektor(2, 3, 6))", {Num(7)}, {}},
        {"a point alone", Lines, "v(A)", {}, {25}},
        {"a point first", Lines, "v(A, p)", {}, {25}},
    };
    RunCallCases(cases);
}

// A segment stops at both of its ends, while a half-line stops only at A, and an offset of 1e-7
// already counts as off the line. For the ellipse with foci at plus and minus 3 and value 5,
// (5,0,0) and (-5,0,0) lie on it, while its centre does not.
TEST(Relations, Lezi) {
    const TCallCase cases[] = {
        {"beyond P2 of a segment", Lines, "lezi(s, bod(3, 0, 0))", {False}, {}},
        {"beyond P2 of a full line", Lines, "lezi(p, bod(3, 0, 0))", {True}, {}},
        {"beyond P2 of a half-line", Lines, "lezi(h, bod(3, 0, 0))", {True}, {}},
        {"before P1 of a half-line", Lines, "lezi(h, bod(-1, 0, 0))", {False}, {}},
        {"inside a segment", Lines, "lezi(s, bod(1, 0, 0))", {True}, {}},
        {"off a line", Lines, "lezi(p, bod(1, 0.0000001, 0))", {False}, {}},
        {"a polyline's edge", "l = lomenice(bod(0, 0, 0), bod(2, 0, 0), bod(2, 2, 0));",
         "lezi(l, m(bod(2, 1, 0), bod(1, 1, 0), bod(3, 0, 0)))", {True, False, False}, {}},
        {"a polyline has no closing edge", "l = lomenice(bod(0, 0, 0), bod(2, 0, 0), bod(2, 2, 0));",
         "lezi(l, bod(1, 1, 0))", {False}, {}},
        {"a point in a plane", Lines, "lezi(ro, m(bod(7, 8, 2), bod(0, 0, 0)))", {True, False}, {}},
        {"a line in a plane", Lines, "lezi(pi1, m(p, q))", {True, False}, {}},
        // The circle's plane is not tested.
        {"a point of a circle's sphere", "c = kruz(rovina(1, 1, 1, 0), bod(0, 0, 0), 5);",
         "lezi(c, m(bod(3, 4, 0), bod(0, 0, 5), bod(1, 1, 1)))", {True, True, False}, {}},
        {"a point of an ellipse", "e = elipsa(rovina(0, 1, 1, 0), bod(-3, 0, 0), bod(3, 0, 0), 5);",
         "lezi(e, m(bod(5, 0, 0), bod(0, 0, 0), bod(-5, 0, 0)))", {True, False, True}, {}},
        {"a point of a horizontal conic", "k = kruz(rovina(0, 0, 1, -3), bod(0, 0, 3), 5);",
         "lezi(k, m(bod(3, 4, 3), bod(3, 4, 0), bod(1, 1, 3)))", {True, False, False}, {}},
        {"a point of a frontal conic", "k = kruz(rovina(0, 1, 0, -2), bod(0, 2, 0), 5);",
         "lezi(k, m(bod(3, 2, 4), bod(3, 4, 2)))", {True, False}, {}},
        {"a point first", Lines, "lezi(A, p)", {}, {25}},
    };
    RunCallCases(cases);
}

// The expected numbers match (P - A) x (B - A), taken in the view's two coordinates. For p in the
// plan, (1,1) x (2,0) = -2 and (1,-1) x (2,0) = 2. For k in the side view, (1,2) x (3,0) = -6. A
// plane gives its equation's value, 2*5 - 4 = 6, in every view.
TEST(Relations, Poloha) {
    const TCallCase cases[] = {
        // Only the images count: A is far above p, but its plan image lies on p's.
        {"on the plan image", Lines, "poloha(p, bod(1, 0, 7))", {Num(0)}, {}},
        {"one side", Lines, "poloha(p, bod(1, 1, 0))", {Num(-2)}, {}},
        {"the other side", Lines, "poloha(p, bod(1, -1, 0))", {Num(2)}, {}},
        {"elevation", Lines, "polohan(k, bod(0, 5, 3))", {Num(0)}, {}},
        {"side view", Lines, "polohab(k, bod(9, 1, 2))", {Num(-6)}, {}},
        {"the plane's equation in every view", Lines, "m(poloha(ro, bod(0, 0, 5)), polohab(ro, bod(0, 0, 5)))",
         {Num(6), Num(6)}, {}},
        {"a line in a plane", Lines, "poloha(pi1, m(p, q))", {True, False}, {}},
        {"a horizontal conic in the plan", "k = kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5);",
         "poloha(k, m(bod(3, 4, 9), bod(0, 0, 0)))", {Num(0), Num(ConicValue(CircleR5, 0, 0))}, {}},
        {"a horizontal conic read in the elevation", "k = kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5);",
         "polohan(k, bod(3, 9, 4))", {Num(0)}, {}},
        {"a point first", Lines, "poloha(A, p)", {}, {25}},
    };
    RunCallCases(cases);
}

}  // namespace
