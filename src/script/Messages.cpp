// The message table.
#include "Messages.h"

#include "core/TextFile.h"

namespace qv {

// Example: backslash then n becomes a line feed; a lone backslash at the end of the line is
// copied.
std::string UnescapeMessage(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            char next = line[i + 1];
            if (next == '\\' || next == 'n' || next == 't') {
                out += next == '\\' ? '\\' : next == 'n' ? '\n' : '\t';
                ++i;
                continue;
            }
        }
        out += line[i];
    }
    return out;
}

std::string FormatMessageText(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            char c = pattern[i + 1];
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Arguments are used in order whatever the letter, as the texts given: "%s of %d%%"
            // with {"x"} gives "x of %", because %d finds no argument.
            if (c == 's' || c == 'd') {
                if (next < args.size()) out += args[next];
                ++next;
                ++i;
                continue;
            }
        }
        // A "%" at the very end, or before any other letter, is copied as it stands.
        out += pattern[i];
    }
    return out;
}

bool TMessages::Load(const std::string& path, const TMessages* fallback) {
    auto file = ReadTextFile(path);
    for (int n = 1; n <= Count; ++n) {
        if (file && static_cast<size_t>(n) < file->lines.size())
            m_texts[n] = UnescapeMessage(file->lines[static_cast<size_t>(n)]);
        else
            m_texts[n] = fallback ? fallback->Text(static_cast<TMsg>(n)) : std::string();
    }
    return file.has_value();
}

const std::string& TMessages::Text(TMsg message) const {
    static const std::string empty;
    const int n = static_cast<int>(message);
    // Out of range gives a static empty string, so the returned reference stays valid.
    return n >= 1 && n <= Count ? m_texts[static_cast<size_t>(n)] : empty;
}

std::string TMessages::Format(TMsg message, std::initializer_list<TMessageArg> args) const {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const TMessageArg& a : args) texts.push_back(a.text);
    return FormatMessageText(Text(message), texts);
}

}  // namespace qv
