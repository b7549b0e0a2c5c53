// File names written in tasks: "\" as "/", letter case, absolute names and the order of
// the folders looked in.
#include <gtest/gtest.h>

#include <filesystem>

#include "script/FilePaths.h"
#include "support/TempDir.h"

using namespace qv;
namespace fs = std::filesystem;

// Only backslashes change; forward slashes pass through untouched.
TEST(FilePaths, NormalizeSeparators) {
    EXPECT_EQ(NormalizeSeparators("a\\b\\c.png"), "a/b/c.png");
    EXPECT_EQ(NormalizeSeparators("a/b"), "a/b");
}

TEST(FilePaths, FindFile) {
    qv::test::TempDir dir;
    const fs::path first = dir.path / "first", second = dir.path / "second";
    dir.Write("first/only.txt", "1");
    dir.Write("second/only.txt", "2");
    dir.Write("second/Mixed.TXT", "3");
    dir.Write("second/sub/deep.txt", "4");
    dir.Write("second/twice.txt", "5");
    dir.Write("second/TWICE.txt", "6");
    // A folder named like a file, to show that a match must be a regular file.
    fs::create_directories(first / "folder.txt");
    // The order of this array is the order in which FindFile searches.
    const fs::path folders[] = {first, second};

    struct Case { const char* name; std::string written; fs::path found; };
    // A default path in the expected column stands for "not found", whose string is empty.
    const Case cases[] = {
        {"the first folder wins", "only.txt", first / "only.txt"},
        {"letter case ignored", "mixed.txt", second / "Mixed.TXT"},
        {"backslashes", "sub\\deep.txt", second / "sub/deep.txt"},
        {"an exact match wins over others in its case", "twice.txt", second / "twice.txt"},
        {"two matches in other cases: none", "Twice.txt", {}},
        {"a folder is no file", "folder.txt", {}},
        {"missing", "none.txt", {}},
        {"empty", "", {}},
        {"absolute", (second / "MIXED.txt").string(), second / "Mixed.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FindFile returns a string, so it is compared with the expected path's string form.
        EXPECT_EQ(FindFile(c.written, folders), c.found.string());
    }
}
