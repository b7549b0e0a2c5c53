// The runtime of one task: construction, error reports, blocks and the final clean-up.
#include "script/Runtime.h"

#include <algorithm>
#include <iterator>

#include "script/Block.h"

namespace qv {

TRuntime::TRuntime(TRunHost& host, const TProgramData& program, std::mt19937_64& random)
    : sheet(TSheetState::FromSettings(program.settings.Paper)),
      m_host(host),
      m_program(program),
      m_random(random),
      m_mainName(&InternName("hlavni")) {
    ResetDefaultStyles();
}

TRuntime::~TRuntime() { DestroyEverything(); }

void TRuntime::DestroyEverything() {
    // Nothing made from here on belongs to a run.
    lastPausedBlock = nullptr;
    while (!m_blocks.empty()) {
        TBlockFrame* frame = m_blocks.back();
        m_blocks.pop_back();
        if (frame->ownedByRuntime) FreeBlock(*this, static_cast<TBlock&>(*frame));
    }
    while (TQVS* list = m_lists.Named().Last()) DestroyList(list);
    while (TQVS* list = m_lists.Temporaries().Last()) DestroyList(list);
    // What is left is held by no list or only by a group's own items (a cycle); destroying
    // an object releases what it keeps, so take the first until none is left.
    while (TQVObject* object = m_objects.All().First()) DestroyObject(object);
    sharedStyles.Clear();
}

void TRuntime::ReportError(int line, const std::string& text, bool fatal) {
    if (!fatal && run.suppressMessages) return;
    TErrorLine entry{line, text, fatal};
    // One report, one line: the error list is read back line by line.
    std::replace_if(entry.text.begin(), entry.text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    m_errors.push_back(std::move(entry));
    if (fatal) run.error = true;
}

void TRuntime::Report(TMsg message, std::initializer_list<TMessageArg> args, bool fatal) {
    ReportError(CurrentLine(), Messages().Format(message, args), fatal);
}

void TRuntime::DestroyAllNamedLists() {
    while (TQVS* list = m_lists.Named().Last()) DestroyList(list);
    m_host.UpdateObjectList();
}

void TRuntime::DestroyAllTemporaries() {
    while (TQVS* list = m_lists.Temporaries().Last()) DestroyList(list);
    m_host.UpdateObjectList();
}

void TRuntime::RemoveBlock(TBlockFrame& frame) {
    // Nearly always the current block: searched from the top.
    auto found = std::find(m_blocks.rbegin(), m_blocks.rend(), &frame);
    if (found == m_blocks.rend()) return;
    auto it = std::prev(found.base());
    if (lastPausedBlock == &frame) lastPausedBlock = it == m_blocks.begin() ? nullptr : *(it - 1);
    m_blocks.erase(it);
}

const std::string& TRuntime::InternName(std::string_view name) {
    auto it = m_names.find(name);
    if (it == m_names.end()) it = m_names.emplace(name).first;
    return *it;
}

TNameTree& TRuntime::CurrentScope() {
    for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it)
        if ((*it)->scope) return *(*it)->scope;
    return m_globalScope;
}

void TRuntime::ResetDefaultStyles() {
    qv::ResetDefaultStyles(defaultStyles, m_program.settings.Drawing, sheet.viewMode == 0);
}

}  // namespace qv

namespace qv {

void TRunHost::WaitWhilePaused(TRunState& state) { state.paused = false; }

}  // namespace qv
