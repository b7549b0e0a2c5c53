// Parallels, perpendiculars and tangents: "rovnobezka", "kolmice", "rovnobezna", "kolma"
// and "tecna", with their messages and the perpendicular's error box.
#include <gtest/gtest.h>

#include "builtins/BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

#define SCENE                                          \
    "A = bod(0, 0, 0);\n"                              \
    "B = bod(2, 0, 0);\n"                              \
    "C = bod(1, 1, 0);\n"                              \
    "p = primka(A, B);\n"                              \
    "q = primka(bod(0, 0, 1), bod(0, 2, 1));\n"        \
    "svisla = primka(A, bod(0, 0, 4));\n"              \
    "pi1 = rovina(0, 0, 1, 0);\n"                      \
    "ro = rovina(0, 0, 2, -4);\n"
constexpr const char* Scene = SCENE;

TEST(Constructions, Rovnobezka) {
    const TCallCase cases[] = {
        // U x n = (0, -2, 0): the line towards -y comes first.
        {"two parallels in a plane", Scene, "rovnobezka(pi1, p, 3)",
         {Ln({0, -3, 0}, {2, -3, 0}, 2), Ln({0, 3, 0}, {2, 3, 0}, 2)}, {}},
        {"distance 0 gives the line twice", Scene, "rovnobezka(pi1, p, 0)",
         {Ln({0, 0, 0}, {2, 0, 0}, 2), Ln({0, 0, 0}, {2, 0, 0}, 2)}, {}},
        {"the line need not lie in the plane", Scene, "rovnobezka(pi1, q, 1)",
         {Ln({1, 0, 1}, {1, 2, 1}, 2), Ln({-1, 0, 1}, {-1, 2, 1}, 2)}, {}},
        {"a line along the normal has no side", Scene, "rovnobezka(pi1, svisla, 1)", {}, {25}},
        {"through a point", Scene, "rovnobezka(p, C)", {Ln({1, 1, 0}, {3, 1, 0}, 2)}, {}},
        {"through a point, a segment gives a full line", SCENE "s = usecka(A, B);", "rovnobezka(s, C)",
         {Ln({1, 1, 0}, {3, 1, 0}, 2)}, {}},
        {"a point first", Scene, "rovnobezka(C, p)", {}, {25}},
    };
    RunCallCases(cases);
}

TEST(Constructions, Kolmice) {
    const TCallCase cases[] = {
        // The defining points are those of the planes' intersection, not C.
        {"in a plane", Scene, "kolmice(pi1, p, C)", {Ln({1, 0, 0}, {1, -2, 0}, 2)}, {}},
        {"a line off the plane", Scene, "kolmice(pi1, q, C)", {}, {38, 25}},
        {"a point off the plane", Scene, "kolmice(pi1, p, bod(1, 1, 1))", {}, {38, 25}},
        {"from a point to a line", Scene, "kolmice(p, C)", {Ln({1, 1, 0}, {1, 0, 0}, 2)}, {}},
        {"from a point on the line", Scene, "kolmice(p, bod(5, 0, 0))", {}, {37, 25}},
        {"one message per pair", Scene, "kolmice(p, m(A, C, B))", {Ln({1, 1, 0}, {1, 0, 0}, 2)}, {37, 37}},
        {"the normal of a plane", Scene, "kolmice(ro, C)", {Ln({1, 1, 0}, {1, 1, 2}, 2)}, {}},
        {"a point first", Scene, "kolmice(C, p)", {}, {25}},
    };
    RunCallCases(cases);
}

// A line too short to carry a plane across it gives no perpendicular: the error box
// (OK and Cancel) and no line. Cancel ends the run without the failure message.
TEST(Constructions, KolmiceErrorBox) {
    struct Case {
        const char* name;
        TVec3 p2;
        const char* call;
        TBoxAnswer answer;
    };
    const Case cases[] = {
        {"in a plane", {0.000000001L, 0, 0}, "kolmice(pi1, t, C)", TBoxAnswer::Ok},
        {"to a line", {0.000001L, 0, 0}, "kolmice(t, C)", TBoxAnswer::Ok},
        {"cancelled", {0.000001L, 0, 0}, "kolmice(t, m(C, C))", TBoxAnswer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THarness h;
        h.Run(std::string("hlavni() {\n") + Scene + "}");
        TLine& t = Make<TLine>(MakeVariable(*h.rt, "t"));
        t.p2 = c.p2;
        // The test host answers the error box with this value.
        h.host.answer = c.answer;
        TQVSRef result = h.Call(c.call);
        EXPECT_FALSE(result);
        EXPECT_EQ(h.host.boxes, std::vector<std::string>{"Kolmice: chyba."});
        if (c.answer == TBoxAnswer::Ok) {
            // substr(8, size - 9) drops "kolmice(" and the closing parenthesis, so "kolmice(t, C)"
            // leaves "t, C".
            EXPECT_EQ(h.Errors(), std::vector<std::string>{h.Message(25, {"kolmice", std::string(c.call).substr(8, std::string(c.call).size() - 9)})});
        } else {
            EXPECT_TRUE(h.Errors().empty());
            EXPECT_TRUE(h.rt->run.error);
            EXPECT_TRUE(h.rt->run.suppressMessages);
        }
    }
}

TEST(Constructions, ParallelAndPerpendicularPlanes) {
    const TCallCase cases[] = {
        {"rovnobezna keeps the normal", Scene, "rovnobezna(ro, bod(1, 1, 5))", {Pl(0, 0, 2, -10)}, {}},
        {"rovnobezna through a point of the plane", Scene, "rovnobezna(ro, bod(7, 7, 2))", {Pl(0, 0, 2, -4)}, {}},
        {"kolma", Scene, "kolma(p, C)", {Pl(2, 0, 0, -2)}, {}},
        {"kolma of every pair", Scene, "kolma(m(p, q), C)", {Pl(2, 0, 0, -2), Pl(0, 2, 0, -2)}, {}},
        {"rovnobezna of a line", Scene, "rovnobezna(p, C)", {}, {25}},
        {"kolma of a plane", Scene, "kolma(ro, C)", {}, {25}},
    };
    RunCallCases(cases);
}

// k is the circle of radius 5 about the origin in z = 0, and f is the same circle about (0, 2, 0)
// in the plane y = 2.
#define CONICS                                                \
    "k = kruz(rovina(0, 0, 1, 0), bod(0, 0, 0), 5);\n"        \
    "f = kruz(rovina(0, 1, 0, -2), bod(0, 2, 0), 5);\n"
constexpr const char* Conics = CONICS;

TEST(Constructions, Tecna) {
    const TCallCase cases[] = {
        // Along (1, slope) in the conic's coordinates: -x/y of the circle.
        {"horizontal conic", Conics, "tecna(k, bod(3, 4, 0))", {Ln({3, 4, 0}, {4, 3.25L, 0}, 2)}, {}},
        {"vertical tangent", Conics, "tecna(k, bod(5, 0, 0))", {Ln({5, 0, 0}, {5, 1, 0}, 2)}, {}},
        {"frontal conic", Conics, "tecna(f, bod(3, 2, 4))", {Ln({3, 2, 4}, {4, 2, 3.25L}, 2)}, {}},
        {"vertical tangent in the elevation", Conics, "tecna(f, bod(-5, 2, 0))", {Ln({-5, 2, 0}, {-5, 2, 1}, 2)}, {}},
        {"a point off the conic", Conics, "tecna(k, bod(1, 1, 0))", {}, {40, 25}},
        {"the message stays per pair", Conics, "tecna(k, m(bod(1, 1, 0), bod(5, 0, 0)))",
         {Ln({5, 0, 0}, {5, 1, 0}, 2)}, {40}},
        {"a circle of a general plane is no conic section", "c = kruz(rovina(1, 1, 1, 0), bod(0, 0, 0), 5);",
         "tecna(c, bod(0, 0, 0))", {}, {25}},
    };
    RunCallCases(cases);
}

}  // namespace
