// Message tables and script dictionaries, including damaged and missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "script/Languages.h"
#include "script/Messages.h"
#include "support/TempDir.h"

using namespace qv;
using qv::test::TempDir;

// Backslash-n, backslash-t and a double backslash decode. An unknown escape such as backslash-q,
// and a lone trailing backslash, stay as written.
TEST(Messages, EscapesAndPlaceholders) {
    EXPECT_EQ(UnescapeMessage("Chyba\\nv řádku"), "Chyba\nv řádku");
    EXPECT_EQ(UnescapeMessage("a\\\\b"), "a\\b");
    EXPECT_EQ(UnescapeMessage("a\\qb\\"), "a\\qb\\");
    EXPECT_EQ(UnescapeMessage("x\\ty"), "x\ty");
    // Arguments fill %s and %d strictly in order. A placeholder with no argument left becomes
    // empty, as the last %d does here, and extra arguments are dropped.
    EXPECT_EQ(FormatMessageText("%d: %s %s (%d)", {"3", "bod", "A"}), "3: bod A ()");
    EXPECT_EQ(FormatMessageText("100%% %s", {"ok", "extra"}), "100% ok");
    EXPECT_EQ(FormatMessageText("%x %", {"a"}), "%x %");  // anything else stays as written
}

TEST(Messages, MissingLinesFallBack) {
    TempDir dir;
    std::string full = "header\n";
    // Messages 1 … 110 follow the header line, each ending in %s.
    for (int n = 1; n <= 110; ++n) full += "cs " + std::to_string(n) + " %s\n";
    TMessages czech;
    EXPECT_TRUE(czech.Load(dir.Write("default.cns", full)));
    EXPECT_EQ(czech.Format(TMsg(3), {"X"}), "cs 3 X");

    TMessages english;
    // The English table has CRLF endings and only two messages. Message 3 comes from the Czech
    // fallback, and numbers 0 and 111, outside the table, give empty text.
    EXPECT_TRUE(english.Load(dir.Write("en.cns", "header\r\nfirst\r\nsecond"), &czech));
    EXPECT_EQ(english.Text(TMsg(2)), "second");
    EXPECT_EQ(english.Text(TMsg(3)), "cs 3 %s");
    EXPECT_EQ(english.Text(TMsg(0)), "");
    EXPECT_EQ(english.Text(TMsg(111)), "");

    TMessages none;
    // A failed load with no fallback answers every message with empty text.
    EXPECT_FALSE(none.Load((dir.path / "missing.cns").string()));
    EXPECT_EQ(none.Text(TMsg(1)), "");
    // The load fails, yet lookups are still answered from the fallback table passed in.
    EXPECT_FALSE(none.Load(dir.path.string(), &czech));  // a folder is not a file
    EXPECT_EQ(none.Text(TMsg(110)), "cs 110 %s");

    TMessages binary;
    // Arbitrary bytes, NUL included, still load, and each line becomes message text.
    EXPECT_TRUE(binary.Load(dir.Write("bin.cns", std::string("\0\xff\xfe\n\x80\x81\n", 7))));
    EXPECT_FALSE(binary.Text(TMsg(1)).empty());
}

// The "%s" and "%d" of [text] in order: what the callers fill in.
std::string Placeholders(const std::string& text) {
    std::string out;
    // The bound i + 1 < size keeps the look-ahead inside the string, so a lone final '%' is
    // ignored.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == 's' || text[i + 1] == 'd') out += text[i + 1];
        // Skipping the character after '%' makes "%%s" yield nothing: the second '%' is consumed,
        // and 's' is then ordinary text.
        ++i;  // "%%" is a percent sign, not the start of a placeholder
    }
    return out;
}

// Every shipped table has every message, with the placeholders of the Czech table in the
// same order, so a translation cannot shift or drop an argument.
TEST(Messages, ShippedTablesAgreeWithTheCzechTable) {
    const std::filesystem::path folder = std::filesystem::path(QV_SOURCE_DIR) / "lang";
    TMessages czech;
    ASSERT_TRUE(czech.Load((folder / "default.cns").string()));
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".cns") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++tables;
        std::ifstream file(entry.path());
        int lines = 0;
        for (std::string line; std::getline(file, line);) ++lines;
        // The file must have one header line plus one line for each message.
        EXPECT_EQ(lines, LastMessage + 1);  // a header line, then message 1 … LastMessage
        TMessages table;
        ASSERT_TRUE(table.Load(entry.path().string()));
        for (int n = 1; n <= LastMessage; ++n) {
            const TMsg message = static_cast<TMsg>(n);
            EXPECT_FALSE(table.Text(message).empty()) << n;
            EXPECT_EQ(Placeholders(table.Text(message)), Placeholders(czech.Text(message))) << n;
        }
    }
    // The Czech table itself counts here, so this demands at least one translation besides it.
    EXPECT_GE(tables, 2);
}

TEST(Languages, DictionariesInSortedOrder) {
    TempDir dir;
    // The dictionary holds a comment line, tab-separated pairs (one padded with spaces), a blank
    // line, a line without a tab, and a pair whose key contains '{'.
    dir.Write("en.cdl", "// English\n point(\tbod( \nline(\tprimka(\nif\tkdyz\n\nno tab here\nbad{\tx\n");
    dir.Write("DE.CDL", "punkt(\tbod(\n");
    dir.Write("notes.txt", "x\ty\n");
    TLanguages langs;
    langs.Load(dir.path.string());
    // Only .cdl files count, in either letter case, plus the built-in "default" entry at index 0.
    ASSERT_EQ(langs.Count(), 3);
    EXPECT_EQ(langs.Name(0), "default");
    EXPECT_EQ(langs.Name(1), "DE");
    EXPECT_EQ(langs.Name(2), "en");
    EXPECT_EQ(langs.FindByName("En"), 2);
    // Name lookup ignores letter case, and an unknown name falls back to index 0.
    EXPECT_EQ(langs.FindByName("fr"), 0);
    EXPECT_EQ(langs.TranslateName(2, "point("), "bod(");
    EXPECT_EQ(langs.TranslateName(2, "if"), "kdyz");
    // The pair keyed "bad{" was not kept, so that name passes through unchanged.
    EXPECT_EQ(langs.TranslateName(2, "bad{"), "bad{");
    EXPECT_EQ(langs.TranslateName(2, "point"), "point");
    EXPECT_EQ(langs.TranslateName(0, "point("), "point(");
    // Index 1 has no entry for "point(", and index 7 is out of range; both return the name
    // unchanged.
    EXPECT_EQ(langs.TranslateName(1, "point("), "point(");
    EXPECT_EQ(langs.TranslateName(7, "point("), "point(");
    EXPECT_EQ(langs.TranslateName(2, " "), " ");
    EXPECT_EQ(langs.TranslateBack(2, "primka("), "line(");
    // The Function forms translate bare names through the entries written with "(".
    EXPECT_EQ(langs.TranslateFunctionBack(2, "bod"), "point");
    EXPECT_EQ(langs.TranslateFunction(2, "point"), "bod");
    EXPECT_EQ(langs.TranslateFunctionBack(2, "usecka"), "usecka");
}

// Twelve dictionaries from a to l, a folder named sub.cdl, and a binary zz.cdl are set up.
TEST(Languages, AtMostTenAndBadFolders) {
    TempDir dir;
    for (char c = 'a'; c <= 'l'; ++c) dir.Write(std::string(1, c) + ".cdl", "x\ty\n");
    dir.Write("sub.cdl/inner", "");  // a folder named like a dictionary
    dir.Write("zz.cdl", std::string("\0\x01\xff\t\x80", 5));
    TLanguages langs;
    langs.Load(dir.path.string());
    // The count stops at 11, the default plus ten, with "j" last, so k, l, sub.cdl and zz.cdl are
    // left out.
    EXPECT_EQ(langs.Count(), 11);
    EXPECT_EQ(langs.Name(10), "j");
    // Loading from a missing folder leaves only the default entry.
    langs.Load((dir.path / "missing").string());
    EXPECT_EQ(langs.Count(), 1);
}

TEST(Languages, ShippedEnglishDictionary) {
    TLanguages langs;
    langs.Load(std::string(QV_SOURCE_DIR) + "/lang");
    int en = langs.FindByName("en");
    // An index above 0 means "en" was found rather than the default fallback.
    ASSERT_GT(en, 0);
    EXPECT_EQ(langs.TranslateName(en, "point("), "bod(");
    EXPECT_EQ(langs.TranslateFunctionBack(en, "primka"), "line");
}
