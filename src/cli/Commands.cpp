// The commands of qvc: run a task, load an object file, or only check that a task compiles.
#include "Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "CliHost.h"
#include "ResultDocument.h"
#include "builtins/Registry.h"
#include "core/TextFile.h"
#include "render/BaseObjects.h"
#include "script/MessageIds.h"
#include "script/ObjectFile.h"
#include "script/ProgramData.h"
#include "script/RunDriver.h"
#include "script/Runtime.h"
#include "script/SourceAssembly.h"
#include "script/Statements.h"

namespace qv::cli {
namespace {

// Reads the settings and the language as [options] say into [program]; false after
// printing why the command line cannot be followed.
bool LoadProgram(const TStartOptions& options, TProgramData& program) {
    const std::string dataFolder = DataFolder();
    // Never the user's own settings: batch output must not depend on who runs it.
    if (!options.settingsFile.empty()) {
        if (!program.settings.Load(options.settingsFile)) {
            std::fprintf(stderr, "qvc: cannot read the settings file %s\n",
                         options.settingsFile.c_str());
            return false;
        }
    } else {
        program.settings.Load(dataFolder + "qv.ini");  // missing: the built-in defaults
    }
    program.LoadLanguages(dataFolder, program.settings.QV.DefLang);
    if (options.language.empty()) return true;

    int index = program.languages.FindByName(options.language);
    if (index == 0 && options.language != program.languages.Name(0)) {
        std::string known = program.languages.Name(0);
        for (int i = 1; i < program.languages.Count(); ++i) known += ", " + program.languages.Name(i);
        std::fprintf(stderr, "qvc: unknown language %s (known: %s)\n", options.language.c_str(),
                     known.c_str());
        return false;
    }
    if (index != program.language) program.LoadLanguages(dataFolder, index);
    return true;
}

// The lines of the task file [path]; empty after printing why it cannot be read.
std::optional<std::vector<std::string>> ReadTask(const std::string& path) {
    std::optional<TTextFile> file = ReadTextFile(path);
    if (!file) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(path, ec);
        std::fprintf(stderr, "qvc: cannot read %s: %s\n", path.c_str(),
                     exists ? "not a readable regular text file" : "no such file");
        return std::nullopt;
    }
    return std::move(file->lines);
}

// Includes are looked up beside the task, then in the working folder, then beside qvc.
TSourcePaths PathsFor(const std::string& task, const TProgramData& program) {
    std::error_code ec;
    TSourcePaths paths;
    paths.taskFolder = std::filesystem::absolute(task, ec).parent_path().string();
    paths.workingFolder = std::filesystem::current_path(ec).string();
    paths.programFolder = program.dataFolder;
    return paths;
}

void PrintErrors(const TRuntime& runtime) {
    for (const TErrorLine& line : runtime.ErrorList())
        std::fprintf(stderr, "%s\n", line.Display().c_str());
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
}

// Draws the sheet into [output] when one is named and prints the result document when
// [json] asks for it, with the labels of that picture. Returns the exit status: ExitUsage
// when the picture could not be written (the reason is on standard error), else [status].
int FinishCommand(TCliHost& host, const TRuntime& runtime, const std::string& output, int resolution,
                  bool json, int status) {
    if (!output.empty()) {
        const std::string failure = host.DrawToFile(output, resolution);
        if (!failure.empty()) {
            std::fprintf(stderr, "qvc: cannot write %s: %s\n", output.c_str(), failure.c_str());
            return ExitUsage;
        }
    }
    if (json) {
        // Labels exist only where a picture was drawn.
        const std::string document = ResultDocument(runtime, output.empty() ? nullptr : &host.Labels());
        std::fwrite(document.data(), 1, document.size(), stdout);
    }
    return status;
}

}  // namespace

int RunCommand(const TRunOptions& options) {
    TProgramData program;
    if (!LoadProgram(options.start, program)) return ExitUsage;

    // Every task is read before the first run, so a bad name costs no run.
    std::vector<std::string> tasks{options.task};
    tasks.insert(tasks.end(), options.then.begin(), options.then.end());
    std::vector<std::vector<std::string>> lines;
    for (const std::string& task : tasks) {
        auto taskLines = ReadTask(task);
        if (!taskLines) return ExitUsage;
        lines.push_back(std::move(*taskLines));
    }

    std::mt19937_64 random(options.seed ? *options.seed : ClockSeed());
    TCliHost host(options.timeoutSeconds, program.dataFolder);
    TRuntime runtime(host, program, random);
    host.Attach(runtime);
    RegisterBuiltins(runtime);
    InitPlanes(runtime);
    runtime.errorLogPath = options.logFile;

    for (std::size_t i = 0; i < tasks.size(); ++i) {
        runtime.sourcePaths = PathsFor(tasks[i], program);
        if (options.full) runtime.run.fullRun = true;
        RunScript(runtime, lines[i]);
        PrintErrors(runtime);
    }
    if (options.steps) {
        // As stepping back in the window: fewer steps shown, the sheet drawn again.
        const int recorded = static_cast<int>(runtime.run.stepList.size());
        runtime.run.shownSteps = std::clamp(*options.steps, 0, recorded);
        runtime.run.redrawFrom = 0;
        host.Redraw();
    }
    if (!options.save.empty()) {
        const std::string failure = WriteObjectFile(runtime, options.save);
        if (!failure.empty()) {
            const std::string message = program.messages.Format(TMsg::CannotWriteFile, {options.save, failure});
            std::fprintf(stderr, "qvc: %s\n", message.c_str());
            return ExitUsage;
        }
    }
    return FinishCommand(host, runtime, options.output, options.resolution, options.json,
                         runtime.run.error ? ExitFailed : ExitOk);
}

int ObjectsCommand(const TObjectsOptions& options) {
    TProgramData program;
    if (!LoadProgram(options.start, program)) return ExitUsage;

    std::mt19937_64 random(0);  // nothing runs
    TCliHost host(0, program.dataFolder);
    TRuntime runtime(host, program, random);
    host.Attach(runtime);
    RegisterBuiltins(runtime);
    // The objects take the place of the base objects, as in the window.
    const TObjectFileRead read = ReadObjectFile(runtime, options.file);
    if (!read.opened) {
        const std::string message = program.messages.Format(TMsg::CannotOpenFile, {options.file, read.reason});
        std::fprintf(stderr, "qvc: %s\n", message.c_str());
        return ExitUsage;
    }
    if (!read.complete) host.ErrorBox(program.messages.Format(TMsg::ObjectFileDamaged, {options.file}), false);
    host.Redraw();
    return FinishCommand(host, runtime, options.output, options.resolution, options.json, ExitOk);
}

int CheckCommand(const TCheckOptions& options) {
    TProgramData program;
    if (!LoadProgram(options.start, program)) return ExitUsage;
    auto lines = ReadTask(options.task);
    if (!lines) return ExitUsage;

    std::mt19937_64 random(0);  // nothing runs, nothing draws a number
    TCliHost host(0, program.dataFolder);
    TRuntime runtime(host, program, random);
    host.Attach(runtime);
    RegisterBuiltins(runtime);
    runtime.sourcePaths = PathsFor(options.task, program);

    const std::string source = AssembleSource(runtime, *lines);
    if (!source.empty()) ScanFunctions(runtime, source);
    PrintErrors(runtime);
    return runtime.run.error || !runtime.ErrorList().empty() ? ExitFailed : ExitOk;
}

}  // namespace qv::cli
