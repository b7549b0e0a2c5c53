// INI documents: Windows-style names, values of any length, order and encoding kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/IniFile.h"

using namespace qv;
namespace fs = std::filesystem;

// Section and key names match regardless of case and with blanks trimmed. The first of two equal
// keys wins, and a repeated section adds to the first one. A ';', any '=' after the first, and a
// ':' all stay part of the value or key. CR line ends and a leading UTF-8 byte-order mark are
// skipped.
TEST(IniFile, ReadsLinesTheWayWindowsDoes) {
    struct Case { const char* text; const char* section; const char* key; const char* value; };
    // Kept in a named string so that the c_str pointers stored in cases stay valid through the
    // loop.
    const std::string longValue(1000, 'v');
    const std::string withLong = "[S]\nk=" + longValue + "\n";
    const Case cases[] = {
        {"[Grid]\nOn=1", "grid", "ON", "1"},                       // names ignore case
        {"[ Grid ]\n  On =  1  ", "Grid", "On", "1"},             // blanks trimmed
        {"[S]\nk=1\nK=2", "S", "k", "1"},                         // the first key wins
        {"[S]\nk=1\n[s]\nk=2\nj=3", "S", "j", "3"},               // a repeated section adds
        {"[S]\nk=a ; b", "S", "k", "a ; b"},                      // no inline comments
        {"[S]\nk=a=b", "S", "k", "a=b"},
        {"[S]\nk=1\n  j=2", "S", "j", "2"},                       // no continuation lines
        {"[S]\nWin:Pos=3", "S", "Win:Pos", "3"},
        {"[S]\r\nk=1\r\n", "S", "k", "1"},
        {"\xEF\xBB\xBF[S]\nk=1", "S", "k", "1"},
        {withLong.c_str(), "S", "k", longValue.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TIniFile::Parse(c.text).Get(c.section, c.key), c.value);
    }
}

// Get gives an empty result for each of these: keys before any section, lines starting with ';' or
// '#', lines without '=', and an empty key.
TEST(IniFile, SkipsWhatIsNoKey) {
    struct Case { const char* text; const char* section; const char* key; };
    const Case cases[] = {
        {"k=1\n[S]", "", "k"},            // outside any section
        {"[S]\n; k=1", "S", "; k"},
        {"[S]\n# k=1", "S", "# k"},
        {"[S]\nk", "S", "k"},             // no "="
        {"[S]\nk:1", "S", "k"},
        {"[S]\n=1", "S", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(TIniFile::Parse(c.text).Get(c.section, c.key));
    }
}

// Set finds existing sections and keys in any case but keeps their first spelling. It appends new
// keys to their section and new sections at the end, and writes a newline inside a value as a
// space. Remove also ignores case and returns false once the key is gone.
TEST(IniFile, KeepsOrderAndFirstSpelling) {
    TIniFile file = TIniFile::Parse("[Beta]\nzKey=1\naKey=2\n[alpha]\nx=1\n");
    file.Set("ALPHA", "X", "5");
    file.Set("Gamma", "y", "line\nbreak");
    file.Set("beta", "mKey", "3");
    EXPECT_EQ(file.ToText(),
              "[Beta]\nzKey=1\naKey=2\nmKey=3\n\n[alpha]\nx=5\n\n[Gamma]\ny=line break\n");
    EXPECT_TRUE(file.Remove("beta", "ZKEY"));
    EXPECT_FALSE(file.Remove("beta", "zKey"));
    EXPECT_TRUE(file.RemoveSection("GAMMA"));
    EXPECT_EQ(file.ToText(), "[Beta]\naKey=2\nmKey=3\n\n[alpha]\nx=5\n");
}

// Merge overwrites j under the base's own spelling, adds m after it, and appends section B after
// the existing sections.
TEST(IniFile, MergeOverwritesAndAppends) {
    TIniFile base = TIniFile::Parse("[A]\nk=1\nj=2\n");
    base.Merge(TIniFile::Parse("[B]\nn=0\n[a]\nJ=9\nm=4\n"));
    EXPECT_EQ(base.ToText(), "[A]\nk=1\nj=9\nm=4\n\n[B]\nn=0\n");
}

TEST(IniFile, SaveKeepsEncodingAndLineEnd) {
    // The process id keeps concurrent runs from sharing the file.
    fs::path path = fs::temp_directory_path() / ("qv-ini-" + std::to_string(::getpid()) + ".ini");
    const std::string bytes = "[Popis]\r\nFont=\xC8" "esk\xFD\r\n";  // Windows-1250
    std::ofstream(path, std::ios::binary) << bytes;
    auto file = TIniFile::Load(path.string());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Get("Popis", "Font"), "Český");
    // An empty result from Save means it succeeded, and the rewritten bytes equal the Windows-1250
    // original, CR LF included.
    EXPECT_EQ(file->Save(path.string()), "");
    EXPECT_EQ(*ReadFileBytes(path.string()), bytes);
    // A character Windows-1250 cannot hold turns the file into UTF-8 instead of "?".
    file->Set("Popis", "Greek", "α");
    EXPECT_EQ(file->Save(path.string()), "");
    EXPECT_EQ(*ReadFileBytes(path.string()), "[Popis]\r\nFont=Český\r\nGreek=α\r\n");
    fs::remove(path);
    // Load reports failure for a file that no longer exists.
    EXPECT_FALSE(TIniFile::Load(path.string()));
}
