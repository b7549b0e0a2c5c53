// A runtime with the built-ins for the command tests: scripts run through the run driver,
// single calls outside a run, and objects made in C++ as variables of step 0.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "interpreter/Harness.h"
#include "script/Functions.h"

namespace qv::test {

// Records the progress bar and the paper the commands hand to the host.
struct TCommandHost : TRecordingHost {
    std::vector<std::pair<int, int>> progress;  // (position, maximum) at every refresh
    std::vector<std::vector<int>> papers;       // (length, width, orientation) per call

    void UpdateProgress(const TRunState& run) override {
        progress.emplace_back(run.progressPosition, run.progressMaximum);
    }
    void PaperFormat(int length, int width, int orientation) override {
        papers.push_back({length, width, orientation});
    }
};

struct TCommandHarness {
    TProgramData program;
    std::mt19937_64 random{12345};
    TCommandHost host;
    std::unique_ptr<TRuntime> rt;

    TCommandHarness() {
        program.LoadLanguages(std::string(QV_SOURCE_DIR) + "/", 0);
        rt = std::make_unique<TRuntime>(host, program, random);
        host.state = &rt->run;  // a run that does not end is ended after its statement budget
        RegisterBuiltins(*rt);
    }

    // Runs [body] as the body of "hlavni" (its first line is editor line 2).
    void Run(const std::string& body) {
        RunScript(*rt, SplitLines("hlavni() {\n" + body + "\n}"));
        rt->run.redrawFrom = rt->run.shownSteps + 1;
    }

    // Calls built-in [name] outside a run with the argument text [arguments] (without the
    // brackets).
    TQVSRef Call(const std::string& name, const std::string& arguments) {
        TFunction* function = rt->functions.Find(name);
        EXPECT_NE(function, nullptr) << name;
        const std::string text = "(" + arguments;
        return function ? CallFunction(*rt, *function, text) : TQVSRef();
    }

    TQVS* Variable(const std::string& name) { return rt->GlobalScope().Find(name).As<TQVS>(); }

    // The numbers held by variable [name] (NaN for other kinds).
    std::vector<Real> Numbers(const std::string& name) {
        TQVS* list = Variable(name);
        return list ? NumbersOf(*list) : std::vector<Real>{};
    }
    static std::vector<Real> NumbersOf(const TQVS& list) {
        std::vector<Real> out;
        for (const TQVObject* o : list) {
            const auto* n = ObjectCast<TQVNumber>(o);
            out.push_back(n ? n->value : NAN);
        }
        return out;
    }

    // Variable [name] holding points at [positions], made outside a run (step 0).
    std::vector<TPoint*> MakePoints(const std::string& name, const std::vector<TVec3>& positions) {
        TQVS& list = MakeVariable(*rt, name);
        std::vector<TPoint*> points;
        for (const TVec3& p : positions) {
            points.push_back(&Make<TPoint>(list));
            points.back()->position = p;
        }
        return points;
    }

    // Variable [name] holding the full line through [p1] and [p2], made outside a run.
    TLine& MakeLine(const std::string& name, TVec3 p1, TVec3 p2) {
        TLine& line = Make<TLine>(MakeVariable(*rt, name));
        line.p1 = p1;
        line.p2 = p2;
        return line;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : rt->ErrorList()) out.push_back(e.Display());
        return out;
    }
    std::string Message(int n, std::initializer_list<TMessageArg> args = {}) const {
        return program.messages.Format(static_cast<TMsg>(n), args);
    }
};

}  // namespace qv::test
