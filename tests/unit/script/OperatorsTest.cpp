// Operate on hand-built value lists: every operator row, element order, assignment, ":=",
// indexing, members of conics, and the faults and messages on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "script/Faults.h"
#include "script/Operators.h"

using namespace qv;
using namespace qv::test;

namespace {

// One real in a short, stable form: six significant digits, no negative zero.
std::string Num(Real x) {
    // Values within 1e-12 of zero print as 0. This turns -0 and leftovers such as sqrt-based
    // rounding error into "0", which the tables can spell out.
    if (fabsl(x) < 1e-12L) x = 0;
    char buffer[64];
    // %.6Lg takes a long double with six significant digits and no trailing zeros. So 0.75 prints
    // "0.75", 2.5 prints "2.5" and 1.000000001 prints "1". Expected strings built with Num
    // therefore compare equal to results within that precision.
    std::snprintf(buffer, sizeof buffer, "%.6Lg", x);
    return buffer;
}

// Components are separated by single spaces, so {1, 2, 3} prints as "1 2 3".
std::string Vec(TVec3 v) { return Num(v.x) + " " + Num(v.y) + " " + Num(v.z); }

// An object as one line of text, so that a table row can say what it expects.
std::string Describe(const TQVObject* o) {
    // The casts are tried in order and the first one that succeeds decides the text. The leading
    // word of each text is a fixed tag that the table rows spell out as it stands.
    if (auto* n = ObjectCast<TQVNumber>(o)) return "cislo " + Num(n->value);
    if (auto* t = ObjectCast<TQVText>(o)) return "text '" + t->text + "'";
    if (auto* v = ObjectCast<TQVVector>(o)) return "vektor " + Vec(v->components);
    if (auto* p = ObjectCast<TPoint>(o)) return "bod " + Vec(p->position);
    // The line kind is printed as its integer value. The rows show Segment as k0, HalfLine as k1
    // and Full as k2.
    if (auto* l = ObjectCast<TLine>(o))
        return "primka " + Vec(l->p1) + " / " + Vec(l->p2) + " k" + std::to_string(int(l->lineKind));
    if (auto* r = ObjectCast<TPlane>(o))
        return "rovina " + Num(r->coef.a) + " " + Num(r->coef.b) + " " + Num(r->coef.c) + " " +
               Num(r->coef.d);
    // The six coefficients print in the order a11 a12 a13 a22 a23 a33, followed by " in " and the
    // a b c d of the conic's plane.
    if (auto* k = ObjectCast<TQVConicSection>(o)) {
        const TConicCoef& q = k->coef;
        return "kuzelosecka " + Num(q.a11) + " " + Num(q.a12) + " " + Num(q.a13) + " " + Num(q.a22) + " " +
               Num(q.a23) + " " + Num(q.a33) + " in " + Num(k->plane.a) + " " + Num(k->plane.b) + " " +
               Num(k->plane.c) + " " + Num(k->plane.d);
    }
    // Any other kind falls back to KindName, which is where the "nic" rows of the members table
    // come from.
    return std::string(KindName(o));
}

// The whole list, elements separated by " | "; "none" for no list.
std::string Describe(const TQVSRef& list) {
    // A null ref, as returned by a failed operation, prints "none". An empty list prints the empty
    // string, because the loop never adds anything.
    if (!list) return "none";
    std::string s;
    // The separator is added only once something is already in s, so a single element prints with
    // no " | ".
    for (const TQVObject* o : *list) s += (s.empty() ? "" : " | ") + Describe(o);
    return s;
}

// One operand of a table row: a function that appends it to a list.
using Maker = std::function<void(TQVS&)>;

// Each maker captures its arguments by value, so a row can build its operands long after N, T, V
// and the others have returned. Make appends a new object to the list and hands back a reference
// through which the maker fills it.
Maker N(Real v) { return [v](TQVS& l) { Make<TQVNumber>(l).value = v; }; }
Maker T(std::string s) { return [s](TQVS& l) { Make<TQVText>(l).text = s; }; }
Maker V(Real x, Real y, Real z) { return [=](TQVS& l) { Make<TQVVector>(l).components = {x, y, z}; }; }
Maker P(Real x, Real y, Real z) { return [=](TQVS& l) { Make<TPoint>(l).position = {x, y, z}; }; }
// The kind defaults to Full, which Describe prints as k2.
Maker L(TVec3 a, TVec3 b, TLineKind kind = TLineKind::Full) {
    return [=](TQVS& l) {
        TLine& line = Make<TLine>(l);
        line.p1 = a;
        line.p2 = b;
        line.lineKind = kind;
    };
}
// The rows read a b c d as ax + by + cz + d = 0. For example, the plan trace of R(1, 1, 1, -1)
// runs through (0, 1, 0) and (1, 0, 0).
Maker R(Real a, Real b, Real c, Real d) { return [=](TQVS& l) { Make<TPlane>(l).coef = {a, b, c, d}; }; }
// Builds a circle from its plane, its centre and its radius. Describe has no branch of its own for
// TCircle, so the rows only inspect circles through Member.
Maker K(TPlaneCoef plane, TVec3 centre, Real r) {
    return [=](TQVS& l) {
        TCircle& k = Make<TCircle>(l);
        k.plane = plane;
        k.centre = centre;
        k.radius = r;
    };
}
// The six coefficients are stored as given, with no scaling. The "ellipse written negated" and
// "doubled equation" rows depend on this to show how the members treat a scaled equation.
Maker Q(TConicCoef q, TPlaneCoef plane) {
    return [=](TQVS& l) {
        TQVConicSection& k = Make<TQVConicSection>(l);
        k.coef = q;
        k.plane = plane;
    };
}

// Combines the gtest base with RuntimeFixture, which supplies rt and program. The English message
// catalogue is loaded up front so that Msg formats expected lines with the same texts the runtime
// records.
struct OperateFixture : ::testing::Test, RuntimeFixture {
    OperateFixture() { program.messages.Load(std::string(QV_SOURCE_DIR) + "/lang/en.cns"); }

    // Makers run in argument order, so element i of the list is item i of the initializer list.
    TQVSRef Temp(std::initializer_list<Maker> items) {
        TQVSRef list = MakeTemporary(rt);
        for (const Maker& m : items) m(*list);
        return list;
    }
    // Unlike Temp, this returns the list by reference. The tests then pass &var as a named,
    // non-temporary left operand.
    TQVS& Var(const std::string& name, std::initializer_list<Maker> items) {
        TQVS& list = MakeVariable(rt, name);
        for (const Maker& m : items) m(list);
        return list;
    }
    // Both operands are made as temporaries. l and r are dropped when Op returns, and only the
    // result ref is handed back to the test.
    TQVSRef Op(std::initializer_list<Maker> left, TToken op, std::initializer_list<Maker> right) {
        TQVSRef l = Temp(left), r = Temp(right);
        return Operate(rt, l.Get(), op, r.Get());
    }
    // The error line that message [n] with [args] makes at line [line].
    std::string Msg(int n, std::initializer_list<TMessageArg> args = {}, int line = 0) {
        return std::to_string(line) + ": " + program.messages.Format(static_cast<TMsg>(n), args);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        // Errors are kept in the order they were recorded. The tests compare whole sequences, so
        // the order of messages matters as well as their number.
        for (const TErrorLine& e : rt.ErrorList()) lines.push_back(e.Display());
        return lines;
    }
};

// A table row is a name for SCOPED_TRACE, the operand makers on each side, and the operator
// between them.
struct Row {
    const char* name;
    std::vector<Maker> left;
    TToken op;
    std::vector<Maker> right;
    const char* expected;  // Describe of the result; "none" when message 6 is expected
};

// Runs each row in a list of its own and checks the result and the messages.
void RunRows(OperateFixture& f, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The error list is cleared before each row, so a row is judged only by the messages its
        // own operation raised.
        f.rt.ClearErrorList();
        // Each row gets fresh operand lists, so no object is shared between rows.
        TQVSRef l = MakeTemporary(f.rt), r = MakeTemporary(f.rt);
        for (const Maker& m : row.left) m(*l);
        for (const Maker& m : row.right) m(*r);
        // Operate gives a null ref when no element pair fits the operator. It gives a list when at
        // least one pair does.
        TQVSRef result = Operate(f.rt, l.Get(), row.op, r.Get());
        EXPECT_EQ(Describe(result), row.expected);
        // A "none" row must leave exactly one message 6, naming the operator through
        // TokenDisplayName. Every other row must leave no message at all, including rows where
        // only some pairs fit.
        if (std::string(row.expected) == "none")
            EXPECT_EQ(f.Errors(),
                      std::vector<std::string>{f.Msg(6, {std::string(TokenDisplayName(row.op))})});
        else
            EXPECT_TRUE(f.Errors().empty());
    }
}

using OperateNumbers = OperateFixture;
using OperateObjects = OperateFixture;
using OperateMembers = OperateFixture;
using OperateConics = OperateFixture;
using OperateFaults = OperateFixture;
using OperateIndex = OperateFixture;
using OperateUnary = OperateFixture;
using OperateAssign = OperateFixture;
using OperateAssignValues = OperateFixture;

// Comparisons give -1 for true and 0 for false, and And, Or and Not test for an exact nonzero.
// Less and Greater compare exactly, while <=, >=, = and <> accept a difference of 1e-9 and reject
// 1e-7. Remainder truncates both operands and takes the dividend's sign: -7 % 3 gives -1 and 7.9 %
// 3.9 is 7 % 3, which gives 1. Range truncates both ends and includes them. The smallest 64-bit
// integer % -1 is expected to give 0 rather than fail.
TEST_F(OperateNumbers, Table) {
    using enum TToken;
    RunRows(*this, {
        {"plus", {N(7)}, Plus, {N(3)}, "cislo 10"},
        {"minus keeps the order", {N(7)}, Minus, {N(3)}, "cislo 4"},
        {"times", {N(7)}, Times, {N(3)}, "cislo 21"},
        {"divide keeps the order", {N(3)}, Divide, {N(4)}, "cislo 0.75"},
        {"remainder", {N(7)}, Remainder, {N(3)}, "cislo 1"},
        {"remainder has the dividend's sign", {N(-7)}, Remainder, {N(3)}, "cislo -1"},
        {"remainder of a negative divisor", {N(7)}, Remainder, {N(-3)}, "cislo 1"},
        {"remainder truncates both", {N(7.9L)}, Remainder, {N(3.9L)}, "cislo 1"},
        {"remainder the other way", {N(3)}, Remainder, {N(7)}, "cislo 3"},
        {"smallest integer remainder -1", {N(-9223372036854775808.0L)}, Remainder, {N(-1)}, "cislo 0"},
        {"power", {N(2)}, Power, {N(3)}, "cislo 8"},
        {"power the other way", {N(3)}, Power, {N(2)}, "cislo 9"},
        {"negative base, integral exponent", {N(-2)}, Power, {N(3)}, "cislo -8"},
        {"negative exponent", {N(2)}, Power, {N(-2)}, "cislo 0.25"},
        {"zero exponent", {N(-8)}, Power, {N(0)}, "cislo 1"},
        {"zero base", {N(0)}, Power, {N(2.5L)}, "cislo 0"},
        {"fractional exponent", {N(8)}, Power, {N(1.0L / 3)}, "cislo 2"},
        {"less", {N(1)}, Less, {N(2)}, "cislo -1"},
        {"less, reversed", {N(2)}, Less, {N(1)}, "cislo 0"},
        {"less is exact", {N(1)}, Less, {N(1.000000001L)}, "cislo -1"},
        {"greater", {N(2)}, Greater, {N(1)}, "cislo -1"},
        {"greater is exact", {N(1)}, Greater, {N(0.999999999L)}, "cislo -1"},
        {"greater, equal", {N(1)}, Greater, {N(1)}, "cislo 0"},
        {"less-equal within Eq", {N(1)}, LessEqual, {N(0.999999999L)}, "cislo -1"},
        {"less-equal beyond Eq", {N(1)}, LessEqual, {N(0.9999999L)}, "cislo 0"},
        {"less-equal below", {N(1)}, LessEqual, {N(5)}, "cislo -1"},
        {"greater-equal within Eq", {N(0.999999999L)}, GreaterEqual, {N(1)}, "cislo -1"},
        {"greater-equal beyond Eq", {N(0.9999999L)}, GreaterEqual, {N(1)}, "cislo 0"},
        {"greater-equal above", {N(5)}, GreaterEqual, {N(1)}, "cislo -1"},
        {"equal within Eq", {N(1)}, Equal, {N(1.000000001L)}, "cislo -1"},
        {"equal beyond Eq", {N(1)}, Equal, {N(1.0000001L)}, "cislo 0"},
        {"not equal within Eq", {N(1)}, NotEqual, {N(1.000000001L)}, "cislo 0"},
        {"not equal beyond Eq", {N(1)}, NotEqual, {N(1.0000001L)}, "cislo -1"},
        {"and", {N(0.5L)}, And, {N(-2)}, "cislo -1"},
        {"and of a tiny value is exact", {N(1e-20L)}, And, {N(1)}, "cislo -1"},
        {"and with zero", {N(1)}, And, {N(0)}, "cislo 0"},
        {"or", {N(0)}, Or, {N(-3)}, "cislo -1"},
        {"or of zeros", {N(0)}, Or, {N(0)}, "cislo 0"},
        {"range", {N(2)}, Range, {N(5)}, "cislo 2 | cislo 3 | cislo 4 | cislo 5"},
        {"range truncates", {N(-2.5L)}, Range, {N(0.9L)}, "cislo -2 | cislo -1 | cislo 0"},
        {"range of one", {N(4)}, Range, {N(4.5L)}, "cislo 4"},
        {"descending range is empty", {N(5)}, Range, {N(2)}, "none"},
        {"cross of numbers fits no row", {N(5)}, Cross, {N(2)}, "none"},
    });
}

// 1e-17 is far tighter than Num's six digits, so this checks that x ^ 0.5 matches sqrtl to
// long-double precision.
TEST_F(OperateNumbers, SquareRootThroughPower) {
    TQVSRef r = Op({N(2)}, TToken::Power, {N(0.5L)});
    ASSERT_TRUE(r);
    EXPECT_NEAR(double(ObjectCast<TQVNumber>(r->At(0))->value - sqrtl(2)), 0.0, 1e-17);
}

// The left element is the outer loop: 1+10, 1+20, 2+10, 2+20. For Range, each pair's run is
// appended in turn: 1..2, 1..3, 2..2, 2..3.
TEST_F(OperateNumbers, LeftElementIsTheOuterLoop) {
    EXPECT_EQ(Describe(Op({N(1), N(2)}, TToken::Plus, {N(10), N(20)})),
              "cislo 11 | cislo 21 | cislo 12 | cislo 22");
    EXPECT_EQ(Describe(Op({N(1), N(2)}, TToken::Range, {N(2), N(3)})),
              "cislo 1 | cislo 2 | cislo 1 | cislo 2 | cislo 3 | cislo 2 | cislo 2 | cislo 3");
}

// 0..999999 has exactly 1,000,000 elements and is accepted. 0..1000000 would have 1,000,001, so it
// is refused with message 10 followed by message 6 for "..".
TEST_F(OperateNumbers, RangeLimit) {
    TQVSRef full = Op({N(0)}, TToken::Range, {N(999999)});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Count(), 1000000);
    EXPECT_EQ(ObjectCast<TQVNumber>(full->At(999999))->value, 999999);
    // Drops the million-element result before the refused cases, so the object count checked below
    // covers only what those cases leave.
    full.Reset();
    EXPECT_TRUE(Errors().empty());

    EXPECT_FALSE(Op({N(0)}, TToken::Range, {N(1000000)}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{Msg(10), Msg(6, {".."})}));
    // The difference of the ends would overflow a signed 64-bit integer.
    rt.ClearErrorList();
    // Each end, ±9e18, fits a signed 64-bit integer, but their difference of 1.8e19 does not. This
    // case is expected to report messages, not to throw. Compare "range to a huge value" in
    // ArithmeticFaults, where 1e19 as an end throws.
    EXPECT_FALSE(Op({N(-9e18L)}, TToken::Range, {N(9e18L)}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{Msg(10), Msg(6, {".."})}));
    // The refused ranges leave no object alive.
    EXPECT_EQ(rt.Objects().Count(), 0);
}

// Moving a line by a point or a vector shifts both of its ends and keeps its kind. A number times
// or divided by a vector or point scales every component. Vector * vector is the dot product: 4 +
// 10 + 18 = 32. Text # n picks the n-th character, counted from 1 in characters, so "č" counts as
// one. Positions 0, past the end and 1e30 give ''. In "pairs that fit are kept", 3 × 2 pairs are
// tried; only "a"+"b" and P+V fit, giving two elements and no message.
TEST_F(OperateObjects, Table) {
    using enum TToken;
    const TLineKind half = TLineKind::HalfLine, seg = TLineKind::Segment;
    RunRows(*this, {
        {"point + point", {P(1, 2, 3)}, Plus, {P(10, 20, 30)}, "bod 11 22 33"},
        {"point - point", {P(1, 2, 3)}, Minus, {P(10, 20, 30)}, "bod -9 -18 -27"},
        {"point + vector", {P(1, 2, 3)}, Plus, {V(1, 1, 1)}, "bod 2 3 4"},
        {"point - vector", {P(1, 2, 3)}, Minus, {V(1, 1, 1)}, "bod 0 1 2"},
        {"vector + point", {V(1, 1, 1)}, Plus, {P(1, 2, 3)}, "bod 2 3 4"},
        {"vector - point", {V(1, 1, 1)}, Minus, {P(1, 2, 3)}, "bod 0 -1 -2"},
        {"line + point keeps the kind", {L({0, 0, 0}, {1, 0, 0}, half)}, Plus, {P(1, 2, 3)},
         "primka 1 2 3 / 2 2 3 k1"},
        {"line - point", {L({0, 0, 0}, {1, 0, 0}, seg)}, Minus, {P(1, 2, 3)}, "primka -1 -2 -3 / 0 -2 -3 k0"},
        {"line + vector", {L({0, 0, 0}, {1, 0, 0})}, Plus, {V(0, 0, 5)}, "primka 0 0 5 / 1 0 5 k2"},
        {"line - vector", {L({0, 0, 0}, {1, 0, 0}, seg)}, Minus, {V(0, 0, 5)}, "primka 0 0 -5 / 1 0 -5 k0"},
        {"identical lines", {L({0, 0, 0}, {1, 1, 0})}, Equal, {L({3, 3, 0}, {-1, -1, 0})}, "cislo -1"},
        {"different lines", {L({0, 0, 0}, {1, 1, 0})}, Equal, {L({0, 0, 1}, {1, 1, 1})}, "cislo 0"},
        {"lines <>", {L({0, 0, 0}, {1, 1, 0})}, NotEqual, {L({0, 0, 1}, {1, 1, 1})}, "cislo -1"},
        {"points equal within Eq", {P(1, 2, 3)}, Equal, {P(1, 2, 3.000000001L)}, "cislo -1"},
        {"points differ beyond Eq", {P(1, 2, 3)}, Equal, {P(1, 2, 3.0000001L)}, "cislo 0"},
        {"points <>", {P(1, 2, 3)}, NotEqual, {P(1, 2, 3.0000001L)}, "cislo -1"},
        {"identical planes", {R(1, 2, 3, 4)}, Equal, {R(2, 4, 6, 8)}, "cislo -1"},
        {"planes <>", {R(1, 2, 3, 4)}, NotEqual, {R(1, 2, 3, 5)}, "cislo -1"},
        {"vectors ==", {V(1, 2, 3)}, Equal, {V(1, 2, 3)}, "cislo -1"},
        {"vectors <>", {V(1, 2, 3)}, NotEqual, {V(1, 2, 4)}, "cislo -1"},
        {"number * vector", {N(2)}, Times, {V(1, 2, 3)}, "vektor 2 4 6"},
        {"vector * number", {V(1, 2, 3)}, Times, {N(2)}, "vektor 2 4 6"},
        {"vector / number", {V(1, 2, 3)}, Divide, {N(2)}, "vektor 0.5 1 1.5"},
        {"number * point", {N(2)}, Times, {P(1, 2, 3)}, "bod 2 4 6"},
        {"point * number", {P(1, 2, 3)}, Times, {N(-1)}, "bod -1 -2 -3"},
        {"point / number", {P(1, 2, 3)}, Divide, {N(4)}, "bod 0.25 0.5 0.75"},
        {"vector # vector", {V(1, 0, 0)}, Cross, {V(0, 1, 0)}, "vektor 0 0 1"},
        {"vector # vector, reversed", {V(0, 1, 0)}, Cross, {V(1, 0, 0)}, "vektor 0 0 -1"},
        {"vector * vector", {V(1, 2, 3)}, Times, {V(4, 5, 6)}, "cislo 32"},
        {"vector + vector", {V(1, 2, 3)}, Plus, {V(4, 5, 6)}, "vektor 5 7 9"},
        {"vector - vector", {V(1, 2, 3)}, Minus, {V(4, 5, 6)}, "vektor -3 -3 -3"},
        {"text + text", {T("ab")}, Plus, {T("cd")}, "text 'abcd'"},
        {"text # number", {T("abc")}, Cross, {N(2)}, "text 'b'"},
        {"text # truncates", {T("abc")}, Cross, {N(3.9L)}, "text 'c'"},
        {"text # counts characters", {T("čaj")}, Cross, {N(2)}, "text 'a'"},
        {"text # of a wide character", {T("čaj")}, Cross, {N(1)}, "text 'č'"},
        {"text # before the text", {T("abc")}, Cross, {N(0)}, "text ''"},
        {"text # after the text", {T("abc")}, Cross, {N(4)}, "text ''"},
        {"text # of a huge position", {T("abc")}, Cross, {N(1e30L)}, "text ''"},
        {"texts ==", {T("abc")}, Equal, {T("abc")}, "cislo -1"},
        {"texts == is case-sensitive", {T("abc")}, Equal, {T("Abc")}, "cislo 0"},
        {"texts <>", {T("abc")}, NotEqual, {T("Abc")}, "cislo -1"},
        {"point * point fits no row", {P(1, 2, 3)}, Times, {P(1, 2, 3)}, "none"},
        {"text + point fits no row", {T("a")}, Plus, {P(1, 2, 3)}, "none"},
        {"plane + plane fits no row", {R(1, 0, 0, 0)}, Plus, {R(1, 0, 0, 0)}, "none"},
        {"number - point fits no row", {N(1)}, Minus, {P(1, 2, 3)}, "none"},
        {"pairs that fit are kept", {T("a"), P(1, 2, 3), N(1)}, Plus, {V(1, 0, 0), T("b")},
         "text 'ab' | bod 2 2 3"},
    });
}

// Text + number formats the number with FormatNumber under the current settings. After FmtLogL and
// FmtLogF are changed, the same 2.5 is expected as "2.50", so the formatting follows
// program.settings at the time of the call.
TEST_F(OperateObjects, TextFollowedByNumber) {
    TQVSRef r = Op({T("x=")}, TToken::Plus, {N(2.5L)});
    EXPECT_EQ(Describe(r), "text 'x=" + FormatNumber(10, 5, 2.5L) + "'");
    program.settings.Numbers.FmtLogL = 0;
    program.settings.Numbers.FmtLogF = 2;
    EXPECT_EQ(Describe(Op({T("x=")}, TToken::Plus, {N(2.5L)})), "text 'x=2.50'");
}

// A number after "." selects a view, truncated as in 2.9 → 2. View 1 zeroes z, 2 zeroes y and 3
// zeroes x; any other view gives a point back unchanged. A text selects a named member. An unknown
// name gives 0 on a point but nothing, with message 6, on a line. A vertical line in the plan
// collapses to a point. A plane's plan trace is its line in z = 0, and a horizontal plane has
// none.
TEST_F(OperateMembers, Table) {
    using enum TToken;
    const TLineKind half = TLineKind::HalfLine;
    RunRows(*this, {
        {"point in the plan", {P(1, 2, 3)}, Member, {N(1)}, "bod 1 2 0"},
        {"point in the elevation", {P(1, 2, 3)}, Member, {N(2)}, "bod 1 0 3"},
        {"point in the side view", {P(1, 2, 3)}, Member, {N(3)}, "bod 0 2 3"},
        {"point in another view", {P(1, 2, 3)}, Member, {N(4)}, "bod 1 2 3"},
        {"view is truncated", {P(1, 2, 3)}, Member, {N(2.9L)}, "bod 1 0 3"},
        {"vector in the elevation", {V(1, 2, 3)}, Member, {N(2)}, "vektor 1 0 3"},
        {"line in the elevation", {L({0, 1, 0}, {1, 5, 2}, half)}, Member, {N(2)}, "primka 0 0 0 / 1 0 2 k1"},
        {"vertical line in the plan is a point", {L({1, 2, 0}, {1, 2, 7})}, Member, {N(1)}, "bod 1 2 0"},
        {"plane trace in the plan", {R(1, 1, 1, -1)}, Member, {N(1)}, "primka 0 1 0 / 1 0 0 k2"},
        {"horizontal plane has no plan trace", {R(0, 0, 1, -2)}, Member, {N(1)}, "nic"},
        {"plane in another view", {R(1, 1, 1, -1)}, Member, {N(4)}, "nic"},
        {"point x", {P(1, 2, 3)}, Member, {T("x")}, "cislo 1"},
        {"point y", {P(1, 2, 3)}, Member, {T("y")}, "cislo 2"},
        {"point z", {P(1, 2, 3)}, Member, {T("z")}, "cislo 3"},
        {"point, other name", {P(1, 2, 3)}, Member, {T("w")}, "cislo 0"},
        {"vector z", {V(1, 2, 3)}, Member, {T("z")}, "cislo 3"},
        {"line A", {L({1, 2, 3}, {4, 6, 8})}, Member, {T("A")}, "bod 1 2 3"},
        {"line B", {L({1, 2, 3}, {4, 6, 8})}, Member, {T("B")}, "bod 4 6 8"},
        {"line v", {L({1, 2, 3}, {4, 6, 8})}, Member, {T("v")}, "vektor 3 4 5"},
        {"line, other name", {L({1, 2, 3}, {4, 6, 8})}, Member, {T("x")}, "none"},
        {"plane a", {R(1, 2, 3, 4)}, Member, {T("a")}, "cislo 1"},
        {"plane b", {R(1, 2, 3, 4)}, Member, {T("b")}, "cislo 2"},
        {"plane c", {R(1, 2, 3, 4)}, Member, {T("c")}, "cislo 3"},
        {"plane d", {R(1, 2, 3, 4)}, Member, {T("d")}, "cislo 4"},
        {"plane v", {R(1, 2, 3, 4)}, Member, {T("v")}, "vektor 1 2 3"},
        {"circle S", {K({0, 0, 1, -3}, {1, 2, 3}, 2)}, Member, {T("S")}, "bod 1 2 3"},
        {"circle r", {K({0, 0, 1, -3}, {1, 2, 3}, 2)}, Member, {T("r")}, "cislo 2"},
        {"circle ro", {K({0, 0, 1, -3}, {1, 2, 3}, 2)}, Member, {T("ro")}, "rovina 0 0 1 -3"},
        {"circle in the side view", {K({0, 0, 1, -3}, {1, 2, 3}, 2)}, Member, {N(3)}, "none"},
        {"number has no members", {N(1)}, Member, {T("x")}, "none"},
        {"text has no views", {T("abc")}, Member, {N(1)}, "none"},
        {"point and a point", {P(1, 2, 3)}, Member, {P(1, 2, 3)}, "none"},
    });
}

// In the horizontal case, (x-1)² + (y-2)² - 4 times r² = 4 is 4x² - 8x + 4y² - 16y + 4. With the x
// and y terms halved, that gives a13 = -4, a23 = -8, a33 = 4, and the plane moves to z = 0. The
// frontal case does the same in (x, z): (x-1)² + (z-3)² - 4 times 4 gives -4, -12, 24.
TEST_F(OperateMembers, CircleViews) {
    using enum TToken;
    // A horizontal circle is itself in the plan; a circle in y = z is seen in the plan as an
    // ellipse whose major axis (the radius) lies along x and whose minor one is r / sqrt 2.
    const Real s2 = sqrtl(2);
    RunRows(*this, {
        {"horizontal circle in the plan", {K({0, 0, 1, -3}, {1, 2, 3}, 2)}, Member, {N(1)},
         "kuzelosecka 4 0 -4 4 -8 4 in 0 0 1 0"},
        {"frontal circle in the elevation", {K({0, 1, 0, -5}, {1, 5, 3}, 2)}, Member, {N(2)},
         "kuzelosecka 4 0 -4 4 -12 24 in 0 1 0 0"},
    });
    // The tilted circle lies in y - z = 0 with centre (1, 1, 1) and radius 2. In the plan, a = 2
    // and b = √2, so its focal distance is sqrt(4 - 2) = √2 and F lies at (1 + √2, 1, 0).
    TQVSRef tilted = Op({K({0, 1, -1, 0}, {1, 1, 1}, 2)}, Member, {N(1)});
    ASSERT_TRUE(tilted);
    // member reads from tilted, captured by reference, so it always asks the conic currently held
    // there.
    auto member = [&](const char* name) {
        TQVSRef n = MakeTemporary(rt);
        Make<TQVText>(*n).text = name;
        return Describe(Operate(rt, tilted.Get(), Member, n.Get()));
    };
    EXPECT_EQ(member("typ"), "text 'elipsa'");
    EXPECT_EQ(member("a"), "cislo 2");
    EXPECT_EQ(member("b"), "cislo " + Num(s2));
    EXPECT_EQ(member("S"), "bod 1 1 0");
    EXPECT_EQ(member("F"), "bod " + Num(1 + s2) + " 1 0");
    TQVSRef seen = Op({K({0, 1, -1, 0}, {1, 1, 1}, 2)}, Member, {N(2)});
    ASSERT_TRUE(seen);
    // Moving the elevation into tilted makes the next member calls read the elevation: the same b,
    // with the centre now seen at (1, 0, 1).
    tilted = std::move(seen);
    EXPECT_EQ(member("b"), "cislo " + Num(s2));
    EXPECT_EQ(member("S"), "bod 1 0 1");
}

// x^2/4 + y^2 = 1 turned by [turn] (radians) about the origin and then moved by (du, dv).
TConicCoef TurnedEllipse(Real turn, Real du = 0, Real dv = 0) {
    // x²/4 + y² - 1 in the order a11 a12 a13 a22 a23 a33. The rows show the centre landing at (du,
    // dv) and the major axis turned by +turn. For example, TurnedEllipse(0, 1, 2) is 0.25x² - 0.5x
    // + y² - 4y + 3.25, giving a13 = -0.25, a23 = -2, a33 = 3.25 and S = (1, 2).
    TConicCoef q{0.25L, 0, 0, 1, 0, -1};
    return ConicTranslate(ConicRotate(q, -turn), -du, -dv);
}

// One named member read on one conic. expected is a std::string so that rows can build it from
// Num.
struct MemberRow {
    const char* conic;
    TConicCoef q;
    TPlaneCoef plane;
    const char* member;
    std::string expected;
};

// e is sqrt(a² - b²) for an ellipse (√3 for a = 2, b = 1) and sqrt(a² + b²) for a hyperbola (√5).
// A and B end the major axis, C and D the minor one, and F and G are the foci. The unit circle has
// e = 0 and F = S. The rows expect u to be Undefined for the circle and for the 45° ellipse, where
// a11 = a22. Negating the equation changes neither a nor F.
TEST_F(OperateConics, Members) {
    const TPlaneCoef z0{0, 0, 1, 0}, z3{0, 0, 1, -3}, y2{0, 1, 0, -2};
    const TConicCoef circle{1, 0, 0, 1, 0, -1};
    const TConicCoef ellipse = TurnedEllipse(0, 1, 2);
    const TConicCoef turned = TurnedEllipse(Pi / 6);
    const TConicCoef diagonal = TurnedEllipse(Pi / 4);   // a11 = a22, a12 not 0
    const TConicCoef negated{-0.25L, 0, 0, -1, 0, 1};     // the same ellipse, equation * -1
    const TConicCoef hyperbola{0.25L, 0, 0, -1, 0, -1};   // x^2/4 - y^2 = 1
    const TConicCoef steep{-0.25L, 0, 0, 1, 0, -1};       // y^2 - x^2/4 = 1
    const TConicCoef lines{1, 0, 0, -1, 0, 0};            // x^2 - y^2 = 0
    const Real r3 = sqrtl(3), c30 = cosl(Pi / 6), s30 = sinl(Pi / 6), h = sqrtl(1.5L);
    const std::vector<MemberRow> rows = {
        {"unit circle", circle, z0, "typ", "text 'elipsa'"},
        {"unit circle", circle, z0, "a", "cislo 1"},
        {"unit circle", circle, z0, "b", "cislo 1"},
        {"unit circle", circle, z0, "e", "cislo 0"},
        {"unit circle", circle, z0, "S", "bod 0 0 0"},
        {"unit circle", circle, z0, "A", "bod 1 0 0"},
        {"unit circle", circle, z0, "B", "bod -1 0 0"},
        {"unit circle", circle, z0, "C", "bod 0 1 0"},
        {"unit circle", circle, z0, "D", "bod 0 -1 0"},
        {"unit circle", circle, z0, "F", "bod 0 0 0"},
        {"unit circle", circle, z0, "dd", "cislo 1"},
        {"unit circle", circle, z0, "DD", "cislo -1"},
        {"unit circle", circle, z0, "s", "cislo 2"},
        {"unit circle", circle, z0, "u", "cislo " + Num(Undefined)},
        {"unit circle", circle, z0, "ro", "rovina 0 0 1 0"},
        {"unit circle", circle, z0, "a33", "cislo -1"},
        {"unit circle", circle, z0, "h", "primka 0 0 0 / 1 0 0 k2"},
        {"unit circle", circle, z0, "v", "primka 0 0 0 / 0 1 0 k2"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "a11", "cislo 0.25"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "a13", "cislo -0.25"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "a23", "cislo -2"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "a33", "cislo 3.25"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "S", "bod 1 2 3"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "a", "cislo 2"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "b", "cislo 1"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "e", "cislo " + Num(r3)},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "A", "bod 3 2 3"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "B", "bod -1 2 3"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "C", "bod 1 3 3"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "D", "bod 1 1 3"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "F", "bod " + Num(1 + r3) + " 2 3"},
        {"ellipse at (1, 2) in z = 3", ellipse, z3, "G", "bod " + Num(1 - r3) + " 2 3"},
        {"frontal ellipse", ellipse, y2, "S", "bod 1 2 2"},
        {"frontal ellipse", ellipse, y2, "A", "bod 3 2 2"},
        {"ellipse turned by 30 degrees", turned, z0, "F",
         "bod " + Num(r3 * c30) + " " + Num(r3 * s30) + " 0"},
        {"ellipse turned by 30 degrees", turned, z0, "A", "bod " + Num(2 * c30) + " " + Num(2 * s30) + " 0"},
        {"ellipse turned by 30 degrees", turned, z0, "C", "bod " + Num(-s30) + " " + Num(c30) + " 0"},
        {"ellipse turned by 30 degrees", turned, z0, "a", "cislo 2"},
        {"ellipse turned by 45 degrees", diagonal, z0, "u", "cislo " + Num(Undefined)},
        {"ellipse turned by 45 degrees", diagonal, z0, "F", "bod " + Num(h) + " " + Num(h) + " 0"},
        {"ellipse turned by 45 degrees", diagonal, z0, "b", "cislo 1"},
        {"ellipse written negated", negated, z0, "a", "cislo 2"},
        {"ellipse written negated", negated, z0, "F", "bod " + Num(r3) + " 0 0"},
        {"hyperbola", hyperbola, z0, "typ", "text 'hyperbola'"},
        {"hyperbola", hyperbola, z0, "a", "cislo 2"},
        {"hyperbola", hyperbola, z0, "b", "cislo 1"},
        {"hyperbola", hyperbola, z0, "e", "cislo " + Num(sqrtl(5))},
        {"hyperbola", hyperbola, z0, "F", "bod " + Num(sqrtl(5)) + " 0 0"},
        {"hyperbola opening along y", steep, z0, "a", "cislo 1"},
        {"hyperbola opening along y", steep, z0, "F", "bod 0 " + Num(sqrtl(5)) + " 0"},
        {"hyperbola opening along y", steep, z0, "h", "primka 0 0 0 / 0 1 0 k2"},
        {"crossing lines", lines, z0, "typ", "text 'ruznobezky'"},
    };
    // Each row builds its own conic in a new temporary, so the members are read from fresh
    // objects.
    for (const MemberRow& row : rows) {
        SCOPED_TRACE(std::string(row.conic) + " ." + row.member);
        EXPECT_EQ(Describe(Op({Q(row.q, row.plane)}, TToken::Member, {T(row.member)})), row.expected);
    }
    EXPECT_TRUE(Errors().empty());
}

// With the halved y term, {1, 0, 0, 0, -0.5, 0} is x² - y = 0. The focus is at 1/4 and the
// directrix at -1/4, so p = 1/2. Doubling the equation keeps V and p. For y = 2x², the focus is at
// 1/8 and p = 1/4. S of a parabola is Undefined in both coordinates.
TEST_F(OperateConics, ParabolaMembers) {
    // v = u^2: focus (0, 1/4), vertex at the origin, directrix v = -1/4, p = 1/2.
    const TConicCoef plain{1, 0, 0, 0, -0.5L, 0};
    // The same parabola written twice as large.
    const TConicCoef doubled{2, 0, 0, 0, -1, 0};
    // v = 2u^2 (focus 1/8) and a parabola of the kernel with focus (1, 2) and the directrix
    // x + y = 0, whose axis is turned by 45 degrees and whose p is the distance 3/sqrt 2.
    const TConicCoef narrow{2, 0, 0, 0, -0.5L, 0};
    // For the focus (1, 2) and the directrix x + y = 0, the foot of the focus is (-0.5, 0.5). The
    // vertex is the midpoint, (0.25, 1.25), and p = |1 + 2| / √2.
    const TConicCoef built = *ParabolaFromFocus({1, 2, 0}, {0, 0, 0}, {1, -1, 0}, 0, 1);
    const TConicCoef parallel{1, 0, 0, 0, 0, -1};  // u^2 = 1
    // In the frontal plane y = 5, the conic's second coordinate becomes z. The plain parabola's
    // focus (0, 0.25) therefore appears as (0, 5, 0.25).
    const TPlaneCoef z0{0, 0, 1, 0}, y5{0, 1, 0, -5};
    const Real d = 3 / sqrtl(2);
    const std::vector<MemberRow> rows = {
        {"v = u^2", plain, z0, "typ", "text 'parabola'"},
        {"v = u^2", plain, z0, "F", "bod 0 0.25 0"},
        {"v = u^2", plain, z0, "V", "bod 0 0 0"},
        {"v = u^2", plain, z0, "d", "primka 0 -0.25 0 / 1 -0.25 0 k2"},
        {"v = u^2", plain, z0, "v", "primka 0 0 0 / 1 0 0 k2"},
        {"v = u^2", plain, z0, "o", "primka 0 0.25 0 / 0 -0.75 0 k2"},
        {"v = u^2", plain, z0, "p", "cislo 0.5"},
        {"v = u^2", plain, z0, "S", "bod " + Num(Undefined) + " " + Num(Undefined) + " 0"},
        {"v = u^2", plain, z0, "dd", "cislo 0"},
        {"frontal v = u^2", plain, y5, "F", "bod 0 5 0.25"},
        {"doubled equation", doubled, z0, "V", "bod 0 0 0"},
        {"doubled equation", doubled, z0, "p", "cislo 0.5"},
        {"v = 2u^2", narrow, z0, "F", "bod 0 0.125 0"},
        {"v = 2u^2", narrow, z0, "V", "bod 0 0 0"},
        {"v = 2u^2", narrow, z0, "p", "cislo 0.25"},
        {"focus and directrix", built, z0, "F", "bod 1 2 0"},
        {"focus and directrix", built, z0, "V", "bod 0.25 1.25 0"},
        {"focus and directrix", built, z0, "p", "cislo " + Num(d)},
        {"parallel lines", parallel, z0, "typ", "text 'rovnobezky'"},
        {"parallel lines", parallel, z0, "p", "cislo 0"},
    };
    for (const MemberRow& row : rows) {
        SCOPED_TRACE(std::string(row.conic) + " ." + row.member);
        EXPECT_EQ(Describe(Op({Q(row.q, row.plane)}, TToken::Member, {T(row.member)})), row.expected);
    }
    EXPECT_TRUE(Errors().empty());
}

// Members are kept apart by family: p of an ellipse and a of a parabola give nothing and raise
// message 6, just as an unknown name does.
TEST_F(OperateConics, MembersOfTheOtherFamilyGiveNothing) {
    using enum TToken;
    const TConicCoef circle{1, 0, 0, 1, 0, -1}, parabola{1, 0, 0, 0, -0.5L, 0};
    const TPlaneCoef z0{0, 0, 1, 0};
    RunRows(*this, {
        {"p of an ellipse", {Q(circle, z0)}, Member, {T("p")}, "none"},
        {"a of a parabola", {Q(parabola, z0)}, Member, {T("a")}, "none"},
        {"unknown member", {Q(circle, z0)}, Member, {T("x")}, "none"},
    });
}

// A conic whose plane is parallel to the view's projection plane keeps its coefficients and moves
// into that plane (z = 0 or y = 0). In the other view, no row fits.
TEST_F(OperateConics, Views) {
    using enum TToken;
    const TConicCoef q{1, 0, 0, 1, 0, -1};
    RunRows(*this, {
        {"horizontal conic in the plan", {Q(q, {0, 0, 1, -5})}, Member, {N(1)},
         "kuzelosecka 1 0 0 1 0 -1 in 0 0 1 0"},
        {"frontal conic in the elevation", {Q(q, {0, 1, 0, -5})}, Member, {N(2)},
         "kuzelosecka 1 0 0 1 0 -1 in 0 1 0 0"},
        {"horizontal conic in the elevation", {Q(q, {0, 0, 1, -5})}, Member, {N(2)}, "none"},
        {"frontal conic in the plan", {Q(q, {0, 1, 0, -5})}, Member, {N(1)}, "none"},
    });
}

// These faults are thrown as EArithmeticFault instead of being reported as messages. 1e4000 is
// still a finite long double, but its square is not, which makes Overflow. 1e30 cannot be
// truncated to a 64-bit integer for %, which makes InvalidOperation.
TEST_F(OperateFaults, ArithmeticFaults) {
    struct Case {
        const char* name;
        Real l;
        TToken op;
        Real r;
        TArithmeticFault fault;
    };
    using enum TToken;
    using enum TArithmeticFault;
    const Case cases[] = {
        {"division by zero", 1, Divide, 0, DivisionByZero},
        {"zero to a negative power", 0, Power, -1, DivisionByZero},
        {"negative base, fractional exponent", -8, Power, 1.0L / 3, InvalidOperation},
        {"overflow", 1e4000L, Times, 1e4000L, Overflow},
        {"power overflows", 10, Power, 5000, Overflow},
        {"remainder of a huge value", 1e30L, Remainder, 3, InvalidOperation},
        {"remainder of NaN", NAN, Remainder, 3, InvalidOperation},
        {"range to a huge value", 1, Range, 1e19L, InvalidOperation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQVSRef l = Temp({N(c.l)}), r = Temp({N(c.r)});
        // Counted after both operands exist, so the comparison after the throw covers only
        // temporaries the operation itself made.
        int temporaries = int(rt.Lists().Temporaries().Size());
        try {
            Operate(rt, l.Get(), c.op, r.Get());
            ADD_FAILURE() << "no fault";
        } catch (const EArithmeticFault& e) {
            EXPECT_EQ(e.Kind(), c.fault);
        }
        // No half-made result stays behind, and the next operation starts clean.
        EXPECT_EQ(int(rt.Lists().Temporaries().Size()), temporaries);
        // A plain 1 + 1 must still give 2, showing that no fault state carries over to the next
        // call.
        EXPECT_EQ(Describe(Op({N(1)}, Plus, {N(1)})), "cislo 2");
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OperateFaults, RemainderByIntegerZeroIsNotArithmetic) {
    // 0.5 truncates to a divisor of 0. This is expected as EScriptFailure, not as an
    // EArithmeticFault.
    EXPECT_THROW(Op({N(5)}, TToken::Remainder, {N(0.5L)}), EScriptFailure);
}

TEST_F(OperateFaults, FlagsRaisedBeforeAreNotBlamedOnTheOperator) {
    // volatile keeps the division from being folded at compile time, so the division-by-zero flag
    // is really raised before Operate runs. The sum must then succeed without a fault.
    volatile Real zero = 0;
    volatile Real inf = 1 / zero;
    (void)inf;
    EXPECT_EQ(Describe(Op({N(1)}, TToken::Plus, {N(1)})), "cislo 2");
}

// Unary operators get nullptr as their right operand. Not of 0 gives -1 and of any nonzero gives
// 0, even 1e-20. Elements with no unary row (a point for minus, a vector for Not) are dropped. The
// rest keep their order, and no message is raised while anything fits.
TEST_F(OperateUnary, Rows) {
    struct Case {
        const char* name;
        std::vector<Maker> operand;
        TToken op;
        const char* expected;
    };
    using enum TToken;
    const Case cases[] = {
        {"not zero", {N(0)}, Not, "cislo -1"},
        {"not nonzero", {N(0.5L)}, Not, "cislo 0"},
        {"not a tiny value is exact", {N(1e-20L)}, Not, "cislo 0"},
        {"minus number", {N(3)}, UnaryMinus, "cislo -3"},
        {"minus vector", {V(1, -2, 3)}, UnaryMinus, "vektor -1 2 -3"},
        {"mixed list keeps the order", {N(1), P(1, 2, 3), V(1, 1, 1), N(-2)}, UnaryMinus,
         "cislo -1 | vektor -1 -1 -1 | cislo 2"},
        {"not of a vector gives nothing", {V(1, 1, 1), N(0)}, Not, "cislo -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQVSRef operand = MakeTemporary(rt);
        for (const Maker& m : c.operand) m(*operand);
        EXPECT_EQ(Describe(Operate(rt, operand.Get(), c.op, nullptr)), c.expected);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OperateUnary, MinusPointReportsTheUnaryName) {
    TQVSRef b = Temp({P(1, 2, 3)});
    // With its only element dropped, the result is null. Message 6 names the operator by the unary
    // display name, not by "-".
    EXPECT_FALSE(Operate(rt, b.Get(), TToken::UnaryMinus, nullptr));
    EXPECT_EQ(Errors(), std::vector<std::string>{Msg(6, {"- (unární)"})});
}

TEST_F(OperateUnary, UnknownNames) {
    // Each operation on an unbound name reports message 3 with the name, then message 6 with the
    // operator. This holds even when the name is the right operand of ".".
    TQVSRef x = MakeUnbound(rt, "x"), one = Temp({N(1)}), point = Temp({P(1, 2, 3)});
    EXPECT_FALSE(Operate(rt, x.Get(), TToken::Plus, one.Get()));
    // «A.x» reads x as a name, not as the member "x".
    EXPECT_FALSE(Operate(rt, point.Get(), TToken::Member, x.Get()));
    EXPECT_FALSE(Operate(rt, x.Get(), TToken::Not, nullptr));
    EXPECT_EQ(Errors(), (std::vector<std::string>{Msg(3, {"x"}), Msg(6, {"+"}), Msg(3, {"x"}), Msg(6, {"."}),
                                                  Msg(3, {"x"}), Msg(6, {"!"})}));
}

// Positions count from 0 and are truncated, and they may repeat. Each position that is out of
// range or not a number adds one message 5 and is skipped. Only when none survive is the result
// null, with message 6 for ":".
TEST_F(OperateIndex, Positions) {
    struct Case {
        const char* name;
        std::vector<Maker> index;
        const char* expected;
        int outOfRange;  // how many message-5 reports
    };
    const Case cases[] = {
        {"second", {N(1)}, "cislo 20", 0},
        {"truncated", {N(1.9L)}, "cislo 20", 0},
        {"in the order asked", {N(2), N(0), N(2)}, "cislo 30 | cislo 10 | cislo 30", 0},
        {"past the end", {N(3)}, "none", 1},
        {"negative", {N(-1)}, "none", 1},
        {"a text is no index", {T("1")}, "none", 1},
        {"bad ones are skipped", {N(5), N(0), T("a")}, "cislo 10", 2},
        {"huge", {N(1e30L)}, "none", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt.ClearErrorList();
        TQVSRef list = Temp({N(10), N(20), N(30)});
        TQVSRef index = MakeTemporary(rt);
        for (const Maker& m : c.index) m(*index);
        TQVSRef result = Operate(rt, list.Get(), TToken::Index, index.Get());
        EXPECT_EQ(Describe(result), c.expected);
        std::vector<std::string> expected(c.outOfRange, Msg(5));
        if (!result) expected.push_back(Msg(6, {":"}));
        EXPECT_EQ(Errors(), expected);
        if (result) {
            // The elements are shared, not copied, and the result may not be assigned to.
            EXPECT_TRUE(result->IsTemporary());
            EXPECT_TRUE(result->IsDerived());
            // Every picked element is held by the source list and once more by the result for each
            // time it was picked. The first case asks for 30 twice, so its owners number 3 rather
            // than 2.
            EXPECT_EQ(result->At(0)->Owners().Size(), 2 + (std::string(c.name) == "in the order asked"));
        }
    }
}

TEST_F(OperateIndex, GroupsStandForTheirItems) {
    TQVSRef items = Temp({P(1, 0, 0), P(2, 0, 0)});
    TQVS* itemList = items.Get();
    TQVSRef list = Temp({N(10), N(20)});
    // The group holds items and is then appended to list as its third element, at position 2.
    TQVQVS& group = *new TQVQVS(rt);
    group.SetItems(std::move(items));
    list->Add(&group);  // list: 10, 20, group

    struct Case {
        std::vector<Real> index;
        const char* expected;
    };
    // Indexing the group's position puts its items in its place. Per the existing comment, the 10
    // picked before the group is not kept, while the 20 picked after it is.
    const Case cases[] = {
        {{2}, "bod 1 0 0 | bod 2 0 0"},
        {{0, 2}, "bod 1 0 0 | bod 2 0 0"},  // what came before the group is dropped
        {{2, 1}, "bod 1 0 0 | bod 2 0 0 | cislo 20"},
    };
    for (const Case& c : cases) {
        TQVSRef index = MakeTemporary(rt);
        for (Real i : c.index) Make<TQVNumber>(*index).value = i;
        TQVSRef result = Operate(rt, list.Get(), TToken::Index, index.Get());
        EXPECT_EQ(Describe(result), c.expected);
        ASSERT_TRUE(result);
        // The first element of the result is the item list's own first object, not a copy.
        EXPECT_EQ(result->At(0), itemList->At(0));
        EXPECT_TRUE(result->IsDerived());
    }
    EXPECT_TRUE(Errors().empty());
}

// A run in progress: objects made now carry step 1 and line 7 of "hlavni".
struct AssignFixture : OperateFixture {
    TestBlock main{7, "hlavni", nullptr};
    AssignFixture() { rt.PushBlock(main); }
    ~AssignFixture() override {
        while (rt.InRun()) rt.PopBlock();
    }
    // Starts a new statement on [line] in a new step.
    void NextStep(int line) {
        // Recording the old line in stepList starts a new step. After one call, newly stamped
        // objects carry step 2, as the assignment tests expect.
        rt.run.stepList.push_back(main.line);
        main.line = line;
    }
    // Looks the name up in the scope of the current block. The tests compare the found list with
    // the ref that Operate returned.
    TQVS* Lookup(const std::string& name) { return rt.CurrentScope().Find(name).As<TQVS>(); }
};

using OperateAssignment = AssignFixture;

// Assigning to an unbound name creates a named, non-temporary list and binds it in the current
// scope. The list holds copies, so its first object differs from the value's first object.
TEST_F(OperateAssignment, NewNameTakesCopies) {
    TQVSRef value = Temp({P(1, 2, 3), N(4)});
    TQVSRef a = MakeUnbound(rt, "A");
    TQVSRef result = Operate(rt, a.Get(), TToken::Assign, value.Get());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsTemporary());
    EXPECT_EQ(result->Name(), "A");
    EXPECT_EQ(Lookup("A"), result.Get());
    EXPECT_EQ(Describe(result), "bod 1 2 3 | cislo 4");
    EXPECT_NE(result->At(0), value->At(0));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OperateAssignment, Refusals) {
    TQVSRef a = MakeUnbound(rt, "A"), b = MakeUnbound(rt, "B");
    EXPECT_FALSE(Operate(rt, a.Get(), TToken::Assign, b.Get()));
    TQVSRef temp = Temp({N(1)}), value = Temp({N(2)});
    EXPECT_FALSE(Operate(rt, temp.Get(), TToken::Assign, value.Get()));
    TQVS& var = Var("V", {N(1), N(2)});
    TQVSRef zero = Temp({N(0)});
    TQVSRef derived = Operate(rt, &var, TToken::Index, zero.Get());
    ASSERT_TRUE(derived);
    EXPECT_FALSE(Operate(rt, derived.Get(), TToken::Assign, value.Get()));
    EXPECT_EQ(Errors(), (std::vector<std::string>{Msg(3, {"B"}, 7), Msg(6, {"="}, 7), Msg(4, {}, 7),
                                                  Msg(6, {"="}, 7), Msg(4, {}, 7), Msg(6, {"="}, 7)}));
    EXPECT_EQ(Describe(temp), "cislo 1");
}

TEST_F(OperateAssignment, SameFunctionAppendsAndShares) {
    TQVS& a = Var("A", {P(1, 2, 3)});
    TQVSRef constants = MakeTemporary(rt);
    // The block is popped so that the constant is made outside any run, with step 0. The block is
    // then pushed again.
    rt.PopBlock();
    TQVNumber& constant = Make<TQVNumber>(*constants);  // made outside a run: step 0
    constant.value = 5;
    rt.PushBlock(main);
    NextStep(9);
    TQVSRef value = Temp({P(4, 5, 6)});
    TQVObject* made = value->At(0);
    made->step = 1;  // as if made by an earlier statement
    made->line = 7;
    value->Add(&constant);  // value: that point, then the constant of step 0
    // Assigning to an existing variable of the same function appends in place and returns the same
    // list. The earlier object is shared and re-stamped to the current step and line. The step-0
    // constant is copied, and only the copy gets the new step.
    TQVSRef result = Operate(rt, &a, TToken::Assign, value.Get());
    ASSERT_EQ(result.Get(), &a);
    EXPECT_EQ(Describe(result), "bod 1 2 3 | bod 4 5 6 | cislo 5");
    EXPECT_EQ(a.At(1), made);              // shared …
    EXPECT_EQ(made->step, 2);              // … and re-stamped
    EXPECT_EQ(made->line, 9u);
    EXPECT_NE(a.At(2), &constant);         // a constant is copied
    EXPECT_EQ(constant.step, 0);
    EXPECT_EQ(a.At(2)->step, 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OperateAssignment, AssigningTwiceAppends) {
    TQVSRef first = Temp({P(1, 2, 3)});
    TQVSRef a = MakeUnbound(rt, "A");
    TQVSRef made = Operate(rt, a.Get(), TToken::Assign, first.Get());
    ASSERT_TRUE(made);
    TQVSRef second = Temp({P(1, 2, 3)});
    // Looked up by name, because the second assignment must find the list the first one created.
    // It appends to that list, giving 2 elements.
    TQVSRef again = Operate(rt, Lookup("A"), TToken::Assign, second.Get());
    EXPECT_EQ(again.Get(), made.Get());
    EXPECT_EQ(made->Count(), 2);
}

TEST_F(OperateAssignment, OtherFunctionGetsALocalCopy) {
    TQVS& a = Var("A", {P(1, 2, 3)});
    TNameTree scopeOfF;
    // Pushing f with its own scope makes the assignment run inside another function than the one
    // that made A.
    TestBlock f{12, "f", &scopeOfF};
    rt.PushBlock(f);
    TQVSRef value = Temp({P(7, 8, 9)});
    // Instead of appending, the assignment creates a new list named A that belongs to f and is
    // bound in scopeOfF. Its elements are copies, and the caller's A keeps only its original
    // point.
    TQVSRef result = Operate(rt, &a, TToken::Assign, value.Get());
    ASSERT_TRUE(result);
    EXPECT_NE(result.Get(), &a);
    EXPECT_EQ(result->Name(), "A");
    EXPECT_EQ(result->OwnerFunction(), "f");
    EXPECT_EQ(scopeOfF.Find("A").As<TQVS>(), result.Get());
    EXPECT_EQ(Describe(result), "bod 7 8 9");
    EXPECT_NE(result->At(0), value->At(0));
    EXPECT_EQ(Describe(TQVSRef(&a)), "bod 1 2 3");  // the caller's variable is untouched
    rt.PopBlock();
    // The locals of f go with its scope, as when its block ends.
    result.Release();
    for (TQVS* local : rt.Lists().InScope(&scopeOfF)) DestroyList(local);
}

TEST_F(OperateAssignment, SameListDoublesItself) {
    TQVS& a = Var("A", {P(1, 2, 3), N(4)});
    TQVObject* first = a.At(0);
    NextStep(8);
    // Assigning A to itself appends copies of its own elements. The original objects stay at 0 and
    // 1, the copies go to 2 and 3, and everything is stamped with the new step 2.
    TQVSRef result = Operate(rt, &a, TToken::Assign, &a);
    EXPECT_EQ(result.Get(), &a);
    EXPECT_EQ(Describe(result), "bod 1 2 3 | cislo 4 | bod 1 2 3 | cislo 4");
    EXPECT_EQ(a.At(0), first);
    EXPECT_NE(a.At(2), first);
    EXPECT_EQ(a.At(2)->step, 2);
    EXPECT_EQ(first->step, 2);
}

TEST_F(OperateAssignValues, ChangesObjectsInPlace) {
    TQVS& p = Var("p", {P(1, 2, 3)});
    // s shares p's objects. The check that follows shows an in-place change to p is seen through
    // s.
    TQVS& shared = *p.Share("s", false).Release();
    TQVSRef q = Temp({P(7, 8, 9)});
    TQVObject* object = p.At(0);
    // := writes the right side's values into the objects p already holds, so p.At(0) is still the
    // same object. The result is a temporary copy whose objects differ from p's.
    TQVSRef result = Operate(rt, &p, TToken::AssignValues, q.Get());
    ASSERT_TRUE(result);
    EXPECT_EQ(p.At(0), object);
    EXPECT_EQ(Describe(shared.At(0)), "bod 7 8 9");
    // The result is a copy, not p itself.
    EXPECT_TRUE(result->IsTemporary());
    EXPECT_NE(result->At(0), object);
    EXPECT_EQ(Describe(result), "bod 7 8 9");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OperateAssignValues, RightRepeatsAndKindsMustMatch) {
    TQVS& p = Var("p", {N(1), P(0, 0, 0), N(3)});
    TQVSRef right = Temp({N(5), N(6)});
    // The right side repeats cyclically: 5 goes into 1, 6 meets the point, and 5 goes into 3. A
    // kind mismatch leaves that element unchanged and raises message 18 with the variable's name,
    // while the other elements are still written.
    TQVSRef result = Operate(rt, &p, TToken::AssignValues, right.Get());
    EXPECT_EQ(Describe(result), "cislo 5 | bod 0 0 0 | cislo 5");
    EXPECT_EQ(Errors(), std::vector<std::string>{Msg(18, {"p"})});
}

TEST_F(OperateAssignValues, EmptyRightFitsNoRow) {
    TQVS& p = Var("p", {N(1)});
    TQVSRef empty = MakeTemporary(rt);
    // With no right elements, nothing can be paired. The result is null, message 6 for ":=" is
    // raised, and p keeps its value.
    EXPECT_FALSE(Operate(rt, &p, TToken::AssignValues, empty.Get()));
    EXPECT_EQ(Errors(), std::vector<std::string>{Msg(6, {":="})});
    EXPECT_EQ(Describe(TQVSRef(&p)), "cislo 1");
}

TEST_F(OperateFaults, ResultsAreFreedWithTheirLists) {
    {
        // Only two of the four pairs fit: 1 + 2 and the point + the vector.
        TQVSRef a = Temp({N(1), P(1, 2, 3)}), b = Temp({N(2), V(1, 1, 1)});
        TQVSRef r = Operate(rt, a.Get(), TToken::Plus, b.Get());
        EXPECT_EQ(Describe(r), "cislo 3 | bod 2 3 4");
    }
    // When the refs leave the inner scope, the operands, the result and every object they held are
    // gone.
    EXPECT_EQ(rt.Objects().Count(), 0);
    EXPECT_EQ(rt.Lists().LiveCount(), 0);
}

}  // namespace
