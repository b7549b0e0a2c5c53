// A runtime with every built-in registered and the shipped messages, behind a host that
// records error boxes and picture loads; values are read back flattened for comparison.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "builtins/Registry.h"
#include "core/TextFile.h"
#include "script/ObjectKinds.h"
#include "script/Picture.h"
#include "script/RunDriver.h"
#include "script/Runtime.h"

namespace qv::test {

// A picture that only knows its size.
struct TFakePicture final : TPicture {
    int Width() const override { return 2; }
    int Height() const override { return 1; }
};

// Records the error boxes and picture loads the runtime asks for. A file "loads" when it
// starts with the signature of a JPEG, PNG or BMP file; the real decoders live in the
// rendering layer.
struct TRecordingHost : TRunHost {
    std::vector<std::string> boxes;
    TBoxAnswer answer = TBoxAnswer::Ok;
    std::vector<std::string> loads;
    int events = 0;

    TBoxAnswer ErrorBox(const std::string& text, bool offerCancel) override {
        EXPECT_TRUE(offerCancel);
        boxes.push_back(text);
        return answer;
    }
    void ProcessEvents() override { ++events; }
    std::shared_ptr<const TPicture> LoadPicture(const std::string& path) override {
        loads.push_back(path);
        std::ifstream file(path, std::ios::binary);
        std::string head(8, '\0');
        file.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(file.gcount()));
        const bool jpeg = head.rfind("\xFF\xD8\xFF", 0) == 0;
        const bool png = head.rfind("\x89PNG", 0) == 0;
        const bool bmp = head.rfind("BM", 0) == 0;
        return jpeg || png || bmp ? std::make_shared<TFakePicture>() : nullptr;
    }
};

// One value flattened: its kind name and its numbers in the order of qvc's --json document
// (a point x y z; a line p1, p2, kind; a plane a b c d; …).
struct TValue {
    std::string kind;
    std::vector<Real> numbers;
};

inline void PushVec(std::vector<Real>& out, const TVec3& v) { out.insert(out.end(), {v.x, v.y, v.z}); }
inline void PushPlane(std::vector<Real>& out, const TPlaneCoef& p) { out.insert(out.end(), {p.a, p.b, p.c, p.d}); }

inline TValue Flatten(const TQVObject* object) {
    TValue v{std::string(KindName(object)), {}};
    auto& n = v.numbers;
    switch (object->Kind()) {
        case TObjectKind::Number: n.push_back(static_cast<const TQVNumber*>(object)->value); break;
        case TObjectKind::Vector: PushVec(n, static_cast<const TQVVector*>(object)->components); break;
        case TObjectKind::Point: PushVec(n, static_cast<const TPoint*>(object)->position); break;
        case TObjectKind::Line: {
            const auto* line = static_cast<const TLine*>(object);
            PushVec(n, line->p1);
            PushVec(n, line->p2);
            n.push_back(static_cast<Real>(line->lineKind));
            break;
        }
        case TObjectKind::Plane: PushPlane(n, static_cast<const TPlane*>(object)->coef); break;
        case TObjectKind::Circle: {
            const auto* circle = static_cast<const TCircle*>(object);
            PushPlane(n, circle->plane);
            PushVec(n, circle->centre);
            n.push_back(circle->radius);
            break;
        }
        case TObjectKind::Ellipse: {
            const auto* ellipse = static_cast<const TEllipse*>(object);
            PushPlane(n, ellipse->plane);
            PushVec(n, ellipse->f1);
            PushVec(n, ellipse->f2);
            n.push_back(ellipse->a);
            break;
        }
        case TObjectKind::Conic: {
            const auto* conic = static_cast<const TQVConicSection*>(object);
            const TConicCoef& q = conic->coef;
            n.insert(n.end(), {q.a11, q.a12, q.a13, q.a22, q.a23, q.a33});
            PushPlane(n, conic->plane);
            break;
        }
        case TObjectKind::Polyline:
            for (const TVec3& p : static_cast<const TPolyline*>(object)->vertices) PushVec(n, p);
            break;
        default: break;
    }
    return v;
}

struct THarness {
    TProgramData program;
    std::mt19937_64 random{12345};
    TRecordingHost host;
    std::unique_ptr<TRuntime> rt;

    THarness() {
        program.LoadLanguages(std::string(QV_SOURCE_DIR) + "/", 0);
        rt = std::make_unique<TRuntime>(host, program, random);
        RegisterBuiltins(*rt);
    }

    // Runs [text] as the editor's lines.
    void Run(const std::string& text) { RunScript(*rt, SplitLines(text)); }

    // Runs "hlavni" with the statements [setup], then "x = [expression];".
    void RunExpression(const std::string& setup, const std::string& expression) {
        Run("hlavni() {\n" + setup + "\nx = " + expression + ";\n}");
    }

    // Calls the built-in of [call] ("bod(1, 2, 3)") directly, outside a run, on a clean
    // error list; the names it reads are the variables left by the last run.
    TQVSRef Call(const std::string& call) {
        const size_t open = call.find('(');
        TFunction* function = rt->functions.Find(call.substr(0, open));
        EXPECT_NE(function, nullptr) << call;
        if (!function) return {};
        rt->ClearErrorList();
        rt->run.error = false;
        return CallFunction(*rt, *function, call.substr(open, call.rfind(')') - open));
    }

    TQVS* Variable(const std::string& name) { return rt->GlobalScope().Find(name).As<TQVS>(); }

    // The values of variable [name], flattened; empty when it does not exist.
    std::vector<TValue> Values(const std::string& name) {
        std::vector<TValue> out;
        if (TQVS* list = Variable(name))
            for (const TQVObject* o : *list) out.push_back(Flatten(o));
        return out;
    }

    // Object [index] of variable [name] as a T, or null.
    template <class T>
    T* Object(const std::string& name, int index = 0) {
        TQVS* list = Variable(name);
        return list && index < list->Count() ? ObjectCast<T>(list->At(index)) : nullptr;
    }

    // The texts of the error list.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : rt->ErrorList()) out.push_back(e.text);
        return out;
    }

    std::string Message(int n, std::initializer_list<TMessageArg> args = {}) const {
        return program.messages.Format(static_cast<TMsg>(n), args);
    }
};

// Whether [actual] is within 1e-12 of [expected], relative to the larger of 1 and |expected|.
inline bool Near(Real actual, Real expected) {
    return fabsl(actual - expected) <= 1e-12L * std::max<Real>(1, fabsl(expected));
}

// Compares [actual] with [expected] value by value: kinds exactly, numbers with Near.
inline void ExpectValues(const std::vector<TValue>& actual, const std::vector<TValue>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << "number of values";
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("value " + std::to_string(i));
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        ASSERT_EQ(actual[i].numbers.size(), expected[i].numbers.size());
        for (size_t k = 0; k < actual[i].numbers.size(); ++k)
            EXPECT_TRUE(Near(actual[i].numbers[k], expected[i].numbers[k]))
                << "number " << k << ": " << static_cast<double>(actual[i].numbers[k]) << " expected "
                << static_cast<double>(expected[i].numbers[k]);
    }
}

// Expected values, written as the --json document lists them.
inline TValue Num(Real v) { return {"cislo", {v}}; }
inline TValue Pt(Real x, Real y, Real z) { return {"bod", {x, y, z}}; }
inline TValue Vec(Real x, Real y, Real z) { return {"vektor", {x, y, z}}; }
inline TValue Ln(TVec3 p1, TVec3 p2, int kind) {
    return {"primka", {p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, static_cast<Real>(kind)}};
}
inline TValue Pl(Real a, Real b, Real c, Real d) { return {"rovina", {a, b, c, d}}; }

// An expected report: a message number, formatted with the call's argument text (25 also
// with the function's name), or a fixed text.
struct TReport {
    int number = 0;
    std::string text;
    TReport(int n) : number(n) {}
    TReport(const char* fixed) : text(fixed) {}
};

// One call of a built-in: the statements before it, the call as written, the values it
// gives and the reports it makes, in order.
struct TCallCase {
    const char* name;
    const char* setup;
    const char* call;
    std::vector<TValue> values;
    std::vector<TReport> reports;
};

// The values of [list] flattened; none for a null list.
inline std::vector<TValue> ValuesOf(const TQVS* list) {
    std::vector<TValue> out;
    if (list)
        for (const TQVObject* o : *list) out.push_back(Flatten(o));
    return out;
}

// Runs every case in a fresh runtime: the setup as the body of "hlavni", then the call
// directly, and checks what it gives and reports.
template <class Cases>
void RunCallCases(const Cases& cases) {
    for (const TCallCase& c : cases) {
        SCOPED_TRACE(c.name);
        THarness h;
        h.Run(std::string("hlavni() {\n") + c.setup + "\n}");
        ASSERT_EQ(h.Errors(), std::vector<std::string>{}) << "setup";
        TQVSRef result = h.Call(c.call);
        const std::string call = c.call;
        const std::string function = call.substr(0, call.find('('));
        const std::string arguments = call.substr(call.find('(') + 1, call.rfind(')') - call.find('(') - 1);
        std::vector<std::string> expected;
        for (const TReport& r : c.reports) {
            if (!r.text.empty()) expected.push_back(r.text);
            else if (r.number == 25) expected.push_back(h.Message(25, {function, arguments}));
            else expected.push_back(h.Message(r.number, {arguments}));
        }
        EXPECT_EQ(h.Errors(), expected);
        // Nothing made: the call gives no value at all.
        EXPECT_EQ(static_cast<bool>(result), !c.values.empty());
        ExpectValues(ValuesOf(result.Get()), c.values);
    }
}

}  // namespace qv::test
