// Script languages: dictionaries that map another language's names onto the Czech ones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "NameTree.h"

namespace qv {

// One script language: its name and the two translation tries.
struct TLang {
    std::string name;
    TNameTree forward;   // name of the language -> index of the canonical name
    TNameTree backward;  // canonical name -> index of the language's name
};

class TLanguages {
public:
    static constexpr int MaxDictionaries = 10;

    TLanguages();

    // Reads every "*.cdl" of [folder] (extension in any case), sorted case-insensitively
    // with ties in byte order; the first ten become languages 1 … 10. A missing folder or
    // unreadable files leave only language 0, "default".
    void Load(const std::string& folder);

    // Number of languages, "default" included.
    int Count() const { return static_cast<int>(m_langs.size()); }

    // The name of language [index]; empty when out of range.
    const std::string& Name(int index) const;

    // The first language (from 1 up) whose name equals [name] ignoring ASCII case, or 0.
    int FindByName(const std::string& name) const;

    // [word] in canonical form: the dictionary's entry in [language], or [word] itself when
    // the language is 0 or out of range, the word empty or a single space, or not listed.
    std::string TranslateName(int language, const std::string& word) const;

    // The name [language] uses for the canonical [name], or [name] itself.
    std::string TranslateBack(int language, const std::string& name) const;

    // Function-name forms: translate [name] followed by "(" and drop the last character
    // of the result ("bod" is shown as "point" where "point(" maps to "bod(").
    std::string TranslateFunction(int language, const std::string& name) const;
    std::string TranslateFunctionBack(int language, const std::string& name) const;

private:
    void LoadDictionary(TLang& lang, const std::string& path);
    std::string Lookup(const TNameTree& tree, int language, const std::string& word) const;
    const TLang* At(int language) const;

    std::vector<std::unique_ptr<TLang>> m_langs;
    std::vector<std::string> m_strings;  // shared by every trie's Item::Int index
};

}  // namespace qv
