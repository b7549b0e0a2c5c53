// Runs golden task files through `qvc run --json` and checks them against their
// expectation comments and their optional .expected documents.
//
//   golden_runner --qvc PATH [--update] [--messages] CASE.qv …
//
// Exit status 0 when every case passes. With --update, each existing CASE.expected is
// rewritten from the run (keeping the members it names) instead of compared. With
// --messages, lines that are not fatal (warnings, the texts of "text") need no
// expectation: the manual shows them to its reader beside the example.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GoldenMatch.h"

namespace {

namespace fs = std::filesystem;
using qv::golden::TJson;

struct TProcessResult {
    int status = -1;  // the exit status; -1 when the process did not exit normally
    std::string out, err;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Runs [program] with [arguments] in [folder], its output captured through files (a pipe
// could fill up while we wait).
TProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                   const fs::path& folder) {
    TProcessResult result;
    char outName[] = "/tmp/golden-out-XXXXXX";
    char errName[] = "/tmp/golden-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0) {
        result.err = "cannot make temporary files";
        return result;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        dup2(outFd, 1);
        dup2(errFd, 2);
        const int nullFd = open("/dev/null", O_RDONLY);
        if (nullFd >= 0) dup2(nullFd, 0);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    close(outFd);
    close(errFd);
    result.out = ReadAll(outName);
    result.err = ReadAll(errName);
    std::remove(outName);
    std::remove(errName);
    return result;
}

bool Contains(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l == line) return true;
    return false;
}

// The error lines "N: text" of standard error as the errors member of a document; the
// check command reports fatal errors only.
TJson ErrorsFromStandardError(const std::string& err) {
    TJson errors = TJson::array();
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos || line.rfind("qvc:", 0) == 0) continue;
        errors.push_back({{"line", std::atoi(line.substr(0, colon).c_str())},
                          {"text", line.substr(colon + 2)},
                          {"fatal", true}});
    }
    return TJson{{"errors", errors}};
}

// Checks one case; prints what is wrong and returns whether it passed.
bool CheckCase(const std::string& qvc, const fs::path& casePath, bool update, bool messagesAllowed) {
    std::vector<std::string> problems;
    const std::vector<std::string> lines = ReadLines(casePath);
    const qv::golden::TCaseExpectations expect = qv::golden::ReadExpectations(lines, problems);

    // "// qvc: check …" runs the check command, which prints no document: its errors are
    // read back from standard error.
    const bool check = !expect.qvcArguments.empty() && expect.qvcArguments[0] == "check";
    std::vector<std::string> arguments{check ? "check" : "run", casePath.filename().string()};
    if (!check) arguments.push_back("--json");
    arguments.insert(arguments.end(), expect.qvcArguments.begin() + (check ? 1 : 0),
                     expect.qvcArguments.end());
    const TProcessResult run = Run(qvc, arguments, casePath.parent_path());

    TJson document;
    if (check) {
        document = ErrorsFromStandardError(run.err);
    } else {
        try {
            document = TJson::parse(run.out);
        } catch (const std::exception& e) {
            problems.push_back(std::string("the output is not JSON: ") + e.what());
        }
    }

    fs::path expectedPath = casePath;
    expectedPath.replace_extension(".expected");
    TJson expectedDocument;
    const bool hasExpected = fs::exists(expectedPath);
    if (hasExpected) {
        try {
            expectedDocument = TJson::parse(ReadAll(expectedPath));
        } catch (const std::exception& e) {
            problems.push_back(expectedPath.filename().string() + " is not JSON: " + e.what());
        }
    }

    if (document.is_object()) {
        const TJson errors = document.value("errors", TJson::array());
        bool anyFatal = false;
        for (const TJson& error : errors) {
            const int line = error.value("line", 0);
            const std::string text = error.value("text", "");
            const bool fatal = error.value("fatal", false);
            anyFatal = anyFatal || fatal;
            // Every error line is also on standard error, as the list shows it.
            if (!Contains(run.err, std::to_string(line) + ": " + text) && !(line == 0 && Contains(run.err, text)))
                problems.push_back("error line \"" + std::to_string(line) + ": " + text + "\" is not on standard error");
            // A .expected file that lists the errors checks them in full.
            if (hasExpected && expectedDocument.contains("errors")) continue;
            bool expected = messagesAllowed && !fatal;
            for (const auto& e : expect.errors)
                expected = expected || (e.line == line && text.find(e.substring) != std::string::npos);
            if (!expected) problems.push_back("unexpected error at line " + std::to_string(line) + ": " + text);
        }
        for (const auto& e : expect.errors) {
            bool found = false;
            for (const TJson& error : errors)
                found = found || (error.value("line", 0) == e.line &&
                                  error.value("text", "").find(e.substring) != std::string::npos);
            if (!found)
                problems.push_back("line " + std::to_string(e.line) + ": expected an error" +
                                   (e.substring.empty() ? "" : " containing \"" + e.substring + "\""));
        }
        // The exit status follows the error flag, which only a fatal report (or an ended
        // run, whose closing line counts as fatal) sets.
        const int wanted = expect.exitStatus >= 0 ? expect.exitStatus : (anyFatal ? 1 : 0);
        if (run.status != wanted)
            problems.push_back("exit status " + std::to_string(run.status) + ", expected " + std::to_string(wanted));
        for (const auto& v : expect.values) qv::golden::CheckValues(v, document, problems);

        if (hasExpected && update) {
            std::ofstream(expectedPath) << qv::golden::Refresh(expectedDocument, document).dump(2) << "\n";
        } else if (hasExpected) {
            qv::golden::IsSubset(expectedDocument, document, expectedPath.filename().string(), problems);
        }
    } else if (run.status != expect.exitStatus) {
        problems.push_back("exit status " + std::to_string(run.status));
    }

    if (problems.empty()) {
        std::cout << "ok   " << casePath.string() << "\n";
        return true;
    }
    std::cout << "FAIL " << casePath.string() << "\n";
    for (const std::string& p : problems) std::cout << "     " << p << "\n";
    if (!run.err.empty()) std::cout << "     standard error:\n" << run.err;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string qvc;
    bool update = false;
    bool messagesAllowed = false;
    std::vector<fs::path> cases;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--qvc" && i + 1 < argc) {
            qvc = fs::absolute(argv[++i]).string();
        } else if (arg == "--update") {
            update = true;
        } else if (arg == "--messages") {
            messagesAllowed = true;
        } else {
            cases.push_back(fs::absolute(arg));
        }
    }
    if (qvc.empty() || cases.empty()) {
        std::cerr << "usage: golden_runner --qvc PATH [--update] [--messages] CASE.qv …\n";
        return 2;
    }
    bool ok = true;
    for (const fs::path& c : cases) ok = CheckCase(qvc, c, update, messagesAllowed) && ok;
    return ok ? 0 : 1;
}
