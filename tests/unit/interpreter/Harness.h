// A runtime with the built-ins registered and the shipped messages, for running scripts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "builtins/Registry.h"
#include "core/TextFile.h"
#include "script/Block.h"
#include "script/ObjectKinds.h"
#include "script/RunDriver.h"
#include "script/Runtime.h"

namespace qv::test {

// Records what the runtime asks of its host.
struct TRecordingHost : TRunHost {
    std::vector<int> breakpoints;
    std::vector<int> shownLines;
    int redraws = 0;
    int pauses = 0;
    std::vector<std::string> statistics = std::vector<std::string>(12);
    TRunState* state = nullptr;
    long long statementBudget = 1000000;  // then the run is ended as the end command does

    void ProcessEvents() override {
        if (state && --statementBudget < 0) state->error = state->suppressMessages = true;
    }

    bool HasBreakpoint(int line) override {
        return std::find(breakpoints.begin(), breakpoints.end(), line) != breakpoints.end();
    }
    void ShowLine(int line) override { shownLines.push_back(line); }
    void Redraw() override { ++redraws; }
    void StatisticsLine(int index, const std::string& text) override { statistics.at(static_cast<size_t>(index)) = text; }
    void WaitWhilePaused(TRunState& run) override {
        ++pauses;
        run.paused = false;
    }
};

struct THarness {
    TProgramData program;
    std::mt19937_64 random{12345};
    TRecordingHost host;
    std::unique_ptr<TRuntime> rt;

    THarness() {
        program.LoadLanguages(std::string(QV_SOURCE_DIR) + "/", 0);
        rt = std::make_unique<TRuntime>(host, program, random);
        host.state = &rt->run;
        RegisterBuiltins(*rt);
    }

    // Runs [text] as the editor's lines; the redraw at the end marks everything drawn.
    void Run(const std::string& text) {
        RunScript(*rt, SplitLines(text));
        rt->run.redrawFrom = rt->run.shownSteps + 1;
    }

    TQVS* Variable(const std::string& name) { return rt->GlobalScope().Find(name).As<TQVS>(); }

    // The numbers held by variable [name] (NaN for other kinds).
    std::vector<Real> Numbers(const std::string& name) {
        std::vector<Real> out;
        if (TQVS* list = Variable(name))
            for (TQVObject* o : *list) {
                auto* n = ObjectCast<TQVNumber>(o);
                out.push_back(n ? n->value : NAN);
            }
        return out;
    }

    // The error list as shown.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : rt->ErrorList()) out.push_back(e.Display());
        return out;
    }
    std::vector<int> ErrorLines() const {
        std::vector<int> out;
        for (const auto& e : rt->ErrorList()) out.push_back(e.line);
        return out;
    }
    std::string Message(int n, std::initializer_list<TMessageArg> args = {}) const {
        return program.messages.Format(static_cast<TMsg>(n), args);
    }
};

}  // namespace qv::test
