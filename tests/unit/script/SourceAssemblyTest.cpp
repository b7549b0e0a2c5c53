// Comment stripping, includes and language regions of the assembled source.
#include <gtest/gtest.h>

#include <algorithm>

#include "script/ErrorSink.h"
#include "script/Languages.h"
#include "script/Messages.h"
#include "script/SourceAssembly.h"
#include "support/TempDir.h"

using namespace qv;
using qv::test::TempDir;

namespace {

// Keeps every report instead of showing it, so a test can check its line, text and fatal flag.
struct RecordingSink : TErrorSink {
    struct Report { int line; std::string text; bool fatal; };
    std::vector<Report> reports;
    void ReportError(int line, const std::string& text, bool fatal) override {
        reports.push_back({line, text, fatal});
    }
};

// Strips a sequence of lines with one comment state, as the driver does.
std::vector<std::string> StripAll(const std::vector<std::string>& lines) {
    // One flag carries over from line to line, so a block comment opened on one line keeps
    // stripping the following lines until it closes.
    bool state = false;
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(StripComments(l, state));
    return out;
}

struct Fixture {
    TempDir dir;
    TLanguages langs;
    TMessages messages;
    RecordingSink sink;

    Fixture() {
        std::string table = "header\n";
        // After the header line, the table holds "m1 %s" to "m110 %s". A formatted message
        // therefore starts with "m", its number and a space, which the include-failure cases match
        // with rfind at position 0.
        for (int n = 1; n <= 110; ++n) table += "m" + std::to_string(n) + " %s\n";
        messages.Load(dir.Write("msg.cns", table));
        // Each line maps one word to another, separated by a tab. The parenthesis is part of the
        // word, so "point(" maps to "bod(".
        dir.Write("lang/en.cdl", "point(\tbod(\nline(\tprimka(\nhalf\tpul\n");
        dir.Write("lang/de.cdl", "punkt(\tbod(\n");
        langs.Load((dir.path / "lang").string());
    }
    std::string Assemble(const std::string& text) {
        // The first two search folders are both the temporary folder and the third is empty.
        // IncludeSearchOrder shows how the three are tried.
        TSourceAssembler assembler(langs, messages, sink, {dir.path.string(), dir.path.string(), ""});
        return assembler.Preprocess(text);
    }
};

}  // namespace

TEST(StripComments, Cases) {
    // Trailing blanks left before a line comment are trimmed.
    EXPECT_EQ(StripAll({"a = 1; // note"}), (std::vector<std::string>{"a = 1;"}));
    EXPECT_EQ(StripAll({"x = 2; /* start", "still comment", "end */ y = 3;"}),
              (std::vector<std::string>{"x = 2;", "", "y = 3;"}));
    EXPECT_EQ(StripAll({"/* one-line */ z = 1;", "w = 2;"}), (std::vector<std::string>{"z = 1;", "w = 2;"}));
    EXPECT_EQ(StripAll({"a /* x */ b // c"}), (std::vector<std::string>{"a  b"}));
    // Quotation marks do not shield "//", so the text is cut right after "http:".
    EXPECT_EQ(StripAll({"t = \"http://x\";"}), (std::vector<std::string>{"t = \"http:"}));
    EXPECT_EQ(StripAll({"/**/a/*b*/c/*", "*/"}), (std::vector<std::string>{"ac", ""}));
    EXPECT_EQ(StripAll({"\t  k  \t"}), (std::vector<std::string>{"k"}));
}

TEST(Preprocess, IncludeKeepsEditorLines) {
    Fixture f;
    f.dir.Write("lib.qk", "f() { // comment\n  vrat 1; /* more\n */ }\n");
    // "\r" separates editor lines. The directive becomes a space plus the included file stripped
    // and joined onto one line, so the five "\r" of the input, and the line numbers, stay.
    std::string out = f.Assemble("\rhlavni() {\r#vloz \"lib.qk\";\rA = 1;\r}\r");
    EXPECT_EQ(out, "\rhlavni() {\r f() { vrat 1; };\rA = 1;\r}\r");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\r'), 5);
    EXPECT_TRUE(f.sink.reports.empty());
}

TEST(Preprocess, DirectiveSpellings) {
    Fixture f;
    f.dir.Write("a.qk", "x;");
    f.dir.Write("sub/B.QK", "y;");
    // "#include" acts like "#vloz". Only one space and then a quoted name form a directive;
    // anything else stays as plain text.
    EXPECT_EQ(f.Assemble("#include \"a.qk\""), " x;");
    EXPECT_EQ(f.Assemble("#vloz a.qk"), "#vloz a.qk");      // no quotation mark: plain text
    EXPECT_EQ(f.Assemble("#vloz  \"a.qk\""), "#vloz  \"a.qk\"");  // two spaces
    EXPECT_EQ(f.Assemble("a #vloz "), "a #vloz ");             // cut short by the end
    // The quoted name with a backslash and a lower-case file name still reaches sub/B.QK.
    EXPECT_EQ(f.Assemble("#vloz \"sub\\b.qk\""), " y;");       // backslash and case
    EXPECT_TRUE(f.sink.reports.empty());
}

TEST(Preprocess, LanguageRegions) {
    Fixture f;
    // In an "en" region the spaces before "(" are dropped, so "point (" is collected as the word
    // "point(" and replaced by "bod(". Both directives vanish.
    EXPECT_EQ(f.Assemble("#lang \"en\"A = point (1,2,3);#endlang\r"), "A = bod(1,2,3);\r");
    // The language name matches regardless of case. After #endlang, "point(1)" is left as it is.
    EXPECT_EQ(f.Assemble("#lang \"EN\"p = line(A,B);\rx = half;\r#endlang\rpoint(1)\r"),
              "p = primka(A,B);\rx = pul;\r\rpoint(1)\r");
    // Operators are not delimiters: "A=point(" is one word and stays.
    EXPECT_EQ(f.Assemble("#lang \"en\"A=point(1);\r"), "A=point(1);\r");
    // Nested: de inside en returns to en, then to none.
    EXPECT_EQ(f.Assemble("#lang \"en\"point(1) #lang \"de\"punkt(2) point(3) #endlang point(4) #endlang point(5)\r"),
              "bod(1) bod(2) point(3)  bod(4)  point(5)\r");
    // An unknown language keeps the one in force; its #endlang restores the saved one.
    EXPECT_EQ(f.Assemble("#lang \"en\"#lang \"xx\"point(1) #endlang point(2) #endlang point(3)\r"),
              "bod(1)  bod(2)  point(3)\r");
    // Spaces before "(" go; parentheses that follow one another all stay.
    EXPECT_EQ(f.Assemble("#lang \"en\"x = ((1+2));\r"), "x =((1+2));\r");
    // A word still being collected at the end is dropped.
    EXPECT_EQ(f.Assemble("#lang \"en\"a b"), "a ");
}

TEST(Preprocess, IncludedFileHasItsOwnLanguageState) {
    Fixture f;
    f.dir.Write("en.qk", "#lang \"en\" q = point(0,0,0);");
    // en.qk never closes its region, yet the includer's "point(1)" stays untranslated, because the
    // region ends with the included file.
    EXPECT_EQ(f.Assemble("#vloz \"en.qk\"point(1)\r"), "  q = bod(0,0,0);point(1)\r");
}

TEST(Preprocess, IncludeFailuresAreFatalAtTheDirectiveLine) {
    struct Case { const char* name; const char* text; int message; int line; };
    const Case cases[] = {
        {"missing", "\ra\rb #vloz \"nope.qk\";\r", 95, 2},
        {"folder", "\r#vloz \"dir\"\r", 95, 1},
        {"self", "\r\r\r#vloz \"self.qk\"\r", 96, 3},
        {"cycle through another", "\r#vloz \"ping.qk\"\r", 96, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.dir.Write("dir/x", "");
        f.dir.Write("self.qk", "a; #vloz \"self.qk\"");
        f.dir.Write("ping.qk", "#vloz \"sub/pong.qk\"");
        // "../ping.qk" is found from sub/, where pong lives, so pong leads back to ping and closes
        // the cycle.
        f.dir.Write("sub/pong.qk", "#vloz \"../ping.qk\"");
        f.Assemble(c.text);
        ASSERT_EQ(f.sink.reports.size(), 1u);
        EXPECT_EQ(f.sink.reports[0].line, c.line);
        EXPECT_TRUE(f.sink.reports[0].fatal);
        EXPECT_EQ(f.sink.reports[0].text.rfind("m" + std::to_string(c.message) + " ", 0), 0u)
            << f.sink.reports[0].text;
    }
}

TEST(Preprocess, ExponentialIncludesStopAtTheSizeLimit) {
    Fixture f;
    // Each level includes the next twice: 2^25 copies of the leaf if nothing stopped it.
    for (int level = 0; level < 25; ++level) {
        std::string next = "l" + std::to_string(level + 1) + ".qk";
        f.dir.Write("l" + std::to_string(level) + ".qk", "#vloz \"" + next + "\" #vloz \"" + next + "\"");
    }
    // 25 doubling levels would give 2^25 leaves of 4000 bytes. The assembler stops near
    // MaxSourceSize and reports message 96 once, and the bound allows roughly one leaf beyond the
    // limit.
    f.dir.Write("l25.qk", std::string(4000, 'x'));
    std::string out = f.Assemble("\r#vloz \"l0.qk\"\r");
    ASSERT_EQ(f.sink.reports.size(), 1u);
    EXPECT_EQ(f.sink.reports[0].text.rfind("m96 ", 0), 0u);
    EXPECT_LE(out.size(), TSourceAssembler::MaxSourceSize + 4100);
}

TEST(Preprocess, IncludeSearchOrder) {
    Fixture f;
    TempDir program;
    program.Write("only-here.qk", "from program;");
    f.dir.Write("task/lib.qk", "beside;");
    f.dir.Write("lib.qk", "working;");
    // The first folder is tried before the second, so lib.qk comes from task/. The third folder
    // serves a file found in neither of the others.
    TSourceAssembler assembler(f.langs, f.messages, f.sink,
                               {(f.dir.path / "task").string(), f.dir.path.string(), program.path.string()});
    EXPECT_EQ(assembler.Preprocess("#vloz \"lib.qk\""), " beside;");
    EXPECT_EQ(assembler.Preprocess("#vloz \"only-here.qk\""), " from program;");
    EXPECT_TRUE(f.sink.reports.empty());
}
