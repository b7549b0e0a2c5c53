// An ordered INI document: sections and keys in file order, names without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextFile.h"

namespace qv {

// One "key=value" line of a section.
struct TIniEntry {
    std::string key;
    std::string value;
};

// One "[name]" section with its entries in file order.
struct TIniSection {
    std::string name;
    std::vector<TIniEntry> entries;
};

// An INI document read and written the way Windows INI files behave: section and key names
// compare without regard to ASCII case and keep the spelling they were first seen with, the
// first of two equal keys wins, keys outside any section are ignored, comments are dropped.
// Values keep any length and any characters except line breaks.
class TIniFile {
public:
    // Parses UTF-8 [text]; anything that is not a section or a key line is skipped.
    static TIniFile Parse(const std::string& text);

    // Reads the file at [path] (UTF-8 or Windows-1250) into a new document; empty when the
    // file is missing or unreadable.
    static std::optional<TIniFile> Load(const std::string& path);

    // The document as text with its line end (in UTF-8; Save encodes it).
    std::string ToText() const;

    // Writes the document atomically to [path], in the encoding it was read in when that can
    // hold every character, otherwise in UTF-8. Returns an empty string or the reason.
    std::string Save(const std::string& path) const;

    // The value of [key] in [section], or empty when either is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Sets [key] in [section] to [value], appending the section or the key when missing;
    // line breaks and NUL characters in [value] become spaces.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // Removes [key] from [section]; false when it was not there.
    bool Remove(std::string_view section, std::string_view key);

    // Removes [section] with all its keys; false when it was not there.
    bool RemoveSection(std::string_view section);

    // The section called [name], or nullptr.
    const TIniSection* Find(std::string_view name) const;

    // Every section in document order.
    const std::vector<TIniSection>& Sections() const { return m_sections; }

    // Sets every key of [other] here, in [other]'s order, and takes its encoding and line end.
    void Merge(const TIniFile& other);

    TTextEncoding encoding = TTextEncoding::Utf8;  // how Save writes the file
    std::string lineEnd = "\n";

private:
    TIniSection* FindMutable(std::string_view name);

    std::vector<TIniSection> m_sections;
};

// True when [a] and [b] are equal but for ASCII case.
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace qv
