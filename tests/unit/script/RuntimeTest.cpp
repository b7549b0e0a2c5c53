// The runtime: error reports, messages at the current line, the sheet from the settings
// and the current block.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"

using namespace qv;
using namespace qv::test;

// Each case gets a fresh fixture. A fatal report is listed and sets run.error even while messages
// are suppressed. A warning never sets run.error, and it is listed only when messages are not
// suppressed.
TEST(Runtime, ReportErrorListsAndFlags) {
    struct Case {
        const char* name;
        bool fatal, suppressed;
        bool listed, error;
    };
    const Case cases[] = {
        {"fatal", true, false, true, true},
        {"fatal while suppressed", true, true, true, true},
        {"warning", false, false, true, false},
        {"warning while suppressed", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeFixture f;
        f.rt.run.suppressMessages = c.suppressed;
        f.rt.ReportError(12, "text", c.fatal);
        EXPECT_EQ(f.rt.ErrorList().size(), c.listed ? 1u : 0u);
        EXPECT_EQ(f.rt.run.error, c.error);
    }
}

TEST(Runtime, AReportIsOneLine) {
    RuntimeFixture f;
    // The text holds "\n" and "\r\n". Each break character becomes one space, so "\r\n" leaves
    // two, and Display puts the line number and ": " in front.
    f.rt.ReportError(0, "a\nb\r\nc", false);
    ASSERT_EQ(f.rt.ErrorList().size(), 1u);
    EXPECT_EQ(f.rt.ErrorList()[0].Display(), "0: a b  c");
    f.rt.ClearErrorList();
    EXPECT_TRUE(f.rt.ErrorList().empty());
}

TEST(Runtime, ReportFormatsAMessageAtTheCurrentLine) {
    RuntimeFixture f;
    // Report formats its text from the program's message table, so the table is loaded first from
    // the build's QV_SOURCE_DIR.
    ASSERT_TRUE(f.program.messages.Load(QV_SOURCE_DIR "/lang/default.cns"));
    TestBlock block(17, "hlavni", nullptr);
    f.rt.PushBlock(block);
    // Report takes its line from the innermost pushed block, 17 here, and also sets run.error.
    f.rt.Report(TMsg::UnknownName, {"xyz"});
    f.rt.PopBlock();
    ASSERT_EQ(f.rt.ErrorList().size(), 1u);
    EXPECT_EQ(f.rt.ErrorList()[0].Display(), "17: " + f.program.messages.Format(TMsg::UnknownName, {"xyz"}));
    EXPECT_NE(f.rt.ErrorList()[0].text.find("xyz"), std::string::npos);
    EXPECT_TRUE(f.rt.run.error);
}

TEST(Runtime, SheetStartsFromTheSettings) {
    TProgramData program;
    program.settings.Paper.BorderLeft = 1.5L;
    program.settings.Paper.BorderRight = 2.5L;
    program.settings.Paper.BorderTop = 0.5L;
    program.settings.Paper.BorderBottom = 3;
    program.settings.Paper.DrawBorder = 0.25L;
    program.settings.Paper.BorderLineWidth = 0;
    TQuietHost host;
    std::mt19937_64 random(1);
    TRuntime rt(host, program, random);
    // The paper size is not set above, so 21 by 29.7 comes from defaults. DrawBorder is what
    // arrives as innerMargin.
    EXPECT_EQ(rt.sheet.paperW, 21);
    EXPECT_EQ(rt.sheet.paperH, 29.7L);
    EXPECT_EQ(rt.sheet.borderLeft, 1.5L);
    EXPECT_EQ(rt.sheet.borderRight, 2.5L);
    EXPECT_EQ(rt.sheet.borderTop, 0.5L);
    EXPECT_EQ(rt.sheet.borderBottom, 3);
    EXPECT_EQ(rt.sheet.innerMargin, 0.25L);
    EXPECT_EQ(rt.sheet.borderLineWidth, 0);
    EXPECT_EQ(rt.sheet.viewMode, 0);
    // Random() returns the very generator given to the constructor, so the address matches.
    EXPECT_EQ(&rt.Random(), &random);
}

TEST(Runtime, CurrentBlock) {
    RuntimeFixture f;
    EXPECT_FALSE(f.rt.InRun());
    EXPECT_EQ(f.rt.CurrentLine(), 0);
    EXPECT_EQ(f.rt.CurrentFunction(), "hlavni");
    EXPECT_EQ(&f.rt.CurrentScope(), &f.rt.GlobalScope());
    EXPECT_EQ(f.rt.CurrentStep(), 1);

    TNameTree local;
    TestBlock mainBlock(1, "hlavni", nullptr);
    // A block with a null scope uses the scope below it. mainBlock has nothing below, so it
    // resolves to the global scope, while body resolves to call's local.
    TestBlock call(4, "f", &local);
    TestBlock body(6, "f", nullptr);
    f.rt.PushBlock(mainBlock);
    EXPECT_EQ(&f.rt.CurrentScope(), &f.rt.GlobalScope());
    f.rt.PushBlock(call);
    f.rt.PushBlock(body);
    EXPECT_TRUE(f.rt.InRun());
    EXPECT_EQ(f.rt.BlockDepth(), 3);
    EXPECT_EQ(f.rt.CurrentBlock(), &body);
    EXPECT_EQ(f.rt.CurrentLine(), 6);
    EXPECT_EQ(f.rt.CurrentFunction(), "f");
    EXPECT_EQ(&f.rt.CurrentScope(), &local);
    f.rt.PopBlock();
    f.rt.PopBlock();
    EXPECT_EQ(f.rt.CurrentLine(), 1);
    f.rt.PopBlock();
}
