// Scanning helpers over raw script text.
#include "TextScan.h"

#include <array>

#include "Lexer.h"

namespace qv {
namespace {

char At(std::string_view text, int i) {
    return i >= 1 && static_cast<size_t>(i) <= text.size() ? text[static_cast<size_t>(i) - 1] : '\0';
}

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// The characters a bracket scan has to look at: line breaks, quotes and the brackets. The
// scan passes everything else with one table look-up per character.
using TStopTable = std::array<bool, 256>;
constexpr TStopTable BracketStops = [] {
    TStopTable table{};
    for (char c : {'\r', '"', '(', ')', '[', ']', '{', '}'}) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

}  // namespace

std::string_view ReadIdentifier(std::string_view text, int position) {
    if (position < 1) return {};
    int end = position;
    const int length = Length(text);
    while (end <= length && IsIdentifierChar(text[static_cast<size_t>(end) - 1])) ++end;
    return text.substr(static_cast<size_t>(position) - 1, static_cast<size_t>(end - position));
}

TBracketMatch FindMatching(std::string_view text, int& position, char opening, char closing) {
    TBracketMatch m;
    // Indices stay within 1 … length here: the characters are read directly.
    const int length = Length(text);
    const char* data = text.data();  // data[i - 1] is the character at 1-based i
    int i = position < 1 ? 1 : position;
    int breaks = 0;
    for (; i <= length && data[i - 1] != opening; ++i)
        if (data[i - 1] == '\r') ++breaks;
    if (i > length) return m;
    m.open = i;
    m.breaksBefore = breaks;
    int depth = 1;
    bool quoted = false;
    TStopTable own;
    const bool* stops = BracketStops.data();
    if (!BracketStops[static_cast<unsigned char>(opening)] || !BracketStops[static_cast<unsigned char>(closing)]) {
        own = BracketStops;
        own[static_cast<unsigned char>(opening)] = own[static_cast<unsigned char>(closing)] = true;
        stops = own.data();
    }
    for (++i; i <= length; ++i) {
        const char c = data[i - 1];
        if (!stops[static_cast<unsigned char>(c)]) continue;
        if (c == '\r') {
            ++breaks;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == opening) {
            ++depth;
        } else if (!quoted && c == closing && --depth == 0) {
            m.found = true;
            m.close = i;
            m.breaksTotal = breaks;
            position = i;
            return m;
        }
    }
    return m;
}

TStatementEnd FindStatementEnd(std::string_view text, int& position) {
    TStatementEnd s;
    int i = position + 1;
    int breaks = 0;
    for (; i <= Length(text) && (At(text, i) == ' ' || At(text, i) == '\r'); ++i)
        if (At(text, i) == '\r') ++breaks;
    if (i > Length(text)) return s;
    s.breaksBefore = breaks;
    if (At(text, i) == '{') {
        int p = i;
        TBracketMatch m = FindMatching(text, p, '{', '}');
        if (!m.found) return s;
        s.found = true;
        s.bodyStart = m.open + 1;
        s.bodyEnd = m.close - 1;
        s.breaksTotal = breaks + m.breaksTotal;
        position = m.close;
        return s;
    }
    s.bodyStart = i;
    bool quoted = false;
    for (; i <= Length(text); ++i) {
        char c = At(text, i);
        if (c == '\r') ++breaks;
        else if (c == '"') quoted = !quoted;
        else if (c == ';' && !quoted) {
            s.found = true;
            s.bodyEnd = i - 1;
            s.breaksTotal = breaks;
            position = i;
            return s;
        }
    }
    return s;
}

}  // namespace qv
