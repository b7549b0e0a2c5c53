// Encoding detection, line ends and safe writing of text files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/TextFile.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// Each test gets its own scratch directory, named from the process id and the running test's name,
// so tests never share files; the destructor deletes it along with its contents.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("qv-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps "\r\n" and high bytes exactly as given. The temporary stream closes at
        // the end of the statement, before the path is returned.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

}  // namespace

TEST(TextFile, DecodesUtf8AndWindows1250) {
    TTextEncoding enc;
    EXPECT_EQ(DecodeText("p\xC5\x99\xC3\xADmka", &enc), "přímka");
    EXPECT_EQ(enc, TTextEncoding::Utf8);
    // These bytes are not valid UTF-8; the expected result is their Windows-1250 reading, and the
    // reported encoding says so.
    EXPECT_EQ(DecodeText("p\xF8\xEDmka \x9A", &enc), "přímka š");
    EXPECT_EQ(enc, TTextEncoding::Windows1250);
    // 0x81 has no character in Windows-1250.
    EXPECT_EQ(DecodeText("a\x81" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(EncodeText("přímka", TTextEncoding::Windows1250), "p\xF8\xEDmka");
    // A character with no Windows-1250 byte is written as "?".
    EXPECT_EQ(EncodeText("α=1", TTextEncoding::Windows1250), "?=1");
}

TEST(TextFile, SplitsEveryKindOfLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A trailing line end adds no empty last line, but an empty line in the middle is kept.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(TextFile, ReadRefusesWhatIsNotARegularFile) {
    TempDir dir;
    EXPECT_FALSE(ReadTextFile((dir.path / "missing").string()));
    // A directory path and an empty path fail just like a missing file.
    EXPECT_FALSE(ReadTextFile(dir.path.string()));
    EXPECT_FALSE(ReadTextFile(""));
    // The second argument caps the size read: a 100-byte file is refused, not cut short, under a
    // cap of 10.
    EXPECT_FALSE(ReadFileBytes(dir.Write("big", std::string(100, 'x')), 10));
}

TEST(TextFile, RoundTripKeepsEncodingAndLineEnd) {
    TempDir dir;
    std::string path = dir.Write("t.qv", "hlavni()\r\n{ A = bod(1,2,3); // \xE8\r\n}\r\n");
    auto file = ReadTextFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->encoding, TTextEncoding::Windows1250);
    EXPECT_EQ(file->lineEnd, "\r\n");
    ASSERT_EQ(file->lines.size(), 3u);
    EXPECT_EQ(file->lines[1], "{ A = bod(1,2,3); // č");
    // An empty string means success. The bytes read back must match exactly, so both the encoding
    // and the line end survive.
    EXPECT_EQ(WriteTextFile(path, *file), "");
    EXPECT_EQ(*ReadFileBytes(path), "hlavni()\r\n{ A = bod(1,2,3); // \xE8\r\n}\r\n");
}

TEST(TextFile, FailedWriteKeepsThePreviousFile) {
    TempDir dir;
    std::string path = dir.Write("keep.txt", "old");
    fs::create_directories(path + ".tmp~");  // the temporary cannot be created
    // A failed write returns a message, and the target must keep its old content.
    EXPECT_NE(WriteFileAtomic(path, "new"), "");
    EXPECT_EQ(*ReadFileBytes(path), "old");
}
