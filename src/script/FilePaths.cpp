// File names written in tasks and data files.
#include "script/FilePaths.h"

#include <algorithm>
#include <system_error>

namespace qv {
namespace fs = std::filesystem;

namespace {

// Only the bytes A to Z are lowered; other bytes, including those of multibyte UTF-8 characters,
// pass unchanged, so non-ASCII letters still compare case-sensitively.
std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The error_code overload keeps a missing or unreadable path from throwing; any such error reads
// as not a regular file.
bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::string NormalizeSeparators(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

fs::path MatchFileIgnoringCase(const fs::path& path) {
    if (IsRegularFile(path)) return path;
    if (!path.has_filename()) return {};
    std::error_code ec;
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string wanted = AsciiLower(path.filename().string());
    fs::path found;
    // Counting every match instead of stopping at the first makes an ambiguous name, e.g.
    // "Data.txt" beside "DATA.TXT", give an empty path rather than whichever the directory lists
    // first.
    int matches = 0;
    // A folder that cannot be opened sets ec and the loop ends with no match; an error while
    // advancing stops the scan the same way.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (AsciiLower(it->path().filename().string()) == wanted && IsRegularFile(it->path())) {
            found = it->path();
            ++matches;
        }
    }
    return matches == 1 ? found : fs::path();
}

std::string FindFile(const std::string& name, std::span<const fs::path> folders) {
    std::string normal = NormalizeSeparators(name);
    if (normal.empty()) return {};
    fs::path given(normal);
    if (given.is_absolute()) return MatchFileIgnoringCase(given).string();
    for (const fs::path& folder : folders) {
        // An empty folder entry leaves the name relative, so it resolves against the working
        // directory.
        fs::path found = MatchFileIgnoringCase(folder.empty() ? given : folder / given);
        if (!found.empty()) return found.string();
    }
    return {};
}

}  // namespace qv
