// The host of qvc: no window and no user; error boxes go to standard error and runs may be
// bounded in time.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "render/SpanFill.h"
#include "script/RunHost.h"

namespace qv {
class TMongeDrawer;
class TRasterCanvas;
class TRuntime;
struct TDrawnLabel;
}

namespace qv::cli {

class TCliHost final : public TRunHost {
public:
    // [timeoutSeconds] <= 0 (or not finite): runs are not bounded. [dataFolder] holds the
    // Fill folder of the fill patterns.
    TCliHost(double timeoutSeconds, const std::string& dataFolder);
    ~TCliHost() override;

    // Connects the host to the runtime it serves; must precede the first run.
    void Attach(TRuntime& runtime) { m_runtime = &runtime; }

    // Whether the last run was ended by the timeout.
    bool TimedOut() const { return m_timedOut; }

    void RunStarting() override;
    void ProcessEvents() override;
    // The drawing pass the window makes after a run, on an offscreen sheet at the settings'
    // PixelsPerCm (lowered for huge sheets), so the drawing state follows the window's.
    void Redraw() override;
    TBoxAnswer ErrorBox(const std::string& text, bool offerCancel) override;
    // The picture file at [path] (already looked up by "obraz"), read as the window reads it.
    std::shared_ptr<const TPicture> LoadPicture(const std::string& path) override;
    // The caption's width as the screen pass lays it out.
    Real MeasureCaption(const TQVLabel& caption) override;

    // Draws the sheet into the picture file [path] at [pixelsPerCm], as the window's export
    // does. Returns "" or the reason of the failure.
    std::string DrawToFile(const std::string& path, int pixelsPerCm);

    // The labels drawn by the last drawing pass.
    const std::vector<TDrawnLabel>& Labels();

private:
    TMongeDrawer& Drawer();

    TRuntime* m_runtime = nullptr;
    TFillPatterns m_fillPatterns;
    std::unique_ptr<TRasterCanvas> m_canvas;
    std::unique_ptr<TMongeDrawer> m_drawer;
    std::chrono::steady_clock::duration m_timeout{};
    std::chrono::steady_clock::time_point m_deadline{};
    bool m_bounded = false;
    bool m_timedOut = false;
    unsigned m_calls = 0;
};

}  // namespace qv::cli
