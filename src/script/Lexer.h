// The lexer: one token at a time, read in place from the raw expression text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/Real.h"

namespace qv {

// Token kinds. ORDER TOKEN: the display names in Lexer.cpp follow this order.
enum class TToken {
    Number,        // a number literal
    Word,          // a name, a list bracket or any character that starts no other token
    Quote,         // "
    Open,          // (
    Close,         // )
    Separator,     // , or ;
    Assign,        // =
    AssignValues,  // :=
    Equal,         // ==
    NotEqual,      // <> or !=
    Less,          // <
    Greater,       // >
    LessEqual,     // <=
    GreaterEqual,  // >=
    Plus,          // +
    Minus,         // -
    UnaryMinus,    // ` (what a prefix "-" becomes)
    Times,         // *
    Divide,        // /
    Remainder,     // %
    Power,         // ^
    Cross,         // #
    And,           // &
    Or,            // |
    Not,           // !
    Range,         // ..
    Member,        // .
    Index,         // :
    Null,          // NUL or a carriage return: an operator character without an operator
    End,           // nothing was read: the end of the text
};

// The name an operator has in messages ("==", "- (unární)", …); empty for non-operators.
std::string_view TokenDisplayName(TToken kind);

struct TTokenRead {
    bool more = false;   // false at the end of the text or at a terminator ("," or ";")
    TToken kind = TToken::End;
    // The value of a number token, set for those only: an extended real costs a slow store
    // to clear, and most tokens are not numbers.
    Real number;
};

namespace detail {
// The characters of identifiers, one entry per byte value: names are read at every run of a
// statement, one table look-up per character is cheaper than five ranges.
inline constexpr std::array<bool, 256> IdentifierChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                        (c >= '0' && c <= '9') || c == '_' || c == '?';
    return table;
}();
}  // namespace detail

// Whether [c] may stand in an identifier: a-z, A-Z, 0-9, "_" and "?".
inline bool IsIdentifierChar(char c) { return detail::IdentifierChars[static_cast<unsigned char>(c)]; }

namespace detail {
// The rest of a number token whose first digit is at [position]; [position] ends on its last
// character.
void ReadNumber(std::string_view text, int& position, int& line, TTokenRead& token);
// The operator (or other single character) at [position]; a two-character operator moves
// [position] to its second character.
void ReadOperator(std::string_view text, int& position, TTokenRead& token);
}  // namespace detail

// Reads the token after [position] in [text]. Positions are 1-based indices of the last
// character consumed (0 before the start); the call advances [position] and adds every
// carriage return it passes to [line]. A word token leaves [position] on its first
// character. Characters past the end read as NUL. Inline: it runs once per token of every
// evaluation, and the text is read directly, without a bounds check per character.
inline TTokenRead ReadToken(std::string_view text, int& position, int& line) {
    TTokenRead token;
    if (position < 0) position = 0;
    const std::size_t size = text.size();
    std::size_t next = static_cast<std::size_t>(position);  // the 0-based index of the next character
    if (next >= size) return token;
    const char* data = text.data();

    // Spaces and line breaks before the token; every line break is counted.
    char c;
    for (;;) {
        c = next < size ? data[next] : '\0';
        ++next;
        if (c == '\r') ++line;
        else if (c != ' ') break;
    }
    position = static_cast<int>(next);  // on c
    token.more = true;
    if (c >= '0' && c <= '9') {
        detail::ReadNumber(text, position, line, token);
    } else if (IsIdentifierChar(c)) {
        // A name, the commonest token: no operator starts with one of its characters.
        token.kind = TToken::Word;
    } else {
        token.more = !(c == ',' || c == ';');
        detail::ReadOperator(text, position, token);
    }
    return token;
}

}  // namespace qv
