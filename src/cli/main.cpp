// qvc: runs task files without a window, for batch use and the script-level tests.
#include <cctype>
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>
#include <QGuiApplication>

#include "Commands.h"
#include "Graphics.h"

namespace {

using namespace qv::cli;

// Options whose work is not done yet: accepted by the parser so that the message names
// them, and then refused.
struct TLaterOptions {
    std::string save;
};

// The output formats the vector devices will write; a raster is written for any other name.
bool IsVectorFormat(const std::string& path) {
    std::string lower;
    for (char c : path) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* extension : {".svg", ".pdf", ".emf", ".wmf"}) {
        const std::string e = extension;
        if (lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

void AddStartOptions(CLI::App& command, TStartOptions& start) {
    command.add_option("--settings", start.settingsFile,
                       "read the settings from this INI file instead of the shipped defaults");
    command.add_option("--lang", start.language,
                       "use this language (base name of a .cdl file in the language folder)");
}

int NotYet(const char* what) {
    std::fprintf(stderr, "qvc: %s is not available yet\n", what);
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("qvc: runs descriptive-geometry task files without a window", "qvc");
    app.set_version_flag("--version", std::string("qvc ") + QV_VERSION);
    app.require_subcommand(1);

    TRunOptions run;
    TLaterOptions later;
    CLI::App* runCommand = app.add_subcommand("run", "run the task from \"hlavni\", as the run command of the window does");
    runCommand->add_option("task", run.task, "the task file (.qv)")->required();
    runCommand->add_flag("--json", run.json, "print the result document on standard output");
    runCommand->add_option("--then", run.then,
                           "after the run, run this task in the same runtime (repeatable)");
    runCommand->add_flag("--full", run.full, "make every run a full run");
    AddStartOptions(*runCommand, run.start);
    runCommand->add_option("--log", run.logFile, "also write the error list to this file");
    runCommand->add_option("--timeout", run.timeoutSeconds,
                           "end a run after this many seconds, as the end command does")
        ->check(CLI::NonNegativeNumber);
    runCommand->add_option("--seed", run.seed, "seed the pseudo-random generator with this number");
    runCommand->add_option("-o,--output", run.output, "draw the sheet into this file (.bmp, .png)");
    runCommand->add_option("--resolution", run.resolution, "pixels per centimetre for -o (1 … 1000)")
        ->check(CLI::Range(1, 1000));
    runCommand->add_option("--steps", run.steps, "draw only the first N steps")->check(CLI::NonNegativeNumber);
    CLI::Option* save = runCommand->add_option("--save", later.save,
                                               "after the last run, write the object file");

    TCheckOptions check;
    CLI::App* checkCommand = app.add_subcommand("check", "assemble the source and scan the function definitions only");
    checkCommand->add_option("task", check.task, "the task file (.qv)")->required();
    AddStartOptions(*checkCommand, check.start);

    std::string objectFile;
    CLI::App* objectsCommand = app.add_subcommand("objects", "load an object file and report or draw it");
    objectsCommand->add_option("file", objectFile, "the object file (.qvo)")->required();
    objectsCommand->allow_extras();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end well; every other parse failure is a wrong command line.
        return app.exit(e) == 0 ? ExitOk : ExitUsage;
    }

    if (*runCommand) {
        if (*save) return NotYet("--save (writing the object file)");
        if (IsVectorFormat(run.output)) return NotYet("-o into SVG, PDF, EMF or WMF");
        // Every run draws, as the window does after a run: fonts need Qt's application.
        auto graphics = StartGraphics(argc, argv);
        return RunCommand(run);
    }
    if (*checkCommand) return CheckCommand(check);
    return NotYet("the objects command");
}
