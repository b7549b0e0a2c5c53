// Drawing speed: runs the helix of 10 000 points and 9 999 segments, every example, a
// sheet of 200 conic sections and 1 000 labelled points crowded together, then times full
// redraws (labels placed and drawn included). Prints the run time, the drawing
// time and the object drawings per second beside the targets (never asserted), and the
// helix through qvc end to end, exported to PNG at 50 px/cm. Figures are processor time:
// the machine may be shared, and wall time then says little.
#include <QGuiApplication>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "builtins/Registry.h"
#include "core/TextFile.h"
#include "render/BaseObjects.h"
#include "render/FillPatterns.h"
#include "render/MongeDrawer.h"
#include "render/RasterCanvas.h"
#include "script/RunDriver.h"
#include "script/Runtime.h"
#include "support/DrawingBench.h"

namespace {

using namespace qv;
using bench::CpuMs;
using bench::Median;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Processor time of the finished child processes so far, in milliseconds.
double ChildrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct TWorkload {
    std::string name;
    std::string task;      // relative to the source folder
    int pixelsPerCm;
    bool output;           // file output (white paper, printer widths, footer)
    double targetMs;       // the redraw target, 0 for none
};

// Runs [w.task] in a fresh runtime and times [passes] full redraws of it.
void Measure(const TProgramData& program, const TFillPatterns& patterns, const TWorkload& w, int passes) {
    std::mt19937_64 random(1);
    TQuietHost host;
    TRuntime runtime(host, program, random);
    RegisterBuiltins(runtime);
    InitPlanes(runtime);
    const std::string path = std::string(QV_SOURCE_DIR) + "/" + w.task;
    runtime.sourcePaths.taskFolder = std::filesystem::path(path).parent_path().string();
    auto file = ReadTextFile(path);
    if (!file) {
        std::printf("%-28s cannot read %s\n", w.name.c_str(), path.c_str());
        return;
    }
    const double runStart = CpuMs();
    RunScript(runtime, file->lines);
    const double runMs = CpuMs() - runStart;
    if (runtime.run.error) {
        std::printf("%-28s the run failed: %s\n", w.name.c_str(),
                    runtime.ErrorList().empty() ? "" : runtime.ErrorList().front().Display().c_str());
        return;
    }

    TRasterCanvas canvas(1, 1);
    TMongeDrawer drawer(runtime, canvas, &patterns);
    drawer.SetResolution(w.pixelsPerCm, w.pixelsPerCm);
    TRasterCanvas sheet(drawer.SheetWidthPx(), drawer.SheetHeightPx());
    drawer.SetCanvas(sheet);
    drawer.SetOutputMode(w.output);
    std::vector<double> times;
    for (int i = 0; i < passes; ++i) {
        runtime.run.redrawFrom = 0;
        const double start = CpuMs();
        drawer.DrawAll();
        times.push_back(CpuMs() - start);
    }
    const double drawMs = Median(times);
    const int drawings = drawer.Statistics().objectsDrawn;
    std::printf("%-28s run %8.1f ms   draw %7.2f ms at %3d px/cm%s   %6d drawings  %10.0f drawings/s", w.name.c_str(),
                runMs, drawMs, w.pixelsPerCm, w.output ? " (file)" : "       ", drawings,
                drawMs > 0 ? drawings / (drawMs / 1000) : 0.0);
    if (w.targetMs > 0) std::printf("   target < %.0f ms", w.targetMs);
    std::printf("\n");
}

// The helix through qvc, exported to PNG at 50 px/cm: the median wall time of five runs.
void MeasureEndToEnd(const std::string& qvc) {
    if (!std::filesystem::exists(qvc)) {
        std::printf("qvc end to end: %s is not built\n", qvc.c_str());
        return;
    }
    const std::string out = (std::filesystem::temp_directory_path() / ("qv-helix-" + std::to_string(::getpid()) + ".png")).string();
    const std::string command = "\"" + qvc + "\" run \"" + QV_SOURCE_DIR + "/bench/helix.qv\" -o \"" + out +
                                "\" --resolution 50 > /dev/null 2>&1";
    std::vector<double> times, walls;
    for (int i = 0; i < 5; ++i) {
        const double cpu = ChildrenCpuMs();
        const auto start = Clock::now();
        const int status = std::system(command.c_str());
        walls.push_back(Milliseconds(Clock::now() - start));
        times.push_back(ChildrenCpuMs() - cpu);
        if (status != 0) {
            std::printf("qvc end to end: the run failed (status %d)\n", status);
            return;
        }
    }
    std::filesystem::remove(out);
    std::printf("%-28s %8.1f ms end to end (run, screen pass, PNG at 50 px/cm; %.1f ms wall)   target < 500 ms\n",
                "helix.qv through qvc", Median(times), Median(walls));
}

}  // namespace

int main(int argc, char** argv) {
    bench::QuietOffscreenQt();
    QGuiApplication app(argc, argv);
    const std::string source = QV_SOURCE_DIR;
    const bench::TSourceProgram data(source);
    const TProgramData& program = data.program;
    const TFillPatterns& patterns = data.patterns;

    std::printf("Drawing benchmark: processor time, the median of the full redraws\n");
    Measure(program, patterns, {"helix.qv", "bench/helix.qv", 50, true, 0}, 5);
    Measure(program, patterns, {"conics.qv (200 conics)", "bench/conics.qv", 20, false, 0}, 5);
    Measure(program, patterns, {"labels.qv (1 000 labels)", "bench/labels.qv", 20, false, 150}, 5);
    std::vector<std::string> examples;
    for (const auto& entry : std::filesystem::directory_iterator(source + "/examples"))
        if (entry.path().extension() == ".qv") examples.push_back(entry.path().filename().string());
    std::sort(examples.begin(), examples.end());
    for (const std::string& example : examples)
        Measure(program, patterns, {example, "examples/" + example, 20, false, 20}, 20);

    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    MeasureEndToEnd((self.parent_path().parent_path() / "qvc").string());
    return 0;
}
