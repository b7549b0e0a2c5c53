// Source assembly: comment stripping, include directives and language regions, turning
// the editor's lines and every file they include into one text whose line n is editor line n.
#pragma once

#include <string>
#include <vector>

#include "script/MessageIds.h"

namespace qv {

class TLanguages;
class TMessages;
struct TErrorSink;

// [line] without its comments, trimmed of characters up to code 32 at both ends.
// [inComment] carries an open block comment from one line to the next.
std::string StripComments(const std::string& line, bool& inComment);

// Where included files are looked up, in this order: the folder of the including file,
// the working directory, the program folder.
struct TSourcePaths {
    std::string taskFolder;     // folder of the task being assembled ("" = working directory)
    std::string workingFolder;  // "" = the process's current directory
    std::string programFolder;  // the data folder beside the program
};

// Assembles one source text. Include failures are reported once, as fatal errors at the
// editor line of the outermost directive; after the first one nothing more is included.
class TSourceAssembler {
public:
    static constexpr int MaxIncludeDepth = 32;
    static constexpr size_t MaxSourceSize = 16u << 20;

    TSourceAssembler(const TLanguages& languages, const TMessages& messages, TErrorSink& errors,
                     TSourcePaths paths);

    // Expands "#vloz", "#include" and "#lang" regions in [text] (lines separated by CR).
    std::string Preprocess(const std::string& text);

    // The file [name] as one line: its lines stripped of comments, each preceded by a
    // space, then preprocessed with a language state of its own.
    std::string LoadSourceFile(const std::string& name);

    // Whether an include failed.
    bool Failed() const { return m_failed; }

private:
    std::string ResolveInclude(const std::string& name) const;
    void Fail(TMsg message, const std::string& name);

    const TLanguages& m_languages;
    const TMessages& m_messages;
    TErrorSink& m_errors;
    TSourcePaths m_paths;

    std::vector<std::string> m_includeStack;  // canonical paths of the files being read
    int m_directiveLine = 0;                  // editor line of the outermost directive
    size_t m_assembledSize = 0;
    bool m_failed = false;
};

}  // namespace qv
