// qvc: runs task files without a window, for batch use and the script-level tests.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>
#include <QGuiApplication>

#include "Commands.h"
#include "Graphics.h"

namespace {

using namespace qv::cli;

// Registers --settings and --lang on the given subcommand and binds them into the TStartOptions
// passed in. All three subcommands call this with their own start options.
void AddStartOptions(CLI::App& command, TStartOptions& start) {
    command.add_option("--settings", start.settingsFile,
                       "read the settings from this INI file instead of the shipped defaults");
    command.add_option("--lang", start.language,
                       "use this language (base name of a .cdl file in the language folder)");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("qvc: runs descriptive-geometry task files without a window", "qvc");
    app.set_version_flag("--version", std::string("qvc ") + QV_VERSION);
    // Exactly one subcommand must be given. With none, parse throws a ParseError, which ends the
    // program with ExitUsage.
    app.require_subcommand(1);

    TRunOptions run;
    CLI::App* runCommand = app.add_subcommand("run", "run the task from \"hlavni\", as the run command of the window does");
    runCommand->add_option("task", run.task, "the task file (.qv)")->required();
    runCommand->add_flag("--json", run.json, "print the result document on standard output");
    runCommand->add_option("--then", run.then,
                           "after the run, run this task in the same runtime (repeatable)");
    runCommand->add_flag("--full", run.full, "make every run a full run");
    AddStartOptions(*runCommand, run.start);
    runCommand->add_option("--log", run.logFile, "also write the error list to this file");
    // NonNegativeNumber accepts 0 and rejects any negative value at parse time.
    runCommand->add_option("--timeout", run.timeoutSeconds,
                           "end a run after this many seconds, as the end command does")
        ->check(CLI::NonNegativeNumber);
    runCommand->add_option("--seed", run.seed, "seed the pseudo-random generator with this number");
    runCommand->add_option("-o,--output", run.output, "draw the sheet into this file (.bmp, .png, .svg, .pdf, .emf, .wmf)");
    // CLI::Range(1, 1000) is inclusive, so 1 and 1000 pass. Values like 0 or 1001 fail the parse
    // and end with ExitUsage.
    runCommand->add_option("--resolution", run.resolution, "pixels per centimetre for -o (1 … 1000)")
        ->check(CLI::Range(1, 1000));
    runCommand->add_option("--steps", run.steps, "draw only the first N steps")->check(CLI::NonNegativeNumber);
    runCommand->add_option("--save", run.save, "after the last run, write the object file (.qvo)");

    TCheckOptions check;
    CLI::App* checkCommand = app.add_subcommand("check", "assemble the source and scan the function definitions only");
    checkCommand->add_option("task", check.task, "the task file (.qv)")->required();
    AddStartOptions(*checkCommand, check.start);

    TObjectsOptions objects;
    CLI::App* objectsCommand = app.add_subcommand("objects", "load an object file and report or draw it");
    objectsCommand->add_option("file", objects.file, "the object file (.qvo)")->required();
    objectsCommand->add_flag("--json", objects.json, "print the result document on standard output");
    objectsCommand->add_option("-o,--output", objects.output, "draw the sheet into this file");
    objectsCommand->add_option("--resolution", objects.resolution, "pixels per centimetre for -o (1 … 1000)")
        ->check(CLI::Range(1, 1000));
    AddStartOptions(*objectsCommand, objects.start);

    // CLI11 also reports --help and --version by throwing ParseError subclasses. app.exit prints
    // the matching output and returns 0 for those, so they map to ExitOk.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end well; every other parse failure is a wrong command line.
        return app.exit(e) == 0 ? ExitOk : ExitUsage;
    }

    // A subcommand pointer tests true only when that subcommand was parsed. Because exactly one is
    // required, one of the three branches below always runs.
    if (*runCommand) {
        // Every run draws, as the window does after a run: fonts need Qt's application.
        auto graphics = StartGraphics(argc, argv);
        return RunCommand(run);
    }
    // check starts no graphics, because it only assembles and scans the source.
    if (*checkCommand) return CheckCommand(check);
    // Reaching this line means objects was the chosen subcommand. It starts graphics before
    // drawing, just as run does.
    auto graphics = StartGraphics(argc, argv);
    return ObjectsCommand(objects);
}
