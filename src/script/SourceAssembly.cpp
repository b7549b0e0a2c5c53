// Source assembly: comments, includes and language regions.
#include "SourceAssembly.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ErrorSink.h"
#include "FilePaths.h"
#include "Languages.h"
#include "Messages.h"
#include "core/TextFile.h"
#include "script/MessageIds.h"

namespace qv {
namespace fs = std::filesystem;

namespace {

// Characters that end a word in a language region; CR is one, so a word never spans lines.
bool IsWordDelimiter(char c) {
    return c == '\r' || c == ' ' || c == '(' || c == ')' || c == ',' || c == ';';
}

}  // namespace

std::string StripComments(const std::string& line, bool& inComment) {
    std::string kept;
    size_t pos = 0;
    while (pos <= line.size()) {
        if (inComment) {
            size_t close = line.find("*/", pos);
            if (close == std::string::npos) break;
            inComment = false;
            pos = close + 2;
            continue;
        }
        size_t block = line.find("/*", pos);
        size_t rest = line.find("//", pos);
        if (rest != std::string::npos && (block == std::string::npos || rest < block)) {
            kept.append(line, pos, rest - pos);
            break;
        }
        if (block != std::string::npos) {
            kept.append(line, pos, block - pos);
            inComment = true;
            pos = block + 2;
            continue;
        }
        kept.append(line, pos, std::string::npos);
        break;
    }
    size_t b = 0, e = kept.size();
    while (b < e && static_cast<unsigned char>(kept[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(kept[e - 1]) <= 32) --e;
    return kept.substr(b, e - b);
}

TSourceAssembler::TSourceAssembler(const TLanguages& languages, const TMessages& messages,
                                   TErrorSink& errors, TSourcePaths paths)
    : m_languages(languages), m_messages(messages), m_errors(errors), m_paths(std::move(paths)) {}

// Once m_failed is set every later LoadSourceFile returns empty at once, so only one fatal report
// is made, at the outermost directive's editor line.
void TSourceAssembler::Fail(TMsg message, const std::string& name) {
    m_failed = true;
    m_errors.ReportError(m_directiveLine, m_messages.Format(message, {name}), true);
}

// Nested includes look beside the file that includes them, and the editor text looks in the task
// folder; an empty result means not found.
std::string TSourceAssembler::ResolveInclude(const std::string& name) const {
    fs::path beside = m_includeStack.empty() ? fs::path(m_paths.taskFolder)
                                             : fs::path(m_includeStack.back()).parent_path();
    const fs::path folders[] = {beside, fs::path(m_paths.workingFolder), fs::path(m_paths.programFolder)};
    return FindFile(name, folders);
}

std::string TSourceAssembler::LoadSourceFile(const std::string& name) {
    if (m_failed) return {};
    std::string path = ResolveInclude(name);
    if (path.empty()) {
        Fail(TMsg::IncludeUnreadable, name);
        return {};
    }
    std::error_code ec;
    std::string canonical = fs::weakly_canonical(path, ec).string();
    if (ec) canonical = path;
    // A file already on the stack is a cycle and is reported like nesting deeper than
    // MaxIncludeDepth; canonical paths catch a file reached by different relative names.
    if (std::find(m_includeStack.begin(), m_includeStack.end(), canonical) != m_includeStack.end() ||
        static_cast<int>(m_includeStack.size()) >= MaxIncludeDepth) {
        Fail(TMsg::IncludeTooDeep, name);
        return {};
    }
    auto file = ReadTextFile(path);
    if (!file) {
        Fail(TMsg::IncludeUnreadable, name);
        return {};
    }
    std::string joined;
    bool inComment = false;
    // Lines join with a space, not a CR, so an included file adds no line breaks and the editor's
    // line numbers stay aligned.
    for (const std::string& line : file->lines) {
        joined += ' ';
        joined += StripComments(line, inComment);
    }
    // The 16 MiB limit applies to all files loaded by this assembler together, counted before
    // their own includes expand.
    m_assembledSize += joined.size();
    if (m_assembledSize > MaxSourceSize) {
        Fail(TMsg::IncludeTooDeep, name);
        return {};
    }
    // While this file is on the stack, nested includes resolve beside it, meet it in the cycle
    // check and see outermost as false, so m_directiveLine keeps its editor line.
    m_includeStack.push_back(canonical);
    std::string result = Preprocess(joined);
    m_includeStack.pop_back();
    return result;
}

// Language 0 copies characters unchanged; other languages gather them into a word translated at
// each delimiter. The language stack is local, so a "#lang" region never leaks out of an included
// file.
std::string TSourceAssembler::Preprocess(const std::string& text) {
    static const std::string Directives[] = {"#vloz \"", "#include \"", "#lang \""};
    const bool outermost = m_includeStack.empty();
    const size_t n = text.size();
    int line = 0;
    int language = 0;
    std::vector<int> savedLanguages;
    std::string out, word;
    out.reserve(n);

    size_t i = 0;
    while (i < n) {
        if (text[i] == '#') {
            int directive = -1;
            for (int d = 0; d < 3; ++d)
                if (text.compare(i, Directives[d].size(), Directives[d]) == 0) directive = d;
            if (directive >= 0) {
                size_t start = i + Directives[directive].size();
                size_t quote = text.find('"', start);
                std::string name = text.substr(start, quote == std::string::npos ? std::string::npos : quote - start);
                i = quote == std::string::npos ? n : quote + 1;
                if (directive < 2) {
                    if (outermost) m_directiveLine = line;
                    out += LoadSourceFile(name);
                } else {
                    savedLanguages.push_back(language);
                    if (m_languages.Count() > 1) {
                        int found = m_languages.FindByName(name);
                        if (found > 0) language = found;
                    }
                }
                continue;
            }
        }
        char c = text[i];
        if (c == '\r' && outermost) ++line;
        if (language == 0) {
            out += c;
            ++i;
            continue;
        }
        if (!IsWordDelimiter(c)) {
            word += c;
            ++i;
            continue;
        }
        // A word of a language region ends here: translate it, with "(" attached when a
        // call follows (spaces before the parenthesis are dropped).
        std::string translation = m_languages.TranslateName(language, word);
        // Example: in "abc  (x", "abc" ends at the first space; i jumps onto "(", "abc(" is looked
        // up, and the two spaces are never written.
        if (translation == word) {
            if (c != '(') {
                size_t next = i + 1;
                while (next < n && text[next] == ' ') ++next;
                if (next < n && text[next] == '(') {
                    i = next;
                    c = '(';
                }
            }
            if (c == '(') translation = m_languages.TranslateName(language, word + "(");
        }
        // "#endlang" arrives as a word's translation: it pops one level, or nothing when no region
        // is open in this call, and writes nothing for the word.
        if (translation == "#endlang") {
            if (!savedLanguages.empty()) {
                language = savedLanguages.back();
                savedLanguages.pop_back();
            }
            translation.clear();
        }
        out += translation;
        // The delimiter "(" is left out when the translation already ends in "(", so "abc(" gives
        // one parenthesis.
        if (!(c == '(' && !translation.empty() && translation.back() == '(')) out += c;
        word.clear();
        ++i;
    }
    return out;
}

}  // namespace qv
