// Script languages and their dictionaries.
#include "Languages.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/TextFile.h"

namespace qv {
namespace {

// Shifts only A to Z, so the result does not depend on the locale and bytes above 127 stay as they
// are.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLower(std::string s) {
    for (char& c : s) c = AsciiLower(c);
    return s;
}

// Every byte with code 32 or below counts as blank, including tabs and line ends; the unsigned
// cast keeps bytes above 127. A line of blanks becomes empty.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

}  // namespace

TLanguages::TLanguages() {
    m_langs.push_back(std::make_unique<TLang>());
    m_langs.back()->name = "default";
}

void TLanguages::Load(const std::string& folder) {
    // Keeps only "default". The string pool is emptied because the new tries number their strings
    // from 0 again.
    m_langs.resize(1);
    m_strings.clear();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code form ends the loop quietly on a missing folder or a failing step, keeping the
    // files found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (file.size() > 4 && AsciiLower(file.substr(file.size() - 4)) == ".cdl") files.push_back(it->path());
    }
    // Case-insensitive order with a byte-order tie-break makes the numbers independent of
    // directory order: "B.cdl" and "b.cdl" both lower to "b.cdl", so "B.cdl" comes first.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        std::string x = a.filename().string(), y = b.filename().string();
        std::string lx = AsciiLower(x), ly = AsciiLower(y);
        return lx != ly ? lx < ly : x < y;
    });
    if (files.size() > MaxDictionaries) files.resize(MaxDictionaries);
    for (const auto& path : files) {
        auto lang = std::make_unique<TLang>();
        std::string file = path.filename().string();
        lang->name = file.substr(0, file.size() - 4);
        // A dictionary that cannot be read still becomes a language, one that translates nothing.
        LoadDictionary(*lang, path.string());
        m_langs.push_back(std::move(lang));
    }
}

void TLanguages::LoadDictionary(TLang& lang, const std::string& path) {
    auto file = ReadTextFile(path);
    if (!file) return;
    for (const std::string& raw : file->lines) {
        std::string line = Trim(raw);
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string local = Trim(line.substr(0, tab));
        std::string canonical = Trim(line.substr(tab + 1));
        if (local.empty() || canonical.empty()) continue;
        auto canonicalIndex = static_cast<std::int32_t>(m_strings.size());
        // The canonical string is pushed only when the local key is accepted. A local name listed
        // twice ends up pointing at the later line's canonical text.
        if (!lang.forward.Insert(local, Item::Int(canonicalIndex))) continue;
        m_strings.push_back(canonical);
        auto localIndex = static_cast<std::int32_t>(m_strings.size());
        // Example: with four strings already pooled, "a", tab, "b" puts "b" at index 4 under
        // forward "a", and "a" at 5 under backward "b".
        if (lang.backward.Insert(canonical, Item::Int(localIndex))) m_strings.push_back(local);
    }
}

const std::string& TLanguages::Name(int index) const {
    static const std::string empty;
    const TLang* lang = At(index);
    return lang ? lang->name : empty;
}

const TLang* TLanguages::At(int language) const {
    return language >= 0 && language < Count() ? m_langs[static_cast<size_t>(language)].get() : nullptr;
}

// Starts at 1, so "default" is never matched, and 0 means both "not found" and the default
// language.
int TLanguages::FindByName(const std::string& name) const {
    std::string wanted = AsciiLower(name);
    for (int i = 1; i < Count(); ++i)
        if (AsciiLower(m_langs[static_cast<size_t>(i)]->name) == wanted) return i;
    return 0;
}

std::string TLanguages::Lookup(const TNameTree& tree, int language, const std::string& word) const {
    if (language == 0 || word.empty() || word == " ") return word;
    Item item = tree.Find(word);
    // An absent name gives an Empty item, so anything but an in-range integer falls back to the
    // word itself.
    if (item.tag != ItemTag::Integer || item.value < 0 || static_cast<size_t>(item.value) >= m_strings.size())
        return word;
    return m_strings[static_cast<size_t>(item.value)];
}

std::string TLanguages::TranslateName(int language, const std::string& word) const {
    const TLang* lang = At(language);
    return lang ? Lookup(lang->forward, language, word) : word;
}

std::string TLanguages::TranslateBack(int language, const std::string& name) const {
    const TLang* lang = At(language);
    return lang ? Lookup(lang->backward, language, name) : name;
}

std::string TLanguages::TranslateFunction(int language, const std::string& name) const {
    // Looks up the "name(" entry. When nothing is listed, pop_back drops the "(" again: unlisted
    // "f" gives "f(" and then "f". The result is never empty, since entries are not empty.
    std::string t = TranslateName(language, name + "(");
    t.pop_back();
    return t;
}

std::string TLanguages::TranslateFunctionBack(int language, const std::string& name) const {
    std::string t = TranslateBack(language, name + "(");
    t.pop_back();
    return t;
}

}  // namespace qv
