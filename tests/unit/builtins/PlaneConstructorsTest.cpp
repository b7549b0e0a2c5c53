// "rovina": coefficients, intercepts, three points, a line and a point, two lines.
#include <gtest/gtest.h>

#include "BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

// A, B, D on the x-axis, C on the y-axis; p is the x-axis, q the y-axis, q2 parallel to p,
// q3 skew to p.
constexpr const char* Scene =
    "A = bod(0, 0, 0);\n"
    "B = bod(1, 0, 0);\n"
    "C = bod(0, 1, 0);\n"
    "D = bod(2, 0, 0);\n"
    "p = primka(A, B);\n"
    "q = primka(A, C);\n"
    "q2 = primka(bod(0, 1, 0), bod(1, 1, 0));\n"
    "q3 = primka(bod(0, 0, 1), bod(0, 1, 1));";

// Intercepts give x/a + y/b + z/c = 1 scaled to whole coefficients: rovina(1, 2, 3) becomes 6x +
// 3y + 2z − 6 = 0. nek drops its term, so rovina(3, nek, 2) gives x/3 + z/2 = 1, that is 2x + 3z −
// 6 = 0. A normal component of 1e-9 counts as zero.
TEST(Rovina, Forms) {
    const TCallCase cases[] = {
        {"coefficients", Scene, "rovina(1, 2, 3, 4)", {Pl(1, 2, 3, 4)}, {}},
        {"coefficients with a normal ~0", Scene, "rovina(0, 0, 0.000000001, 4)", {}, {57}},
        {"intercepts 3, nek, 2", Scene, "rovina(3, nek, 2)", {Pl(2, 0, 3, -6)}, {}},
        {"intercepts 1, 2, 3", Scene, "rovina(1, 2, 3)", {Pl(6, 3, 2, -6)}, {}},
        {"intercepts nek, nek, 2", Scene, "rovina(nek, nek, 2)", {Pl(0, 0, 1, -2)}, {}},
        {"intercept p ~0", Scene, "rovina(0, 2, 3)", {Pl(1, 0, 0, 0)}, {}},
        {"intercept q ~0", Scene, "rovina(1, 0, 3)", {}, {57}},
        {"intercept r ~0", Scene, "rovina(1, 2, 0.000000001)", {}, {57}},
        {"parallel to every axis", Scene, "rovina(nek, nek, nek)", {}, {57}},
        {"three points", Scene, "rovina(A, B, C)", {Pl(0, 0, 1, 0)}, {}},
        {"three collinear points", Scene, "rovina(A, B, D)", {}, {54, 57}},
        {"two equal points", Scene, "rovina(A, A, C)", {}, {54, 57}},
        {"line and point", Scene, "rovina(p, C)", {Pl(0, 0, 1, 0)}, {}},
        {"point on the line", Scene, "rovina(p, D)", {}, {55, 57}},
        {"crossing lines", Scene, "rovina(p, q)", {Pl(0, 0, 1, 0)}, {}},
        {"distinct parallel lines", Scene, "rovina(p, q2)", {Pl(0, 0, -1, 0)}, {}},
        {"the same line twice", Scene, "rovina(p, p)", {}, {56, 57}},
        {"skew lines: through p, parallel to q3", Scene, "rovina(p, q3)", {Pl(0, 0, 1, 0)}, {}},
        {"every combination", Scene, "rovina(p, m(C, D, q))", {Pl(0, 0, 1, 0), Pl(0, 0, 1, 0)}, {55}},
        {"numbers of two forms", Scene, "rovina(1, 2)", {}, {57}},
    };
    // 57 closes a case only when nothing was made. In the combination case, C and q each give z =
    // 0, while D lies on p and adds only 55.
    RunCallCases(cases);
}

}  // namespace
