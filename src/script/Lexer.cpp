// The lexer.
#include "Lexer.h"

#include <array>

namespace qv {
namespace {

// One entry per token kind, indexed by its value. The array is one longer than End, so more names
// than kinds fail to compile. Number, Word, Null and End have no name.
constexpr std::array<std::string_view, static_cast<size_t>(TToken::End) + 1> DisplayNames = {
    "", "", "\"", "(", ")", ",", "=", ":=", "==", "<>", "<", ">", "<=", ">=", "+", "-",
    "- (unární)", "*", "/", "%", "^", "#", "&", "|", "!", "..", ".", ":", "", ""};

// The character at 1-based [i], which is at least 1; NUL past the end.
char At(std::string_view text, int i) {
    // At("ab", 2) is 'b' and At("ab", 3) is NUL.
    return static_cast<size_t>(i) <= text.size() ? text[static_cast<size_t>(i) - 1] : '\0';
}

// Advances to the next character, counting and passing carriage returns.
char Fetch(std::string_view text, int& position, int& line) {
    // Carriage returns are skipped and counted, so a number broken by one, as "1\r2", reads as 12.
    char c;
    while ((c = At(text, ++position)) == '\r') ++line;
    return c;
}

// Word stands for "no operator" here: ReadOperator gets it for any unlisted character. "," and ";"
// both give Separator.
TToken SingleCharToken(char c) {
    switch (c) {
        case '"': return TToken::Quote;
        case '(': return TToken::Open;
        case ')': return TToken::Close;
        case ',': case ';': return TToken::Separator;
        case '=': return TToken::Assign;
        case '<': return TToken::Less;
        case '>': return TToken::Greater;
        case '+': return TToken::Plus;
        case '-': return TToken::Minus;
        case '`': return TToken::UnaryMinus;
        case '*': return TToken::Times;
        case '/': return TToken::Divide;
        case '%': return TToken::Remainder;
        case '^': return TToken::Power;
        case '#': return TToken::Cross;
        case '&': return TToken::And;
        case '|': return TToken::Or;
        case '!': return TToken::Not;
        case '.': return TToken::Member;
        case ':': return TToken::Index;
        case '\0': case '\r': return TToken::Null;
        default: return TToken::Word;
    }
}

// Word again means no pair; "<>" and "!=" both give NotEqual.
TToken TwoCharToken(char a, char b) {
    switch (a) {
        case '=': return b == '=' ? TToken::Equal : TToken::Word;
        case '<': return b == '=' ? TToken::LessEqual : b == '>' ? TToken::NotEqual : TToken::Word;
        case '.': return b == '.' ? TToken::Range : TToken::Word;
        case '>': return b == '=' ? TToken::GreaterEqual : TToken::Word;
        case '!': return b == '=' ? TToken::NotEqual : TToken::Word;
        case ':': return b == '=' ? TToken::AssignValues : TToken::Word;
        default: return TToken::Word;  // none
    }
}

}  // namespace

std::string_view TokenDisplayName(TToken kind) { return DisplayNames[static_cast<size_t>(kind)]; }

namespace detail {

void ReadNumber(std::string_view text, int& position, int& line, TTokenRead& token) {
    // Accumulated digit by digit in extended precision; further points are ignored.
    token.kind = TToken::Number;
    Real value = 0, factor = 0.1L;
    bool fraction = false;
    char c = At(text, position);
    // Trace of "12.5": value goes 1, then 12; the point sets fraction; 5 adds 5 × 0.1 for 12.5. In
    // "1.2.3" the second point only keeps fraction set, giving 1.23.
    do {
        if (c == '.') {
            fraction = true;
        } else if (!fraction) {
            value = value * 10 + (c - '0');
        } else {
            value += (c - '0') * factor;
            factor /= 10;
        }
        c = Fetch(text, position, line);
    } while ((c >= '0' && c <= '9') || (c == '.' && At(text, position + 1) != '.'));
    // The loop stopped on the first character after the number; stepping back leaves [position] on
    // the number's last character, as ReadToken's contract requires.
    --position;
    token.number = value;
}

void ReadOperator(std::string_view text, int& position, TTokenRead& token) {
    const char c = At(text, position);
    // The pair is tried first so that "<=" is not read as "<" followed by "=".
    TToken pair = TwoCharToken(c, At(text, position + 1));
    if (pair != TToken::Word) {
        token.kind = pair;
        ++position;
        return;
    }
    token.kind = SingleCharToken(c);
    if (token.kind == TToken::Word) token.more = true;
}

}  // namespace detail

}  // namespace qv
