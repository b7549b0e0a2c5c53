// The runtime reset of the window.
#include "app/Session.h"

#include <chrono>
#include <filesystem>

#include "app/PaperDrawing.h"
#include "builtins/Registry.h"
#include "script/ObjectFile.h"
#include "script/ProgramData.h"
#include "script/Runtime.h"

namespace qv::app {
namespace {

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

TTaskSession::TTaskSession(const TProgramData& program, const TFillPatterns* patterns, TPrinterPaper& printer)
    : m_program(program), m_patterns(patterns), m_printer(printer), m_random(ClockSeed()) {}

TTaskSession::~TTaskSession() { Release(); }

bool TTaskSession::Running() const { return m_runtime && m_runtime->run.running; }

void TTaskSession::Release() {
    // The drawer refers to the runtime: it goes first.
    m_drawing.reset();
    m_runtime.reset();
}

bool TTaskSession::Reset(TRunHost& host, const std::string& taskPath, const std::string* objectFile) {
    Release();
    m_runtime = std::make_unique<TRuntime>(host, m_program, m_random);
    RegisterBuiltins(*m_runtime);
    // An object file's objects take the place of the base objects.
    bool complete = true;
    if (objectFile) complete = DecodeObjectFile(*m_runtime, *objectFile);
    else MakeBaseObjects(*m_runtime);
    // The error list is copied beside the task, in the working directory.
    m_runtime->errorLogPath = "log.txt";
    SetTaskPath(taskPath);
    if (auto page = m_printer.PageSize()) m_paper = *page;
    m_runtime->sheet.paperW = m_paper.width;
    m_runtime->sheet.paperH = m_paper.height;
    m_drawing = std::make_unique<TPaperDrawing>(*m_runtime, m_patterns);
    return complete;
}

void TTaskSession::SetTaskPath(const std::string& taskPath) {
    if (!m_runtime) return;
    std::error_code ec;
    TSourcePaths& paths = m_runtime->sourcePaths;
    paths.taskFolder = taskPath.empty() ? std::string()
                                        : std::filesystem::absolute(taskPath, ec).parent_path().string();
    paths.workingFolder.clear();  // the process's current directory, which follows the task
    paths.programFolder = m_program.dataFolder;
}

}  // namespace qv::app
