// The runtime of one open task: objects, value lists, scopes, run state, errors, sheet and
// styles, from a runtime reset until the task is closed.
#pragma once

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "script/ErrorSink.h"
#include "script/Messages.h"
#include "script/NameTree.h"
#include "script/Object.h"
#include "script/ProgramData.h"
#include "script/RunHost.h"
#include "script/RunState.h"
#include "script/SheetState.h"
#include "script/Styles.h"
#include "script/ValueList.h"

namespace qv {

// What objects and value lists read from the block that is running: its line counter, the
// name of its function and its scope (null: the scope of the block below it).
struct TBlockFrame {
    int line = 0;
    std::string function;
    TNameTree* scope = nullptr;
};

// Everything one task owns. Several runtimes may live side by side; each is used from one
// thread. Destroying it frees every list and object it still holds.
class TRuntime final : public TErrorSink {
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
    void Report(int message, std::initializer_list<TMessageArg> args = {}, bool fatal = true);

    // The error list, one line per report.
    const std::vector<std::string>& ErrorList() const { return m_errors; }
    void ClearErrorList() { m_errors.clear(); }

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
    void PushBlock(TBlockFrame& frame) { m_blocks.push_back(&frame); }
    // Ends the current block.
    void PopBlock() { m_blocks.pop_back(); }
    // The current block, or null outside a run.
    TBlockFrame* CurrentBlock() const { return m_blocks.empty() ? nullptr : m_blocks.back(); }
    int BlockDepth() const { return static_cast<int>(m_blocks.size()); }
    // Whether a block is running: objects made now are stamped.
    bool InRun() const { return !m_blocks.empty(); }
    // The current block's line, or 0 without one.
    int CurrentLine() const { return m_blocks.empty() ? 0 : m_blocks.back()->line; }
    // The current block's function, or "hlavni" without one.
    const std::string& CurrentFunction() const;
    // The scope of the current block (the nearest below it that has one), or the global scope.
    TNameTree& CurrentScope();

    // The step a new object belongs to: the length of the step list + 1.
    int CurrentStep() const { return static_cast<int>(run.stepList.size()) + 1; }

    // Rebuilds the default styles from the settings and the sheet's view mode.
    void ResetDefaultStyles();

    TRunState run;
    TSheetState sheet;
    TDefaultStyles defaultStyles;
    TSharedStyles sharedStyles;

private:
    void DestroyEverything();

    TRunHost& m_host;
    const TProgramData& m_program;
    std::mt19937_64& m_random;
    std::vector<std::string> m_errors;
    TObjectRegistry m_objects;
    TListRegistry m_lists;
    TNameTree m_globalScope;
    std::vector<TBlockFrame*> m_blocks;
};

}  // namespace qv
