// Scanning helpers over raw script text.
#include "TextScan.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "Lexer.h"

namespace qv {
namespace {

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

TBracketMatch FindMatching(std::string_view text, int& position, char opening, char closing) {
    TBracketMatch m;
    // The characters are read directly between begin and end; indices are 1-based outside.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // A position below 1 starts the scan at the first character and one past the end finds
    // nothing; for example, position 3 starts at the third character, offset 2.
    const char* p = begin + (position < 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(position) - 1, text.size()));
    int breaks = 0;
    // The search for the opening bracket ignores quotes, but it counts every line break it passes,
    // which gives breaksBefore.
    for (; p < end && *p != opening; ++p)
        if (*p == '\r') ++breaks;
    if (p == end) return m;
    m.open = static_cast<int>(p - begin) + 1;
    m.breaksBefore = breaks;
    // The opening bracket just found counts as depth 1, so each nested opening adds one and each
    // closing subtracts one until the pair closes at 0.
    int depth = 1;
    bool quoted = false;
    TStopTable own;
    const bool* stops = BracketStops.data();
    // Brackets outside the fixed table, such as '<' and '>', go into a local copy of it, so the
    // fast skip still stops on them.
    if (!BracketStops[static_cast<unsigned char>(opening)] || !BracketStops[static_cast<unsigned char>(closing)]) {
        own = BracketStops;
        own[static_cast<unsigned char>(opening)] = own[static_cast<unsigned char>(closing)] = true;
        stops = own.data();
    }
    for (++p; p < end; ++p) {
        const char c = *p;
        if (!stops[static_cast<unsigned char>(c)]) continue;
        // Line breaks are counted even inside quotes, and brackets inside quotes are passed over.
        if (c == '\r') {
            ++breaks;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == opening) {
            ++depth;
        } else if (!quoted && c == closing && --depth == 0) {
            m.found = true;
            m.close = static_cast<int>(p - begin) + 1;
            m.breaksTotal = breaks;
            // For "a(b)c" from position 1, open is 2, close is 4 and position becomes 4.
            position = m.close;
            return m;
        }
    }
    // When no closing bracket matches, found stays false while open and breaksBefore are already
    // set, and [position] is unchanged.
    return m;
}

TStatementEnd FindStatementEnd(std::string_view text, int& position) {
    TStatementEnd s;
    const int length = Length(text);
    const char* data = text.data();  // data[i - 1] is the character at 1-based i
    // [position] is the last character already consumed, so the scan starts just after it; a
    // negative position starts at 1.
    int i = std::max(position, 0) + 1;
    int breaks = 0;
    for (; i <= length && (data[i - 1] == ' ' || data[i - 1] == '\r'); ++i)
        if (data[i - 1] == '\r') ++breaks;
    if (i > length) return s;
    s.breaksBefore = breaks;
    // FindMatching starts exactly on this "{", so all of its breaks lie inside the pair and are
    // added to the leading ones.
    if (data[i - 1] == '{') {
        int p = i;
        TBracketMatch m = FindMatching(text, p, '{', '}');
        if (!m.found) return s;
        s.found = true;
        // The braces are excluded, so "{}" gives bodyEnd = bodyStart - 1.
        s.bodyStart = m.open + 1;
        s.bodyEnd = m.close - 1;
        s.breaksTotal = breaks + m.breaksTotal;
        position = m.close;
        return s;
    }
    s.bodyStart = i;
    bool quoted = false;
    // For "x=1;" from position 0: bodyStart 1, bodyEnd 3, position 4.
    for (; i <= length; ++i) {
        const char c = data[i - 1];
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
    // Without a ";" outside quotes, found stays false and [position] is unchanged.
    return s;
}

}  // namespace qv
