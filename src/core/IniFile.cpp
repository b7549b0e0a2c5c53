// An ordered INI document, parsed with inih.
#include "IniFile.h"

#include <cstdlib>
#include <exception>

#include <ini.h>

namespace qv {

namespace {

constexpr std::string_view Blanks = " \t";

std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(Blanks);
    return s.substr(first, last - first + 1);
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// inih reads lines of at most 199 bytes, cuts values at " ;" and also splits keys at ":".
// A key line therefore reaches it as "key=" followed by this marker and the index of the
// value, which is cut out beforehand, and with ":" and ";" in the key stood in for by
// control characters; the callback puts both back.
constexpr char ValueMarker = '\x01';
constexpr char ColonStandIn = '\x02';
constexpr char SemicolonStandIn = '\x03';

// Longest key handed to inih; longer lines would be cut and are skipped as garbage.
constexpr size_t MaxKeyLength = 150;

// Most keys read from one file: far more than a settings file holds, and few enough that
// the linear look-ups stay fast on a large garbage file.
constexpr size_t MaxKeys = 4096;

struct TParseState {
    TIniFile* document;
    const std::vector<std::string>* values;
    size_t keys = 0;
};

int OnKey(void* user, const char* section, const char* name, const char* value) noexcept {
    auto& state = *static_cast<TParseState*>(user);
    std::string_view sectionName = Trim(section);
    std::string_view text = value;
    if (text.empty() || text[0] != ValueMarker) return 1;
    size_t index = std::strtoul(value + 1, nullptr, 10);
    if (sectionName.empty() || index >= state.values->size() || state.keys >= MaxKeys) return 1;
    text = (*state.values)[index];
    try {
        std::string key(Trim(name));
        for (char& c : key) {
            if (c == ColonStandIn) c = ':';
            if (c == SemicolonStandIn) c = ';';
        }
        // The first of two equal keys wins, as in Windows INI files.
        if (key.empty() || state.document->Get(sectionName, key)) return 1;
        state.document->Set(sectionName, key, text);
        ++state.keys;
    } catch (const std::exception&) {
        return 0;  // out of memory: stop parsing; never unwind through the C parser
    }
    return 1;
}

TIniFile ParseLines(const std::vector<std::string>& lines) {
    std::string fed;
    std::vector<std::string> values;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        // No continuation lines: an indented line is an ordinary line, as in Windows.
        line = Trim(line);
        size_t nul = line.find('\0');
        if (nul != std::string_view::npos) line = line.substr(0, nul);
        if (line.empty() || line[0] == '[' || line[0] == ';' || line[0] == '#') {
            fed.append(line);
            fed += '\n';
            continue;
        }
        // A line without "=" is neither a key nor a section: skipped, as in Windows.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq > MaxKeyLength) continue;
        for (char c : line.substr(0, eq))
            fed += c == ':' ? ColonStandIn : c == ';' ? SemicolonStandIn : c;
        fed += '=';
        fed += ValueMarker;
        fed += std::to_string(values.size());
        values.emplace_back(Trim(line.substr(eq + 1)));
        fed += '\n';
    }
    TIniFile document;
    TParseState state{&document, &values};
    ini_parse_string(fed.c_str(), OnKey, &state);
    return document;
}

std::string Sanitized(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    return out;
}

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

TIniFile TIniFile::Parse(const std::string& text) { return ParseLines(SplitLines(text)); }

std::optional<TIniFile> TIniFile::Load(const std::string& path) {
    auto file = ReadTextFile(path);
    if (!file) return std::nullopt;
    TIniFile document = ParseLines(file->lines);
    document.encoding = file->encoding;
    document.lineEnd = file->lineEnd;
    return document;
}

std::string TIniFile::ToText() const {
    std::string out;
    for (const TIniSection& section : m_sections) {
        if (!out.empty()) out += lineEnd;
        out += '[' + section.name + ']' + lineEnd;
        for (const TIniEntry& entry : section.entries)
            out += entry.key + '=' + entry.value + lineEnd;
    }
    return out;
}

std::string TIniFile::Save(const std::string& path) const {
    std::string text = ToText();
    TTextEncoding target = encoding;
    std::string bytes = EncodeText(text, target);
    if (target != TTextEncoding::Utf8 && DecodeText(bytes) != text) bytes = text;
    return WriteFileAtomic(path, bytes);
}

const TIniSection* TIniFile::Find(std::string_view name) const {
    for (const TIniSection& section : m_sections)
        if (EqualNoCase(section.name, name)) return &section;
    return nullptr;
}

TIniSection* TIniFile::FindMutable(std::string_view name) {
    return const_cast<TIniSection*>(Find(name));
}

std::optional<std::string> TIniFile::Get(std::string_view section, std::string_view key) const {
    const TIniSection* found = Find(section);
    if (!found) return std::nullopt;
    for (const TIniEntry& entry : found->entries)
        if (EqualNoCase(entry.key, key)) return entry.value;
    return std::nullopt;
}

void TIniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    TIniSection* found = FindMutable(section);
    if (!found) {
        m_sections.push_back({Sanitized(section), {}});
        found = &m_sections.back();
    }
    for (TIniEntry& entry : found->entries) {
        if (EqualNoCase(entry.key, key)) {
            entry.value = Sanitized(value);
            return;
        }
    }
    found->entries.push_back({Sanitized(key), Sanitized(value)});
}

bool TIniFile::Remove(std::string_view section, std::string_view key) {
    TIniSection* found = FindMutable(section);
    if (!found) return false;
    auto& entries = found->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (EqualNoCase(it->key, key)) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

bool TIniFile::RemoveSection(std::string_view section) {
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (EqualNoCase(it->name, section)) {
            m_sections.erase(it);
            return true;
        }
    }
    return false;
}

void TIniFile::Merge(const TIniFile& other) {
    for (const TIniSection& section : other.m_sections) {
        if (!FindMutable(section.name)) m_sections.push_back({section.name, {}});
        for (const TIniEntry& entry : section.entries) Set(section.name, entry.key, entry.value);
    }
    encoding = other.encoding;
    lineEnd = other.lineEnd;
}

}  // namespace qv
