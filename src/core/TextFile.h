// Text files as lines: UTF-8 when valid, Windows-1250 otherwise, any line end on input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qv {

enum class TTextEncoding { Utf8, Windows1250 };

// The lines of a text file in UTF-8, with what is needed to write it back the same way.
struct TTextFile {
    std::vector<std::string> lines;
    TTextEncoding encoding = TTextEncoding::Utf8;
    std::string lineEnd = "\n";   // the first line end found; "\n" when there is none
    bool finalLineEnd = false;    // the file ended with a line end
};

// Largest text file read (bytes); bigger files count as unreadable.
inline constexpr std::size_t MaxTextFileSize = 64u << 20;

// True when [bytes] is well-formed UTF-8.
bool IsValidUtf8(const std::string& bytes);

// [bytes] as UTF-8: unchanged when valid UTF-8, otherwise decoded from Windows-1250
// (the five unassigned bytes become U+FFFD). Sets [encoding] to what was found.
std::string DecodeText(const std::string& bytes, TTextEncoding* encoding = nullptr);

// UTF-8 [text] in [encoding]; characters Windows-1250 cannot hold become "?".
std::string EncodeText(const std::string& text, TTextEncoding encoding);

// Splits [text] at LF, CR LF and CR alike; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);

// The whole content of a regular file of at most [maxSize] bytes; empty when it does not
// exist, is a folder or another non-regular file, is too big, or cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path,
                                         std::size_t maxSize = MaxTextFileSize);

// The lines of a regular text file, decoded; empty as ReadFileBytes.
std::optional<TTextFile> ReadTextFile(const std::string& path);

// Writes [bytes] to a temporary file beside [path] and renames it over [path], so that a
// failure never damages the previous file. Returns an empty string or the reason.
std::string WriteFileAtomic(const std::string& path, const std::string& bytes);

// Joins [file]'s lines with its line end and writes them back in its encoding.
std::string WriteTextFile(const std::string& path, const TTextFile& file);

}  // namespace qv
