// The host of qvc: no window and no user; error boxes go to standard error and runs may be
// bounded in time.
#pragma once

#include <chrono>
#include <string>

#include "script/RunHost.h"

namespace qv {
class TRuntime;
}

namespace qv::cli {

class TCliHost final : public TRunHost {
public:
    // [timeoutSeconds] <= 0 (or not finite): runs are not bounded.
    explicit TCliHost(double timeoutSeconds);

    // Connects the host to the runtime it serves; must precede the first run.
    void Attach(TRuntime& runtime) { m_runtime = &runtime; }

    // Whether the last run was ended by the timeout.
    bool TimedOut() const { return m_timedOut; }

    void RunStarting() override;
    void ProcessEvents() override;
    void Redraw() override;
    TBoxAnswer ErrorBox(const std::string& text, bool offerCancel) override;

private:
    TRuntime* m_runtime = nullptr;
    std::chrono::steady_clock::duration m_timeout{};
    std::chrono::steady_clock::time_point m_deadline{};
    bool m_bounded = false;
    bool m_timedOut = false;
    unsigned m_calls = 0;
};

}  // namespace qv::cli
