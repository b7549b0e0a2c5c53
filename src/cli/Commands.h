// The commands of qvc: run a task, load an object file, or only check that a task compiles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::cli {

// Exit statuses of qvc.
inline constexpr int ExitOk = 0;       // the last run ended without the error flag
inline constexpr int ExitFailed = 1;   // the error flag was set: a fatal report, or an ended run
inline constexpr int ExitUsage = 2;    // a wrong command line, or a file that cannot be read

// What every command reads at start.
struct TStartOptions {
    std::string settingsFile;  // empty: the qv.ini shipped in the data folder
    std::string language;      // empty: the DefLang of the settings
};

struct TRunOptions {
    TStartOptions start;
    std::string task;
    std::vector<std::string> then;  // tasks run after it in the same runtime
    bool json = false;
    bool full = false;
    std::string logFile;            // empty: no error-list file
    double timeoutSeconds = 0;      // 0: unbounded
    std::optional<std::uint64_t> seed;
    std::string output;             // draw the sheet into this file after the last run
    int resolution = 50;            // pixels per centimetre of the output
    std::optional<int> steps;       // show only the first N steps
    std::string save;               // write the object file here after the last run
};

struct TObjectsOptions {
    TStartOptions start;
    std::string file;
    bool json = false;
    std::string output;             // draw the sheet into this file
    int resolution = 50;            // pixels per centimetre of the output
};

struct TCheckOptions {
    TStartOptions start;
    std::string task;
};

// `qvc run`: runs [options.task] and every --then task, prints the error lines on standard
// error and the result document on standard output when asked. Returns the exit status.
int RunCommand(const TRunOptions& options);

// `qvc objects`: loads the object file [options.file] into a fresh runtime as the window's
// object-file mode does, then draws and reports it as `run` does. A damaged file is read in
// part with a warning on standard error. Returns the exit status.
int ObjectsCommand(const TObjectsOptions& options);

// `qvc check`: assembles the task's source and scans its function definitions, printing the
// error lines. Returns the exit status.
int CheckCommand(const TCheckOptions& options);

}  // namespace qv::cli
