// "p": every row of the intersection table with its point, line, copy, nothing or absence,
// the kind tests of segments and half-lines, the polyline rules and the messages.
#include <gtest/gtest.h>

#include "builtins/BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

// The value of a pair that does not meet.
const TValue Nic{"nic", {}};

// Packs a circle's value in the order the results report it: the plane's coefficients a, b, c, d,
// then the centre's x, y, z, then the radius, eight numbers under the type name "kruznice".
TValue Circle(TPlaneCoef plane, TVec3 centre, Real r) {
    return {"kruznice", {plane.a, plane.b, plane.c, plane.d, centre.x, centre.y, centre.z, r}};
}

// p, s and h all start at A = (0, 0, 0) and go through B = (2, 0, 0) on the x axis. k is the line
// x = 1 in z = 0, and ks is its part from y = 1 to y = 3. mim lies in z = 1. pi1 is z = 0, nu is y
// = 0 and ro is z = 2. Every statement ends in a newline so the text can sit inside a "hlavni"
// body.
#define SCENE                                              \
    "A = bod(0, 0, 0);\n"                                  \
    "B = bod(2, 0, 0);\n"                                  \
    "p = primka(A, B);\n"                                  \
    "s = usecka(A, B);\n"                                  \
    "h = poloprimka(A, B);\n"                              \
    "k = primka(bod(1, -1, 0), bod(1, 1, 0));\n"           \
    "ks = usecka(bod(1, 1, 0), bod(1, 3, 0));\n"           \
    "mim = primka(bod(0, 0, 1), bod(0, 1, 1));\n"          \
    "pi1 = rovina(0, 0, 1, 0);\n"                          \
    "nu = rovina(0, 1, 0, 0);\n"                           \
    "ro = rovina(0, 0, 1, -2);\n"
constexpr const char* Scene = SCENE;

// Each case gives a name, the setup script, the call, the values expected in order, and the
// message numbers expected. An empty value list with message 25 marks a pair that yields no value
// at all, which is not the same as Nic, a value of its own. In Ln the last number is the kind: s
// keeps 0, k keeps 2, and the line where two planes cross has 2.
TEST(Intersections, PointsLinesAndPlanes) {
    // The carriers of s and ks meet at (1, 0, 0). That point lies on s but below ks's range y = 1
    // … 3, so the pair gives Nic. "a segment short of the plane" fails the same way against nu. A
    // point 0.000000001 from A still counts as equal to A, and the result takes A's coordinates.
    const TCallCase cases[] = {
        // point, point
        {"equal points give a copy of the first", Scene, "p(A, bod(0, 0, 0.000000001))", {Pt(0, 0, 0)}, {}},
        {"different points", Scene, "p(A, B)", {Nic}, {}},
        // line, point
        {"a point of a line", Scene, "p(p, bod(5, 0, 0))", {Pt(5, 0, 0)}, {}},
        {"a point of a segment", Scene, "p(s, bod(1, 0, 0))", {Pt(1, 0, 0)}, {}},
        {"beyond P2 of a segment: no value", Scene, "p(s, bod(3, 0, 0))", {}, {25}},
        {"beyond P2 of a half-line", Scene, "p(h, bod(3, 0, 0))", {Pt(3, 0, 0)}, {}},
        {"before P1 of a half-line: no value", Scene, "p(h, bod(-1, 0, 0))", {}, {25}},
        {"no value keeps no place", Scene, "p(s, m(bod(3, 0, 0), bod(1, 1, 0), B))", {Nic, Pt(2, 0, 0)}, {}},
        {"a point off the line", Scene, "p(p, bod(1, 1, 0))", {Nic}, {}},
        {"a point first matches no row", Scene, "p(A, p)", {}, {25}},
        // line, line
        {"crossing lines", Scene, "p(p, k)", {Pt(1, 0, 0)}, {}},
        {"segments crossing outside one", Scene, "p(s, ks)", {Nic}, {}},
        {"one carrier, a full line first", Scene, "p(k, ks)", {Ln({1, -1, 0}, {1, 1, 0}, 2)}, {}},
        {"coincident lines give the first with its kind", Scene, "p(s, p)", {Ln({0, 0, 0}, {2, 0, 0}, 0)}, {}},
        {"parallel lines", Scene, "p(p, primka(bod(0, 1, 0), bod(1, 1, 0)))", {Nic}, {}},
        {"skew lines", Scene, "p(k, mim)", {Nic}, {}},
        // plane, point
        {"a point of a plane gives a copy", Scene, "p(pi1, bod(4, 5, 0))", {Pt(4, 5, 0)}, {}},
        {"a point off a plane", Scene, "p(pi1, bod(4, 5, 1))", {Nic}, {}},
        // plane, line
        {"a line through a plane", Scene, "p(nu, k)", {Pt(1, 0, 0)}, {}},
        {"a segment short of the plane", Scene, "p(nu, ks)", {Nic}, {}},
        {"a line in the plane gives itself", Scene, "p(pi1, s)", {Ln({0, 0, 0}, {2, 0, 0}, 0)}, {}},
        {"a line parallel to the plane", Scene, "p(pi1, mim)", {Nic}, {}},
        // plane, plane
        {"the same plane gives a copy of the first", Scene, "p(ro, rovina(0, 0, 2, -4))", {Pl(0, 0, 1, -2)}, {}},
        {"parallel planes", Scene, "p(pi1, ro)", {Nic}, {}},
        {"crossing planes", Scene, "p(pi1, nu)", {Ln({0, 0, 0}, {-1, 0, 0}, 2)}, {}},
        {"every pair in order", Scene, "p(m(pi1, ro), m(nu, pi1))",
         {Ln({0, 0, 0}, {-1, 0, 0}, 2), Pl(0, 0, 1, 0), Ln({0, 0, 2}, {-1, 0, 2}, 2), Nic}, {}},
    };
    // The first argument's items drive the outer loop. In "every pair in order" the pairs (pi1,
    // nu), (pi1, pi1), (ro, nu) and (ro, pi1) give the line y = 0, z = 0, a copy of pi1, that line
    // raised to z = 2, and Nic. In "no value keeps no place", bod(3, 0, 0) lies beyond s and
    // yields nothing, so the list starts with the Nic of the off-line point.
    RunCallCases(cases);
}

// Copies keep the looks of the original; new points and lines start with the defaults.
TEST(Intersections, CopiesKeepTheirStyles) {
    // The "barva" call changes the style of A and pi1 before any intersection is asked for, so a
    // copy that keeps their looks must report colour 255.
    THarness h;
    h.Run(std::string("hlavni() {\n") + Scene + "barva(m(A, pi1), 1, 255);\n}");
    ASSERT_TRUE(h.Errors().empty());
    // p(A, A) and p(pi1, pi1) both fall in the equal-pair rows, whose result is a copy of the
    // first argument, and each must be a single drawable object.
    for (const char* call : {"p(A, A)", "p(pi1, pi1)"}) {
        SCOPED_TRACE(call);
        TQVSRef result = h.Call(call);
        ASSERT_TRUE(result && result->Count() == 1);
        const TDrawObject* copy = result->At(0)->AsDrawable();
        ASSERT_NE(copy, nullptr);
        // The style is looked up through the runtime's defaults, so this checks that the colour
        // given to the original comes through on the copy.
        EXPECT_EQ(GetStyle(h.rt->defaultStyles, *copy, 1, 1)->colour, 255u);
    }
    // p(p, A) makes a point at A from a line and a point. Slot 1 of that point is still in Default
    // mode, so the colour given to A does not follow it.
    TQVSRef point = h.Call("p(p, A)");
    ASSERT_TRUE(point);
    EXPECT_EQ(ObjectCast<TPoint>(point->At(0))->Slot(1).mode, TStyleMode::Default);
}

// Circles of a general plane are made by "kruz" as circle objects; a side plane x = c is
// such a plane too.
#define CIRCLES                                                   \
    "bok = rovina(1, 0, 0, 0);\n"                                 \
    "c = kruz(bok, bod(0, 0, 0), 5);\n"                           \
    "c2 = kruz(bok, bod(0, 6, 0), 5);\n"                          \
    "c3 = kruz(bok, bod(0, 0, 6), 5);\n"                          \
    "c4 = kruz(bok, bod(0, 0, 0), 3);\n"                          \
    "sikma = rovina(1, 0, 1, 0);\n"                               \
    "d1 = kruz(sikma, bod(2, 0, -2), odm(33));\n"                 \
    "d2 = kruz(sikma, bod(0, 3, 0), 2);\n"                        \
    "d3 = kruz(sikma, bod(0, 3, 0), 1);\n"                        \
    "x3 = rovina(1, 0, 0, -3);\n"                                 \
    "e1 = kruz(x3, bod(3, 0, 0), 2);\n"                           \
    "e2 = kruz(x3, bod(3, 1, 0), 2);\n"
constexpr const char* Circles = CIRCLES;
// The plane x = 0 of "bok" as coefficients, for building the expected circle values.
constexpr TPlaneCoef Side{1, 0, 0, 0};

// c has its centre at the origin and radius 5 in x = 0. Against c2, centred at (0, 6, 0), the
// circles share the chord y = 3, and 3² + 4² = 25 gives z = ±4. d1 lies in x + z = 0 with centre
// (2, 0, -2) and radius odm(33). The two planes meet on the y axis, where c has (0, ±5, 0), and
// both points lie on d1 since 2² + 5² + 2² = 33. d2, centred at (0, 3, 0) with radius 2, reaches
// only (0, 5, 0); d3 with radius 1 reaches neither.
TEST(Intersections, Circles) {
    // The line through (-1, 3, 0) and (1, 3, 0) crosses x = 0 at (0, 3, 0), which is 3 from the
    // centre: inside the circle, not on it, so Nic. The segment from y = -2 to y = 2 holds neither
    // (0, ±5, 0), so it yields no value. The plane z = 0 gives the same two points as the secant,
    // but with y = -5 first. The plane z = 7 lies farther than the radius 5, so Nic.
    const TCallCase cases[] = {
        // circle, point: the plane is not tested.
        {"a point of the circle", Circles, "p(c, bod(0, 3, 4))", {Pt(0, 3, 4)}, {}},
        {"a point of its sphere", Circles, "p(c, bod(3, 4, 0))", {Pt(3, 4, 0)}, {}},
        {"a point off the circle", Circles, "p(c, bod(0, 1, 1))", {Nic}, {}},
        // circle, line
        {"a secant, the +sqrt root first", Circles, "p(c, primka(bod(0, -10, 0), bod(0, 10, 0)))",
         {Pt(0, 5, 0), Pt(0, -5, 0)}, {}},
        {"a segment reaching one point", Circles, "p(c, usecka(bod(0, -10, 0), bod(0, 0, 0)))", {Pt(0, -5, 0)}, {}},
        {"a tangent gives one point", Circles, "p(c, primka(bod(0, 5, -10), bod(0, 5, 10)))", {Pt(0, 5, 0)}, {}},
        {"a line missing the circle", Circles, "p(c, primka(bod(0, 6, 0), bod(0, 6, 1)))", {Nic}, {}},
        {"a line through the plane inside the circle", Circles, "p(c, primka(bod(-1, 3, 0), bod(1, 3, 0)))", {Nic}, {}},
        {"a segment of a secant outside the circle: no value", Circles,
         "p(c, usecka(bod(0, -2, 0), bod(0, 2, 0)))", {}, {25}},
        // circle, plane
        {"the circle's own plane gives a copy", Circles, "p(c, rovina(2, 0, 0, 0))", {Circle(Side, {0, 0, 0}, 5)}, {}},
        {"a crossing plane", Circles, "p(c, rovina(0, 0, 1, 0))", {Pt(0, -5, 0), Pt(0, 5, 0)}, {}},
        {"a crossing plane missing the circle", Circles, "p(c, rovina(0, 0, 1, -7))", {Nic}, {}},
        {"a parallel plane: no value", Circles, "p(c, x3)", {}, {25}},
        // circle, circle
        {"the same circle gives a copy", Circles, "p(c, kruz(bok, bod(0, 0, 0), 5))", {Circle(Side, {0, 0, 0}, 5)}, {}},
        {"in x = 0, solved in (y, z)", Circles, "p(c, c2)", {Pt(0, 3, 4), Pt(0, 3, -4)}, {}},
        // The centres share y: the coordinates are exchanged instead of dividing by 0.
        {"in x = 0, centres with equal y", Circles, "p(c, c3)", {Pt(0, 4, 3), Pt(0, -4, 3)}, {}},
        {"concentric circles", Circles, "p(c, c4)", {Nic}, {}},
        {"circles apart", Circles, "p(c, kruz(bok, bod(0, 20, 0), 5))", {Nic}, {}},
        // Two planes: the points of the first circle on the common line that also lie on
        // the second.
        {"two planes, both points", Circles, "p(c, d1)", {Pt(0, -5, 0), Pt(0, 5, 0)}, {}},
        // Sameness is the centre and the radius: the planes are not compared.
        {"centre and radius in another plane", Circles, "p(c, kruz(sikma, bod(0, 0, 0), 5))",
         {Circle(Side, {0, 0, 0}, 5)}, {}},
        {"two planes, one point on the second", Circles, "p(c, d2)", {Pt(0, 5, 0)}, {}},
        {"two planes, none on the second", Circles, "p(c, d3)", {Nic}, {}},
        {"one general plane", Circles, "p(e1, e2)", {Nic}, {59}},
        {"parallel planes", Circles, "p(c, e1)", {Nic}, {59}},
    };
    // e1 and e2 lie in x = 3 with centres 1 apart and radius 2, and the case expects Nic with
    // message 59. The pair c and e1 expects the same, their planes x = 0 and x = 3 being parallel.
    RunCallCases(cases);
}

// Circle objects lying in z = 0 or y = 0 are solved in (x, y) and (x, z); "kruz" makes
// conic sections there, so these are made directly.
TEST(Intersections, CircleObjectsInTheViewPlanes) {
    // Each case names one plane, two centres for circles of radius 5 in it, and the points
    // expected in order.
    struct Case {
        const char* name;
        TPlaneCoef plane;
        TVec3 centre1, centre2;
        std::vector<TValue> values;
    };
    const Case cases[] = {
        {"z = 0", HorizontalPlane, {0, 0, 0}, {6, 0, 0}, {Pt(3, 4, 0), Pt(3, -4, 0)}},
        {"z = 0, equal x", HorizontalPlane, {0, 0, 0}, {0, 6, 0}, {Pt(4, 3, 0), Pt(-4, 3, 0)}},
        {"y = 0", FrontalPlane, {0, 0, 0}, {6, 0, 0}, {Pt(3, 0, 4), Pt(3, 0, -4)}},
        {"y = 0, touching", FrontalPlane, {0, 0, 0}, {10, 0, 0}, {Pt(5, 0, 0)}},
    };
    // Centres (0, 0, 0) and (6, 0, 0) in z = 0 meet where x = 3 and y = ±4, since 3² + 4² = 25. In
    // y = 0 the same numbers land in z. Centres 10 apart touch once, at (5, 0, 0).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness per case, so the k1 and k2 of one case are gone before the next.
        THarness h;
        for (auto [name, centre] : {std::pair{"k1", c.centre1}, std::pair{"k2", c.centre2}}) {
            // The circle becomes the value of a new variable named k1 or k2 and is filled field by
            // field, so the call below sees exactly this plane, centre and radius.
            TCircle& circle = Make<TCircle>(MakeVariable(*h.rt, name));
            circle.plane = c.plane;
            circle.centre = centre;
            circle.radius = 5;
        }
        TQVSRef result = h.Call("p(k1, k2)");
        // The call must raise no message, the touching pair included.
        EXPECT_TRUE(h.Errors().empty());
        ExpectValues(ValuesOf(result.Get()), c.values);
    }
}

// The ellipse lies in y + z = 0 with foci (-3, 0, 0) and (3, 0, 0). (-5, 0, 0) is 2 and 8 from
// them, 10 in all. The origin, 3 from each, sums to only 6 and is off the ellipse.
#define ELLIPSE "e = elipsa(rovina(0, 1, 1, 0), bod(-3, 0, 0), bod(3, 0, 0), 5);\n"

// The line along the axis meets the ellipse at (5, 0, 0), 2 from the focus (3, 0, 0), and at (-5,
// 0, 0); the point nearer that focus comes first. The line with y = 5 and z = -5 lies in the
// ellipse's plane, yet stays sqrt(50) from the x axis and misses it.
TEST(Intersections, Ellipses) {
    const TCallCase cases[] = {
        {"a point of the ellipse", ELLIPSE, "p(e, bod(-5, 0, 0))", {Pt(-5, 0, 0)}, {}},
        {"a point off the ellipse", ELLIPSE, "p(e, bod(0, 0, 0))", {Nic}, {}},
        {"a line along the axis, the point nearer F2 first", ELLIPSE,
         "p(e, primka(bod(-10, 0, 0), bod(10, 0, 0)))", {Pt(5, 0, 0), Pt(-5, 0, 0)}, {}},
        // The line's kind is not tested.
        {"a segment", ELLIPSE, "p(e, usecka(bod(-10, 0, 0), bod(0, 0, 0)))", {Pt(5, 0, 0), Pt(-5, 0, 0)}, {}},
        {"a line missing the ellipse", ELLIPSE, "p(e, primka(bod(-10, 5, -5), bod(10, 5, -5)))", {Nic}, {}},
    };
    RunCallCases(cases);
}

// k and k2 lie in z = 0 with centres 6 apart, and kh is k raised to z = 1. f and f2 lie in y = 2
// with centres 6 apart. All have radius 5.
#define CONICS                                                  \
    "k = kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5);\n"          \
    "k2 = kruz(rovina(0, 0, 1, 0), bod(6, 0, 0), 5);\n"         \
    "kh = kruz(rovina(0, 0, 1, -1), bod(0, 0, 1), 5);\n"        \
    "f = kruz(rovina(0, 1, 0, -2), bod(0, 2, 0), 5);\n"         \
    "f2 = kruz(rovina(0, 1, 0, -2), bod(6, 2, 0), 5);\n"
constexpr const char* Conics = CONICS;

TEST(Intersections, ConicSections) {
    // For kh, the secant x = 0 in z = 1 meets it at y = ±5 with z = 1, the -d of z - 1 = 0. For f,
    // the line x = 3 in y = 2 gives z = ±4, since 3² + 4² = 25. The segment from x = -10 to x = 0
    // keeps only (-5, 0, 0). A line off k's plane expects messages 58 and 25, and conics in two
    // planes that are not the same curve expect 36 and 25.
    const TCallCase cases[] = {
        // conic, line: the remaining coordinate is -d of the conic's plane.
        {"a secant", Conics, "p(k, primka(bod(-10, 0, 0), bod(10, 0, 0)))", {Pt(5, 0, 0), Pt(-5, 0, 0)}, {}},
        {"a segment", Conics, "p(k, usecka(bod(-10, 0, 0), bod(0, 0, 0)))", {Pt(-5, 0, 0)}, {}},
        {"a secant in a raised plane", Conics, "p(kh, primka(bod(0, -10, 1), bod(0, 10, 1)))", {Pt(0, 5, 1), Pt(0, -5, 1)}, {}},
        {"a secant of a frontal conic", Conics, "p(f, primka(bod(3, 2, -10), bod(3, 2, 10)))", {Pt(3, 2, 4), Pt(3, 2, -4)}, {}},
        {"a line missing the conic", Conics, "p(k, primka(bod(-10, 6, 0), bod(10, 6, 0)))", {Nic}, {}},
        {"a line off the conic's plane", Conics, "p(k, primka(bod(-10, 0, 1), bod(10, 0, 1)))", {}, {58, 25}},
        // conic, conic
        {"the same conic gives a copy", Conics, "pocet(p(k, kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5)))", {Num(1)}, {}},
        // Circles of z = 0 made by "kruz" are conic sections: (3, -4, 0) comes first.
        {"two circles in z = 0", Conics, "p(k, k2)", {Pt(3, -4, 0), Pt(3, 4, 0)}, {}},
        {"two circles in y = 2", Conics, "p(f, f2)", {Pt(3, 2, -4), Pt(3, 2, 4)}, {}},
        {"conics apart", Conics, "p(k, kruz(rovina(0, 0, 1, 0), bod(20, 0, 0), 5))", {Nic}, {}},
        {"conics in two planes", Conics, "p(k, kruz(rovina(0, 0, 1, -1), bod(6, 0, 1), 5))", {}, {36, 25}},
        // The coefficients decide sameness before the planes are compared.
        {"the same curve in another plane", Conics, "pocet(p(k, kh))", {Num(1)}, {}},
        {"a conic and a point match no row", Conics, "p(k, bod(5, 0, 0))", {}, {25}},
    };
    RunCallCases(cases);
    // A second run stores the result of p on two equal conics in x, so the copy can be compared
    // with k.
    THarness h;
    h.Run(std::string("hlavni() {\n") + Conics + "x = p(k, kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5));\n}");
    ASSERT_NE(h.Object<TQVConicSection>("x"), nullptr);
    // x and k must be distinct objects: the equal-pair row gives a new conic, not the first
    // argument itself.
    EXPECT_NE(h.Object<TQVConicSection>("x"), h.Object<TQVConicSection>("k"));
}

// l is an open polyline (0, 0, 0) → (2, 0, 0) → (2, 2, 0) with two edges. r is y = 5 in z = 0 and
// meets neither edge. k is the y axis and meets r at (0, 5, 0).
#define POLYLINES                                                        \
    "l = lomenice(bod(0, 0, 0), bod(2, 0, 0), bod(2, 2, 0));\n"          \
    "r = primka(bod(0, 5, 0), bod(1, 5, 0));\n"                          \
    "k = primka(bod(0, 0, 0), bod(0, 1, 0));\n"
constexpr const char* Polylines = POLYLINES;

TEST(Intersections, Polylines) {
    // The line through (1, -1, 0) and (3, 1.5, 0) rises 1.25 per unit of x. It meets y = 0 at x =
    // 1 + 1/1.25 = 1.8, and x = 2 at y = -1 + 1.25 = 0.25. The segment ending at (1.9, 0.125)
    // stops before x = 2, so only the first edge counts. A line along the first edge gives that
    // edge, and the second edge then adds its crossing at (2, 0, 0).
    const TCallCase cases[] = {
        {"a line crossing one edge", Polylines, "p(l, primka(bod(1, -1, 0), bod(1, 1, 0)))", {Pt(1, 0, 0)}, {}},
        {"a line crossing both edges", Polylines, "p(l, primka(bod(1, -1, 0), bod(3, 1.5, 0)))",
         {Pt(1.8L, 0, 0), Pt(2, 0.25L, 0)}, {}},
        {"a segment reaching the first edge only", Polylines, "p(l, usecka(bod(1, -1, 0), bod(1.9, 0.125, 0)))",
         {Pt(1.8L, 0, 0)}, {}},
        // No closing edge from the last vertex back to the first.
        {"a line crossing only the closing edge", Polylines, "p(l, primka(bod(1, 1, 0), bod(1, 1, 1)))", {Nic}, {}},
        {"a line along an edge gives the edge", Polylines, "p(l, primka(bod(-1, 0, 0), bod(5, 0, 0)))",
         {Ln({0, 0, 0}, {2, 0, 0}, 0), Pt(2, 0, 0)}, {}},
        {"a line crossing neither", Polylines, "p(l, r)", {Nic}, {}},
        // One nothing only while the whole result is still empty.
        {"after a point, no nothing", Polylines, "p(m(k, l), r)", {Pt(0, 5, 0)}, {}},
        {"before a point, one nothing", Polylines, "p(m(l, k), r)", {Nic, Pt(0, 5, 0)}, {}},
        {"two polylines", POLYLINES "l2 = lomenice(bod(1, -1, 0), bod(1, 1, 0), bod(3, 1, 0));", "p(l, l2)",
         {Pt(1, 0, 0), Pt(2, 1, 0)}, {}},
        {"coincident edges give the first polyline's edge", POLYLINES
         "l3 = lomenice(bod(-1, 0, 0), bod(5, 0, 0), bod(5, 3, 0));", "p(l, l3)",
         {Ln({0, 0, 0}, {2, 0, 0}, 0), Pt(2, 0, 0)}, {}},
        {"polylines apart", POLYLINES "l4 = lomenice(bod(5, 5, 0), bod(6, 5, 0), bod(6, 6, 0));", "p(l, l4)",
         {Nic}, {}},
        {"a line first matches no row", Polylines, "p(r, l)", {}, {25}},
    };
    // In p(m(l, k), r) the polyline comes first and adds one Nic to the still empty result before
    // k's point. In p(m(k, l), r) the point comes first and l adds nothing. l2 crosses l at (1, 0,
    // 0) on l's first edge and at (2, 1, 0) on its second.
    RunCallCases(cases);
}

}  // namespace
