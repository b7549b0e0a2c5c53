// Moving objects: "posun" of every kind, "otoc", "soums" and "soumo"; the results are
// copies with the looks of their arguments, which stay as they were.
#include <gtest/gtest.h>

#include "builtins/BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

#define SCENE                                                        \
    "A = bod(1, 2, 3);\n"                                            \
    "v = vektor(1, 2, 3);\n"                                         \
    "s = usecka(bod(0, 0, 0), bod(2, 0, 0));\n"                      \
    "o = primka(bod(0, 0, 0), bod(1, 0, 0));\n"                      \
    "k = kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5);\n"               \
    "f = kruz(rovina(0, 1, 0, -2), bod(0, 2, 0), 5);\n"
constexpr const char* Scene = SCENE;

TValue Text() { return {"text", {}}; }

TEST(Transformations, PosunOfEveryKind) {
    const TCallCase cases[] = {
        {"a point", Scene, "posun(A, v)", {Pt(2, 4, 6)}, {}},
        {"a segment keeps its kind", Scene, "posun(s, v)", {Ln({1, 2, 3}, {3, 2, 3}, 0)}, {}},
        {"a plane", Scene, "posun(rovina(0, 0, 2, -4), vektor(1, 1, 1))", {Pl(0, 0, 2, -6)}, {}},
        {"a circle and its plane", Scene, "posun(kruz(rovina(1, 0, 0, 0), bod(0, 0, 0), 5), v)",
         {{"kruznice", {1, 0, 0, -1, 1, 2, 3, 5}}}, {}},
        {"an ellipse and its plane", Scene, "posun(elipsa(rovina(0, 1, 1, 0), bod(-3, 0, 0), bod(3, 0, 0), 5), v)",
         {{"elipsa", {0, 1, 1, -5, -2, 2, 3, 4, 2, 3, 5}}}, {}},
        {"a polyline", Scene, "posun(lomenice(bod(0, 0, 0), bod(1, 0, 0), bod(1, 1, 0)), v)",
         {{"lomenice", {1, 2, 3, 2, 2, 3, 2, 3, 3}}}, {}},
        // Values without a place are copied as they are.
        {"numbers, texts and vectors", Scene, "posun(m(7, \"t\", vektor(4, 5, 6)), v)",
         {Num(7), Text(), Vec(4, 5, 6)}, {}},
        {"every pair", Scene, "posun(A, m(v, vektor(0, 0, -3)))", {Pt(2, 4, 6), Pt(1, 2, 0)}, {}},
        {"a point is no vector", Scene, "posun(A, A)", {}, {25}},
    };
    RunCallCases(cases);
}

// A conic moves in its own coordinates, (x, y) or (x, z), and its plane moves with it: a
// point of the conic moved by v lies on the moved conic.
TEST(Transformations, PosunOfConics) {
    THarness h;
    h.Run(std::string("hlavni() {\n") + Scene +
          "k2 = posun(k, v);\nf2 = posun(f, v);\n"
          "x = lezi(k2, m(bod(6, 2, 3), bod(1, 7, 3), bod(5, 0, 3), bod(6, 2, 0)));\n"
          "y = lezi(f2, m(bod(6, 4, 3), bod(1, 4, 8), bod(6, 4, 0), bod(6, 2, 3)));\n}");
    ASSERT_TRUE(h.Errors().empty());
    ExpectValues(h.Values("x"), {Num(-1), Num(-1), Num(0), Num(0)});
    ExpectValues(h.Values("y"), {Num(-1), Num(-1), Num(0), Num(0)});
    ASSERT_NE(h.Object<TQVConicSection>("k2"), nullptr);
    const TPlaneCoef plane = h.Object<TQVConicSection>("k2")->plane;
    EXPECT_EQ(plane.d, -3);
}

TEST(Transformations, PosunOfPicturesAndCaptions) {
    THarness h;
    h.Run("hlavni() {\n"
          "n = posun(napis(bod(1, 1, 0), \"N\", \"Arial\", 1, 0), vektor(1, 2, 3));\n"
          "i = posun(obraz(bod(0, 0, 0), bod(1, 1, 0), \"chybi.bmp\", 0), vektor(1, 2, 3));\n"
          "g = posun(skup(bod(0, 0, 0)), vektor(1, 2, 3));\n"
          "}");
    ASSERT_NE(h.Object<TQVLabel>("n"), nullptr);
    EXPECT_EQ(h.Object<TQVLabel>("n")->position, (TVec3{2, 3, 3}));
    ASSERT_NE(h.Object<TQVImage>("i"), nullptr);
    EXPECT_EQ(h.Object<TQVImage>("i")->a, (TVec3{1, 2, 3}));
    EXPECT_EQ(h.Object<TQVImage>("i")->b, (TVec3{2, 3, 3}));
    // A group is copied with its items, unmoved.
    ASSERT_NE(h.Object<TQVQVS>("g"), nullptr);
    ExpectValues(ValuesOf(h.Object<TQVQVS>("g")->Items()), {Pt(0, 0, 0)});
}

// Every transformation leaves its argument as it was and gives a new object with the same
// looks.
TEST(Transformations, CopiesKeepStylesAndArgumentsStay) {
    for (const char* call : {"posun(A, v)", "otoc(A, 1)", "soums(A, bod(0, 0, 0))", "soumo(A, o)"}) {
        SCOPED_TRACE(call);
        THarness h;
        h.Run(std::string("hlavni() {\n") + Scene + "barva(A, vse, 255);\npopis(A, 1, 0);\n}");
        ASSERT_TRUE(h.Errors().empty());
        TQVSRef result = h.Call(call);
        ASSERT_TRUE(result && result->Count() == 1);
        const auto* copy = ObjectCast<TPoint>(result->At(0));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, h.Object<TPoint>("A"));
        EXPECT_EQ(GetStyle(h.rt->defaultStyles, *copy, 2, 1)->colour, 255u);
        EXPECT_FALSE(copy->Slot(1).flag);
        ExpectValues(h.Values("A"), {Pt(1, 2, 3)});
    }
}

TEST(Transformations, Otoc) {
    const TCallCase cases[] = {
        {"a point by a right angle", Scene, "otoc(bod(1, 0, 5), pi / 2)", {Pt(0, 1, 5)}, {}},
        {"a line", Scene, "otoc(s, pi)", {Ln({0, 0, 0}, {-2, 0, 0}, 0)}, {}},
        {"every pair", Scene, "otoc(bod(1, 0, 0), m(0, pi))", {Pt(1, 0, 0), Pt(-1, 0, 0)}, {}},
        // A frontal conic would leave its plane; planes and numbers are not turned.
        {"a frontal conic", Scene, "otoc(f, 1)", {}, {25}},
        {"a plane and a number", Scene, "otoc(m(rovina(0, 0, 1, 0), 3), 1)", {}, {25}},
    };
    RunCallCases(cases);
}

// A horizontal conic turns by +α as its points do.
TEST(Transformations, OtocOfAHorizontalConic) {
    THarness h;
    h.Run("hlavni() {\nk = kruz(rovina(0, 0, 1, -1), bod(2, 0, 1), 1);\nk2 = otoc(k, pi / 2);\n"
          "x = lezi(k2, m(bod(0, 3, 1), bod(0, 1, 1), bod(-1, 2, 1), bod(3, 0, 1)));\n}");
    ASSERT_TRUE(h.Errors().empty());
    ExpectValues(h.Values("x"), {Num(-1), Num(-1), Num(-1), Num(0)});
}

TEST(Transformations, Soums) {
    const TCallCase cases[] = {
        {"a point through the origin", Scene, "soums(bod(1, 2, 3), bod(0, 0, 0))", {Pt(-1, -2, -3)}, {}},
        {"a segment", Scene, "soums(s, bod(1, 1, 1))", {Ln({2, 2, 2}, {0, 2, 2}, 0)}, {}},
        {"the centre itself", Scene, "soums(A, A)", {Pt(1, 2, 3)}, {}},
        {"a plane", Scene, "soums(rovina(0, 0, 1, 0), A)", {}, {25}},
    };
    RunCallCases(cases);
}

TEST(Transformations, Soumo) {
    const TCallCase cases[] = {
        {"a point of the axis stays", Scene, "soumo(bod(5, 0, 0), o)", {Pt(5, 0, 0)}, {}},
        {"a point across the x-axis", Scene, "soumo(A, o)", {Pt(1, -2, -3)}, {}},
        {"a slanted axis", Scene, "soumo(bod(2, 0, 0), primka(bod(0, 0, 0), bod(1, 1, 0)))", {Pt(0, 2, 0)}, {}},
        {"a line point by point", Scene, "soumo(usecka(bod(0, 1, 0), bod(3, 0, 4)), o)",
         {Ln({0, -1, 0}, {3, 0, -4}, 0)}, {}},
        {"a plane", Scene, "soumo(rovina(0, 0, 1, 0), o)", {}, {25}},
    };
    RunCallCases(cases);
}

// An axis too short to carry the plane across it gives no foot and no point.
TEST(Transformations, SoumoOfAShortAxisGivesNoPoint) {
    THarness h;
    h.Run("hlavni() {\nA = bod(1, 1, 0);\n}");
    TLine& axis = Make<TLine>(MakeVariable(*h.rt, "t"));
    axis.p2 = {0.000001L, 0, 0};
    EXPECT_FALSE(h.Call("soumo(A, t)"));
    EXPECT_EQ(h.Errors(), std::vector<std::string>{h.Message(25, {"soumo", "A, t"})});
}

}  // namespace
