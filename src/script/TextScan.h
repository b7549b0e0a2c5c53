// Scanning helpers over raw script text: identifiers, bracket pairs and statement ends.
// Positions are 1-based character indices, as the lexer uses them.
#pragma once

#include <cstddef>
#include <string_view>

#include "script/Lexer.h"

namespace qv {

// The longest run of identifier characters starting at 1-based [position] (maybe empty).
// Inline: every statement and every name of an expression is read with it.
inline std::string_view ReadIdentifier(std::string_view text, int position) {
    if (position < 1 || static_cast<std::size_t>(position) > text.size()) return {};
    const char* begin = text.data() + (position - 1);
    const char* end = text.data() + text.size();
    const char* p = begin;
    while (p < end && IsIdentifierChar(*p)) ++p;
    return {begin, static_cast<std::size_t>(p - begin)};
}

struct TBracketMatch {
    bool found = false;
    int open = 0;          // index of the opening bracket
    int close = 0;         // index of the matching closing bracket
    int breaksBefore = 0;  // line breaks between the start and the opening bracket
    int breaksTotal = 0;   // line breaks from the start up to the closing bracket
};

// Finds the first [opening] at or after [position] and its matching [closing], ignoring
// brackets inside quoted text. On success [position] becomes the closing index.
TBracketMatch FindMatching(std::string_view text, int& position, char opening, char closing);

struct TStatementEnd {
    bool found = false;
    int bodyStart = 0;     // index of the body's first character
    int bodyEnd = 0;       // index of its last character (bodyStart - 1 when empty)
    int breaksBefore = 0;  // line breaks before the body
    int breaksTotal = 0;   // line breaks up to the end of the statement
};

// The body after [position]: the text inside a "{ … }" pair, or up to the first ";" outside
// quoted text. Leading spaces and line breaks are skipped. On success [position] becomes the
// index of the "}" or ";".
TStatementEnd FindStatementEnd(std::string_view text, int& position);

}  // namespace qv
