// What the drawing benchmarks share: processor time, medians, and the program data of the
// source tree (shipped settings, languages and fill patterns) behind a quiet offscreen Qt.
#pragma once

#include <QGuiApplication>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/FillPatterns.h"
#include "script/ProgramData.h"

namespace qv::bench {

// Processor time of this process so far, in milliseconds.
inline double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Sets Qt up for drawing without a display and without its messages; call before the
// QGuiApplication is made.
inline void QuietOffscreenQt() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// The program data and fill patterns as the built program finds them in [source].
struct TSourceProgram {
    TProgramData program;
    TFillPatterns patterns;

    explicit TSourceProgram(const std::string& source) {
        program.settings.Load(source + "/data/qv.ini");
        program.dataFolder = source + "/";
        program.LoadLanguages(source + "/", 0);
        patterns = LoadFillPatterns(source + "/data/Fill");
    }
};

}  // namespace qv::bench
