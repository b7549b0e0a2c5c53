// File names written in tasks and data files: separators and letter case of names written
// on Windows, and the folders a relative name is looked up in.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace qv {

// [name] with every "\" read as "/".
std::string NormalizeSeparators(std::string name);

// [path] itself when it is a regular file, else the one regular file of its folder whose
// name equals its name ignoring ASCII case; empty when there is none, or more than one.
// Directories, devices and pipes never match: reading them could hang or mislead.
std::filesystem::path MatchFileIgnoringCase(const std::filesystem::path& path);

// Finds the file written as [name] ("\" read as "/"). An absolute name is tried as it is; a
// relative one is tried in each of [folders] in order, an empty folder meaning the working
// directory. In each place the exact name wins over a case-insensitive match. Returns the
// path found, or an empty text when [name] is empty or no place holds it.
std::string FindFile(const std::string& name, std::span<const std::filesystem::path> folders);

}  // namespace qv
