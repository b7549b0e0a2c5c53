// The runtime of one open task: objects, value lists, scopes, run state, errors, sheet and
// styles, from a runtime reset until the task is closed.
#pragma once

#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "script/ErrorSink.h"
#include "script/Evaluator.h"
#include "script/Functions.h"
#include "script/MemoryPool.h"
#include "script/Messages.h"
#include "script/NameTree.h"
#include "script/Object.h"
#include "script/ProgramData.h"
#include "script/RunHost.h"
#include "script/RunState.h"
#include "script/SheetState.h"
#include "script/SourceAssembly.h"
#include "script/Styles.h"
#include "script/ValueList.h"

namespace qv {

// What objects and value lists read from the block that is running: its line counter, the
// name of its function and its scope (null: the scope of the block below it).
struct TBlockFrame {
    virtual ~TBlockFrame() = default;
    int line = 0;
    std::string function;
    // [function] as the runtime keeps it (TRuntime::InternName), set when the frame is first
    // pushed: the lists made in the block point to it instead of copying the name.
    const std::string* ownerName = nullptr;
    TNameTree* scope = nullptr;
    bool ownedByRuntime = false;  // made by MakeBlock: freed with the runtime if still running
};

// One line of the error list.
struct TErrorLine {
    int line = 0;      // the editor line; 0 when the report names none
    std::string text;  // one line: breaks inside a report became spaces
    bool fatal = false;
    bool numbered = true;  // shown as "line: text"; the closing line of an ended run is not

    // The line as the error list shows it and "log.txt" stores it.
    std::string Display() const { return numbered ? std::to_string(line) + ": " + text : text; }
};

// Everything one task owns. Several runtimes may live side by side; each is used from one
// thread. Destroying it frees every list and object it still holds.
class TRuntime final : public TErrorSink {
    // First, so that it goes last: every list, object and block of the runtime lives in it.
    TMemoryPool m_pool;

public:
    // A runtime reset: empty registries and scopes, the sheet from [program]'s settings, the
    // default styles built. [host], [program] and [random] (the process's generator, never
    // reseeded here) must outlive the runtime.
    TRuntime(TRunHost& host, const TProgramData& program, std::mt19937_64& random);
    ~TRuntime() override;
    TRuntime(const TRuntime&) = delete;
    TRuntime& operator=(const TRuntime&) = delete;

    const TProgramData& Program() const { return m_program; }
    const TSettings& Settings() const { return m_program.settings; }
    const TMessages& Messages() const { return m_program.messages; }
    const TLanguages& Languages() const { return m_program.languages; }
    TRunHost& Host() const { return m_host; }
    std::mt19937_64& Random() const { return m_random; }

    // Adds "[line]: [text]" to the error list (line breaks in [text] become spaces). A fatal
    // report is always listed and sets the error flag; another only while messages are not
    // suppressed.
    void ReportError(int line, const std::string& text, bool fatal) override;

    // Reports message [message] formatted with [args] at the current block's line.
    void Report(TMsg message, std::initializer_list<TMessageArg> args = {}, bool fatal = true);

    // The error list, one line per report.
    const std::vector<TErrorLine>& ErrorList() const { return m_errors; }
    void ClearErrorList() { m_errors.clear(); }
    // Drops the reports after the first [count] (an attempt that must leave no trace).
    void TruncateErrorList(size_t count) {
        if (count < m_errors.size()) m_errors.resize(count);
    }
    // Replaces the error list by the one unnumbered line [text].
    void SetClosingLine(std::string text, bool fatal) { m_errors = {{0, std::move(text), fatal, false}}; }

    // The memory of the runtime's lists, objects and blocks.
    TMemoryPool& Pool() { return m_pool; }

    // Every live object, and the counters.
    const TObjectRegistry& Objects() const { return m_objects; }
    TObjectRegistry& Objects() { return m_objects; }

    // Variables, temporaries and the count of live lists.
    const TListRegistry& Lists() const { return m_lists; }
    TListRegistry& Lists() { return m_lists; }

    // Destroys every variable (closing the file), then refreshes the inspector.
    void DestroyAllNamedLists();
    // Destroys every free temporary (the mouse construction's clean-up), then refreshes the
    // inspector.
    void DestroyAllTemporaries();

    // The scope of "hlavni" and of everything made outside a run.
    TNameTree& GlobalScope() { return m_globalScope; }

    // Makes [frame] the current block; it must stay alive until PopBlock.
    void PushBlock(TBlockFrame& frame) {
        if (!frame.ownerName) frame.ownerName = &InternName(frame.function);
        m_blocks.push_back(&frame);
    }
    // Ends the current block.
    void PopBlock() { m_blocks.pop_back(); }
    // Takes [frame] off the block stack wherever it stands; a last paused block that goes
    // hands the mark to the block below it.
    void RemoveBlock(TBlockFrame& frame);
    // The block stack, the current block last.
    const std::vector<TBlockFrame*>& Blocks() const { return m_blocks; }
    // The current block, or null outside a run.
    TBlockFrame* CurrentBlock() const { return m_blocks.empty() ? nullptr : m_blocks.back(); }
    int BlockDepth() const { return static_cast<int>(m_blocks.size()); }
    // Whether a block is running: objects made now are stamped.
    bool InRun() const { return !m_blocks.empty(); }
    // The current block's line, or 0 without one.
    int CurrentLine() const { return m_blocks.empty() ? 0 : m_blocks.back()->line; }
    // The current block's function, or "hlavni" without one; kept by the runtime.
    const std::string& CurrentFunction() const {
        return m_blocks.empty() ? *m_mainName : *m_blocks.back()->ownerName;
    }

    // The runtime's own copy of the function name [name], kept until the runtime goes: lists
    // record the function that made them by pointing to it.
    const std::string& InternName(std::string_view name);
    // The scope of the current block (the nearest below it that has one), or the global scope.
    TNameTree& CurrentScope();

    // The step a new object belongs to: the length of the step list + 1.
    int CurrentStep() const { return static_cast<int>(run.stepList.size()) + 1; }

    // Rebuilds the default styles from the settings and the sheet's view mode.
    void ResetDefaultStyles();

    // The value lists that are neither variables nor the one being built: statistics.
    int AnonymousListCount() const {
        return m_lists.LiveCount() - static_cast<int>(m_lists.Named().Size()) - 1;
    }

    TFunctionTable functions;
    TSourcePaths sourcePaths;          // where included files are looked up
    std::string errorLogPath;          // the error list is written there after a run; empty: not
    TEvaluatorPool evaluatorPool;
    int callDepth = 0;                 // calls now nested
    TBlockFrame* lastPausedBlock = nullptr;

    TRunState run;
    TSheetState sheet;
    TDefaultStyles defaultStyles;
    TSharedStyles sharedStyles;

private:
    void DestroyEverything();

    TRunHost& m_host;
    const TProgramData& m_program;
    std::mt19937_64& m_random;
    std::vector<TErrorLine> m_errors;
    TObjectRegistry m_objects;
    TListRegistry m_lists;
    TNameTree m_globalScope;
    std::vector<TBlockFrame*> m_blocks;
    std::set<std::string, std::less<>> m_names;  // see InternName
    const std::string* m_mainName;               // "hlavni" in m_names
};

}  // namespace qv
