// Tokens read in place from expression text.
#include <gtest/gtest.h>

#include "script/Lexer.h"

using namespace qv;

namespace {

struct Lexed {
    std::vector<TToken> kinds;
    std::vector<Real> numbers;
    int line = 0;
};

// Reads tokens until "more" is false; a word token is stepped over by one character,
// as the evaluator would read its name.
Lexed LexAll(std::string_view text) {
    Lexed out;
    int position = 0;
    for (int guard = 0; guard < 100; ++guard) {
        TTokenRead t = ReadToken(text, position, out.line);
        if (t.kind != TToken::End) out.kinds.push_back(t.kind);
        if (t.kind == TToken::Number) out.numbers.push_back(t.number);
        if (!t.more) break;
    }
    return out;
}

}  // namespace

TEST(Lexer, OperatorSpellings) {
    using K = TToken;
    struct Case { const char* text; std::vector<K> kinds; };
    const Case cases[] = {
        {"a<=b", {K::Word, K::LessEqual, K::Word}},
        {"a< =b", {K::Word, K::Less, K::Assign, K::Word}},
        {"x!=y", {K::Word, K::NotEqual, K::Word}},
        {"x<>y", {K::Word, K::NotEqual, K::Word}},
        {"3..7", {K::Number, K::Range, K::Number}},
        {"a:=b==c", {K::Word, K::AssignValues, K::Word, K::Equal, K::Word}},
        {"`!#&|%^*/+-.:", {K::UnaryMinus, K::Not, K::Cross, K::And, K::Or, K::Remainder, K::Power,
                           K::Times, K::Divide, K::Plus, K::Minus, K::Member, K::Index}},
        {"(\"x\")", {K::Open, K::Quote, K::Word, K::Quote, K::Close}},
        {"a\tb", {K::Word, K::Word, K::Word}},
        {"1, 2", {K::Number, K::Separator}},
        {"f;", {K::Word, K::Separator}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Words are single characters here, so stepping by one reads the next token.
        EXPECT_EQ(LexAll(c.text).kinds, c.kinds);
    }
}

TEST(Lexer, Numbers) {
    struct Case { const char* text; Real value; int lines; };
    const Case cases[] = {
        {"42", 42, 0},
        {"1.25", 1.25L, 0},
        {"1.2.3", 1.23L, 0},
        {"7.", 7, 0},
        {"1\r2", 12, 1},
        {"0.1", 0.1L, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lexed l = LexAll(c.text);
        ASSERT_EQ(l.numbers.size(), 1u);
        EXPECT_EQ(l.numbers[0], c.value);
        EXPECT_EQ(l.line, c.lines);
    }
    // ".5" starts with a member token; a number stops before "..".
    EXPECT_EQ(LexAll(".5").kinds, (std::vector<TToken>{TToken::Member, TToken::Number}));
    EXPECT_EQ(LexAll("1..5").numbers, (std::vector<Real>{1, 5}));
}

TEST(Lexer, PositionsAndLines) {
    // Every read gets its own token: the number of a token that is not a number is not set.
    int position = 0, line = 0;
    TTokenRead word = ReadToken("  \r \rabc", position, line);
    EXPECT_EQ(word.kind, TToken::Word);
    EXPECT_EQ(position, 6);  // on the "a"
    EXPECT_EQ(line, 2);

    position = 3;
    TTokenRead end = ReadToken("abc", position, line);
    EXPECT_FALSE(end.more);  // at the end nothing is consumed
    EXPECT_EQ(position, 3);

    position = 0;
    TTokenRead number = ReadToken("12 + 3", position, line);
    EXPECT_EQ(number.number, 12);
    EXPECT_EQ(position, 2);  // the next token starts right after the number
    TTokenRead plus = ReadToken("12 + 3", position, line);
    EXPECT_EQ(plus.kind, TToken::Plus);

    position = 1;
    TTokenRead past = ReadToken("x ", position, line);  // trailing spaces read as NUL past the end
    EXPECT_EQ(past.kind, TToken::Null);
    EXPECT_TRUE(past.more);
    EXPECT_EQ(TokenDisplayName(TToken::UnaryMinus), "- (unární)");
    EXPECT_EQ(TokenDisplayName(TToken::NotEqual), "<>");
}
