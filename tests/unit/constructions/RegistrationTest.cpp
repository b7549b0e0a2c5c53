// The registration of the constructions, transformations, relations, queries and numeric
// functions: their names, variants and order in the function table.
#include <gtest/gtest.h>

#include <algorithm>

#include "builtins/BuiltinHarness.h"

using namespace qv;
using namespace qv::test;

namespace {

// One expected table entry: a builtin's name and the variant number it must carry. Standalone
// builtins use 0, while members of a family that shares a handler get distinct numbers, such as
// poloha 1, polohan 2 and polohab 3.
struct TRow {
    const char* name;
    int variant;
};

// ORDER BUILTINS: these names in the order the language registers them.
const TRow Rows[] = {
    {"tecna", 0}, {"typ", 0}, {"pocet", 0}, {"toc", 0}, {"kopie", 0}, {"v", 0}, {"rovn", 0},
    {"odch", 0}, {"lezi", 0}, {"poloha", 1}, {"polohan", 2}, {"polohab", 3}, {"p", 0},
    {"rovnobezka", 0}, {"kolmice", 0}, {"rovnobezna", 0}, {"kolma", 0}, {"posun", 0},
    {"otoc", 0}, {"soums", 0}, {"soumo", 0}, {"otoceni", 1}, {"otoceniz", 1},
    {"notoceni", 2}, {"notoceniz", 2}, {"sklopeni", 1}, {"nsklopeni", 2}, {"sklopeniz", 1},
    {"nsklopeniz", 2}, {"datum", 0}, {"rozdel", 0}, {"moc", 0}, {"odm", 1}, {"sin", 2},
    {"cos", 3}, {"tan", 4}, {"cotan", 5}, {"sinh", 6}, {"cosh", 7}, {"tanh", 8},
    {"arcsin", 9}, {"arccos", 10}, {"arctan", 11}, {"arcsinh", 12}, {"arccosh", 13},
    {"arctanh", 14}, {"log10", 15}, {"log2", 16}, {"ln", 17}, {"exp", 18}, {"nahoda", 19},
    {"stupne", 20}, {"radiany", 21}, {"abs", 22}, {"round", 23}, {"trunc", 24}, {"int", 25},
    {"frac", 26}, {"delka", 0},
};

TEST(Registration, NamesVariantsAndOrder) {
    THarness h;
    std::vector<std::string> order;
    // Collects the names in table order, so that a row's position can be found by searching this
    // list.
    for (const auto& function : h.rt->functions.All()) order.push_back(function->name);
    // Starting at -1 lets the first row pass at index 0. Each later row must then sit strictly
    // after the one before, so Rows must appear in the table as a subsequence, with other entries
    // allowed between them.
    long previous = -1;
    for (const TRow& row : Rows) {
        SCOPED_TRACE(row.name);
        TFunction* function = h.rt->functions.Find(row.name);
        // ASSERT ends the whole test when a name is missing, because the lines below dereference
        // the pointer.
        ASSERT_NE(function, nullptr);
        EXPECT_FALSE(function->IsUser());
        EXPECT_EQ(function->variant, row.variant);
        const long at = std::find(order.begin(), order.end(), row.name) - order.begin();
        EXPECT_GT(at, previous);
        previous = at;
    }
    // The handlers shared by a family are one handler.
    EXPECT_EQ(h.rt->functions.Find("poloha")->handler, h.rt->functions.Find("polohab")->handler);
    EXPECT_EQ(h.rt->functions.Find("otoceni")->handler, h.rt->functions.Find("notoceni")->handler);
    // moc has variant 0, yet it shares the numeric family's handler with frac, which has variant
    // 26.
    EXPECT_EQ(h.rt->functions.Find("moc")->handler, h.rt->functions.Find("frac")->handler);
}

}  // namespace
