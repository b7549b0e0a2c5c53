// File export speed: runs the helix of 10 000 points and 9 999 segments once, then draws it
// into BMP, PNG, SVG, PDF, EMF and WMF at 50 px/cm and prints the median wall and processor
// times of three exports and the file sizes beside the target (SVG and PDF under 1 s).
// Figures only, never assertions.
#include <QGuiApplication>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "builtins/Registry.h"
#include "core/TextFile.h"
#include "render/BaseObjects.h"
#include "render/FileExport.h"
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
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
    bench::QuietOffscreenQt();
    QGuiApplication app(argc, argv);
    const std::string source = QV_SOURCE_DIR;
    const bench::TSourceProgram data(source);
    const TProgramData& program = data.program;
    const TFillPatterns& patterns = data.patterns;

    std::mt19937_64 random(1);
    TQuietHost host;
    TRuntime runtime(host, program, random);
    RegisterBuiltins(runtime);
    InitPlanes(runtime);
    auto file = ReadTextFile(source + "/bench/helix.qv");
    if (!file) {
        std::printf("export bench: cannot read bench/helix.qv\n");
        return 0;
    }
    RunScript(runtime, file->lines);
    if (runtime.run.error) {
        std::printf("export bench: the helix run failed\n");
        return 0;
    }
    TRasterCanvas screen(1, 1);
    TMongeDrawer drawer(runtime, screen, &patterns);
    runtime.run.shownSteps = static_cast<int>(runtime.run.stepList.size());

    const fs::path folder = fs::temp_directory_path() / ("qv-export-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::printf("Export benchmark: bench/helix.qv at 50 px/cm (1050 x 1485 pixels), median of 3\n");
    for (const char* name : {"helix.bmp", "helix.png", "helix.svg", "helix.pdf", "helix.emf", "helix.wmf"}) {
        const std::string path = (folder / name).string();
        std::vector<double> walls, cpus;
        std::string failure;
        for (int i = 0; i < 3 && failure.empty(); ++i) {
            const double cpu = CpuMs();
            const auto start = Clock::now();
            failure = DrawToFile(drawer, path, 50);
            walls.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            cpus.push_back(CpuMs() - cpu);
        }
        if (!failure.empty()) {
            std::printf("%-10s failed: %s\n", name, failure.c_str());
            continue;
        }
        const bool vector = FileFormatOf(path) == TFileFormat::Svg || FileFormatOf(path) == TFileFormat::Pdf;
        std::printf("%-10s %8.1f ms wall %8.1f ms processor %10.1f KB%s\n", name, Median(walls), Median(cpus),
                    static_cast<double>(fs::file_size(path)) / 1024, vector ? "   target < 1000 ms" : "");
    }
    // QV_EXPORT_BENCH_KEEP keeps the files, to look at what was written.
    if (qEnvironmentVariableIsEmpty("QV_EXPORT_BENCH_KEEP"))
        fs::remove_all(folder);
    else
        std::printf("files kept in %s\n", folder.string().c_str());
    return 0;
}
