// Text files as lines, with encoding detection and safe writing.
#include "TextFile.h"

#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <utf8.h>

namespace qv {
namespace {

// Converts with iconv, replacing what cannot be converted by [replacement] and going on.
std::string Convert(const std::string& in, const char* from, const char* to,
                    const std::string& replacement, size_t badInputStep) {
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot open this pair of encodings, the input comes back unconverted rather than
    // empty.
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out;
    out.reserve(in.size() * 2);
    // iconv takes its input as a non-const char**, but it only reads the bytes.
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // The bytes converted in this pass are appended before the return code is checked, so
        // output from a pass that stopped on bad input is kept.
        out.append(buffer, sizeof buffer - dstLeft);
        if (rc != static_cast<size_t>(-1)) continue;
        // E2BIG only means the 4096-byte buffer filled up; the next pass continues with a fresh
        // buffer from where iconv stopped.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip the offending input and put the replacement instead.
        out += replacement;
        size_t step = std::min(srcLeft, badInputStep);
        // A step of 0 marks UTF-8 input: the lead byte and its 10xxxxxx continuation bytes go
        // together. For example, "→" (E2 86 92) is not in Windows-1250, so step runs 1, 2, 3, and
        // one "?" replaces all three bytes.
        if (badInputStep == 0) {  // a UTF-8 character: skip its whole sequence
            step = 1;
            while (step < srcLeft && (static_cast<unsigned char>(src[step]) & 0xC0) == 0x80) ++step;
        }
        src += step;
        srcLeft -= step;
    }
    iconv_close(cd);
    return out;
}

}  // namespace

bool IsValidUtf8(const std::string& bytes) { return utf8::is_valid(bytes.begin(), bytes.end()); }

std::string DecodeText(const std::string& bytes, TTextEncoding* encoding) {
    // Pure ASCII is also valid UTF-8, so it is reported as Utf8 and returned unchanged.
    if (IsValidUtf8(bytes)) {
        if (encoding) *encoding = TTextEncoding::Utf8;
        return bytes;
    }
    if (encoding) *encoding = TTextEncoding::Windows1250;
    // Decoding skips one byte per replacement, so each undecodable byte gives one U+FFFD.
    return Convert(bytes, "WINDOWS-1250", "UTF-8", "\xEF\xBF\xBD", 1);
}

std::string EncodeText(const std::string& text, TTextEncoding encoding) {
    if (encoding == TTextEncoding::Utf8) return text;
    // A step of 0 selects whole-sequence skipping in Convert.
    return Convert(text, "UTF-8", "WINDOWS-1250", "?", 0);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // A CR directly followed by LF ends a single line. For example, "a\r\nb\rc\n" gives "a",
        // "b", "c", and "a\n\nb" gives "a", "", "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last line end becomes the final line. Empty text gives no lines at all.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxSize) {
    struct stat st {};
    // stat runs before the open, so folders, devices and oversized files are rejected without
    // reading.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (static_cast<unsigned long long>(st.st_size) > maxSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // gcount trims the buffer when the file shrank after stat; only bad() counts as failure, so a
    // short read returns what arrived.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<TTextFile> ReadTextFile(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    TTextFile file;
    std::string text = DecodeText(*bytes, &file.encoding);
    // Only the first line end is recorded: "a\r\nb\nc" gets "\r\n", and every line is written back
    // with it.
    size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        file.lineEnd = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
                           ? "\r\n"
                           : std::string(1, text[end]);
    file.finalLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    file.lines = SplitLines(text);
    return file;
}

std::string WriteFileAtomic(const std::string& path, const std::string& bytes) {
    // The temporary file sits in the same folder, so the rename stays on one filesystem.
    std::string temp = path + ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return std::strerror(errno);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The flush comes before the check so that errors in still-buffered bytes are caught.
        out.flush();
        if (!out) {
            std::string reason = std::strerror(errno);
            std::remove(temp.c_str());
            return reason;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return ec.message();
    }
    return {};
}

std::string WriteTextFile(const std::string& path, const TTextFile& file) {
    std::string text;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        text += file.lines[i];
        // For lines {"a","b"}, the text is "a\nb", or "a\nb\n" when finalLineEnd is set. An empty
        // list gives empty text.
        if (i + 1 < file.lines.size() || file.finalLineEnd) text += file.lineEnd;
    }
    return WriteFileAtomic(path, EncodeText(text, file.encoding));
}

}  // namespace qv
