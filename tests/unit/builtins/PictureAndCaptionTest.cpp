// "obraz" and "napis": pictures found as includes are, loaded through the host, warning
// 109 when they cannot be; captions with their Greek size.
#include <gtest/gtest.h>

#include <filesystem>

#include "BuiltinHarness.h"
#include "support/TempDir.h"

using namespace qv;
using namespace qv::test;

namespace {

// The three byte strings differ in their first bytes and are otherwise filler. The recording host
// is expected to accept them, while the warning tests write plain text and an empty file and
// expect no picture.
const std::string Jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "rest of a jpeg";
const std::string Png = "\x89PNG\r\n\x1A\n and the rest";
const std::string Bmp = "BM and the rest of a bitmap";

// A runtime whose task lies in [task], working in [working], installed in [program].
struct TPictureHarness : THarness {
    TempDir folder;
    std::string task, working, program;

    // sourcePaths is set before Run, so the script and every later Call search these three folders
    // in the order task, working, program. The script leaves A at the origin and B at (4, 3, 0)
    // for the calls of each test.
    TPictureHarness() {
        task = (folder.path / "task").string();
        working = (folder.path / "work").string();
        program = (folder.path / "program").string();
        for (const std::string& f : {task, working, program}) std::filesystem::create_directories(f);
        rt->sourcePaths = {task, working, program};
        Run("hlavni() {\nA = bod(0, 0, 0);\nB = bod(4, 3, 0);\n}");
    }

    // Only the last component of where is used, so callers pass h.task, h.working or h.program
    // whole. The path returned is what the tests compare with host.loads.
    std::string Put(const std::string& where, const std::string& name, const std::string& bytes) {
        return folder.Write(std::filesystem::path(where).filename().string() + "/" + name, bytes);
    }
};

// For each format the host is asked once, for exactly the path found. The image keeps A and B as
// its corners, and flag 0 from the fourth argument.
TEST(Obraz, LoadsJpegPngAndBmpBesideTheTask) {
    for (auto [name, bytes] : {std::pair{"kresba.jpg", Jpeg}, std::pair{"kresba.png", Png}, std::pair{"kresba.bmp", Bmp}}) {
        SCOPED_TRACE(name);
        TPictureHarness h;
        const std::string path = h.Put(h.task, name, bytes);
        TQVSRef result = h.Call(std::string("obraz(A, B, \"") + name + "\", 0)");
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Count(), 1);
        const auto* image = ObjectCast<TQVImage>(result->At(0));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->a, (TVec3{0, 0, 0}));
        EXPECT_EQ(image->b, (TVec3{4, 3, 0}));
        EXPECT_EQ(image->flag, 0);
        EXPECT_NE(image->picture, nullptr);
        EXPECT_EQ(h.host.loads, std::vector<std::string>{path});
    }
}

// A file that is not a picture, or no file at all: warning 109 with the name as written,
// and the picture object without a picture. The run goes on.
TEST(Obraz, WarningWhenThePictureCannotBeLoaded) {
    // asked tells whether the host's loader should be called. A missing file never reaches it,
    // while an existing file does even when its bytes are no picture.
    struct Case { const char* name; const char* file; const char* bytes; bool asked; };
    const Case cases[] = {
        {"not a picture", "zlomeny.png", "this is text", true},
        {"empty file", "prazdny.jpg", "", true},
        {"no such file", "chybi.bmp", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPictureHarness h;
        // A null bytes value writes no file at all, whereas "" writes an empty file.
        if (c.bytes) h.Put(h.task, c.file, c.bytes);
        TQVSRef result = h.Call(std::string("obraz(A, B, \"") + c.file + "\", 1)");
        // The warning is the only entry and is not fatal. run.error stays false, and the image
        // object still comes back, with flag 1 and a null picture.
        ASSERT_EQ(h.rt->ErrorList().size(), 1u);
        EXPECT_FALSE(h.rt->ErrorList()[0].fatal);
        EXPECT_EQ(h.rt->ErrorList()[0].text, h.Message(109, {c.file}));
        EXPECT_FALSE(h.rt->run.error);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Count(), 1);
        const auto* image = ObjectCast<TQVImage>(result->At(0));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->picture, nullptr);
        EXPECT_EQ(image->flag, 1);
        EXPECT_EQ(h.host.loads.size(), c.asked ? 1u : 0u);
    }
}

TEST(Obraz, WarningInARunDoesNotEndIt) {
    TPictureHarness h;
    h.Run("hlavni() {\nA = bod(0, 0, 0);\no = obraz(A, A, \"chybi.png\", 0);\nx = 1;\n}");
    ASSERT_EQ(h.rt->ErrorList().size(), 1u);
    EXPECT_EQ(h.rt->ErrorList()[0].line, 3);
    EXPECT_FALSE(h.rt->run.error);
    ASSERT_NE(h.Object<TQVImage>("o"), nullptr);
    ASSERT_NE(h.Variable("x"), nullptr);
}

// Names written on Windows: "\" as the separator, any letter case; the task's folder before
// the working directory before the program's folder.
TEST(Obraz, FindsTheFileAsIncludesAre) {
    struct Case { const char* name; const char* written; const char* where; const char* file; };
    const Case cases[] = {
        {"beside the task", "a.png", "task", "a.png"},
        {"in the working directory", "a.png", "work", "a.png"},
        {"in the program's folder", "a.png", "program", "a.png"},
        {"other letter case", "OBRAZ.Png", "task", "obraz.png"},
        {"backslashes", "sub\\dir\\b.bmp", "work", "sub/dir/b.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPictureHarness h;
        // where picks one of the three subfolders. The file on disk may differ from the written
        // name in case and separators, as in OBRAZ.Png against obraz.png and sub\dir\b.bmp against
        // sub/dir/b.bmp.
        const std::string folder = std::string(c.where) == "task" ? h.task : std::string(c.where) == "work" ? h.working : h.program;
        const std::string path = h.Put(folder, c.file, Png);
        TQVSRef result = h.Call(std::string("obraz(A, B, \"") + c.written + "\", 0)");
        EXPECT_TRUE(h.Errors().empty()) << testing::PrintToString(h.Errors());
        // One load, for the path as stored on disk, which shows that the lookup matched the
        // written name to it.
        EXPECT_EQ(h.host.loads, std::vector<std::string>{path});
    }
}

// The same file lies in all three folders, and only the copy beside the task is loaded.
TEST(Obraz, TheTaskFolderComesFirst) {
    TPictureHarness h;
    const std::string beside = h.Put(h.task, "a.bmp", Bmp);
    h.Put(h.working, "a.bmp", Bmp);
    h.Put(h.program, "a.bmp", Bmp);
    h.Call("obraz(A, B, \"a.bmp\", 0)");
    EXPECT_EQ(h.host.loads, std::vector<std::string>{beside});
}

// A directory carrying the picture's name is passed over: the host is never asked, and warning 109
// reports the name as written.
TEST(Obraz, AFolderIsNotAPicture) {
    TPictureHarness h;
    std::filesystem::create_directories(std::filesystem::path(h.task) / "slozka.png");
    TQVSRef result = h.Call("obraz(A, B, \"slozka.png\", 0)");
    EXPECT_TRUE(h.host.loads.empty());
    EXPECT_EQ(h.Errors(), std::vector<std::string>{h.Message(109, {"slozka.png"})});
    ASSERT_TRUE(result);
}

// Two first corners times two flags give four images, with the first argument outermost: A with 0,
// A with 1, B with 0, B with 1. The file is loaded once, and all four images share that one
// picture.
TEST(Obraz, EveryCombinationLoadsEachFileOnce) {
    TPictureHarness h;
    h.Put(h.task, "a.png", Png);
    TQVSRef result = h.Call("obraz(m(A, B), B, \"a.png\", m(0, 1))");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Count(), 4);
    EXPECT_EQ(h.host.loads.size(), 1u);
    const int flags[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        const auto* image = ObjectCast<TQVImage>(result->At(i));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->flag, flags[i]);
        EXPECT_EQ(image->picture, ObjectCast<TQVImage>(result->At(0))->picture);
    }
}

// The results show the flag truncated and any nonzero result stored as 1: 0.9 gives 0, -1.5 gives
// 1, 2 gives 1.
TEST(Obraz, FloatingFlagIsTruncated) {
    TPictureHarness h;
    h.Put(h.task, "a.png", Png);
    TQVSRef result = h.Call("obraz(A, B, \"a.png\", m(0.9, -1.5, 2))");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Count(), 3);
    EXPECT_EQ(ObjectCast<TQVImage>(result->At(0))->flag, 0);
    EXPECT_EQ(ObjectCast<TQVImage>(result->At(1))->flag, 1);
    EXPECT_EQ(ObjectCast<TQVImage>(result->At(2))->flag, 1);
}

// A missing flag argument, or a number where the file name goes, gives nothing but message 25.
TEST(Obraz, Failures) {
    const TCallCase cases[] = {
        {"three arguments", "A = bod(0, 0, 0);", "obraz(A, A, \"a.png\")", {}, {25}},
        {"a number for the name", "A = bod(0, 0, 0);", "obraz(A, A, 1, 0)", {}, {25}},
    };
    RunCallCases(cases);
}

TEST(Napis, CaptionWithTheGreekSizeOfTheSettings) {
    THarness h;
    h.Run("hlavni() {\nA = bod(1, 2, 3);\n}");
    // Two texts times two flags give four labels, text outermost: "@a" with 0 and 1, then "B" with
    // 0 and 1.
    TQVSRef result = h.Call("napis(A, m(\"@a\", \"B\"), \"Arial\", 0.5, m(0, 1))");
    EXPECT_TRUE(h.Errors().empty());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Count(), 4);
    const TDescriptionSettings& settings = h.program.settings.Description;
    const char* texts[] = {"@a", "@a", "B", "B"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto* label = ObjectCast<TQVLabel>(result->At(i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->position, (TVec3{1, 2, 3}));
        EXPECT_EQ(label->text, texts[i]);
        EXPECT_EQ(label->fontName, "Arial");
        EXPECT_EQ(label->size, 0.5L);
        EXPECT_EQ(label->flag, i % 2);
        EXPECT_EQ(label->greekFontName, settings.FontGreekName);
        // The Greek size scales the given size by the settings' ratio: 0.5 × FontGreekSize /
        // FontSize. The Greek font name is copied from the settings.
        EXPECT_TRUE(Near(label->greekSize, 0.5L * settings.FontGreekSize / settings.FontSize));
    }
}

// The caption needs five arguments with a text second; otherwise only 25 is reported.
TEST(Napis, Failures) {
    const TCallCase cases[] = {
        {"four arguments", "A = bod(0, 0, 0);", "napis(A, \"t\", \"Arial\", 1)", {}, {25}},
        {"a number for the text", "A = bod(0, 0, 0);", "napis(A, 1, \"Arial\", 1, 0)", {}, {25}},
    };
    RunCallCases(cases);
}

}  // namespace
