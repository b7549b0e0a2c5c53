// What the whole process shares between its runtimes: languages, messages and settings.
#pragma once

#include <string>

#include "core/Settings.h"
#include "script/Languages.h"
#include "script/Messages.h"

namespace qv {

// Loaded once at start and kept until exit; every runtime reads it.
struct TProgramData {
    TLanguages languages;
    TMessages messages;
    TSettings settings;
    int language = 0;        // the current language: 0 the built-in Czech, k the k-th dictionary
    std::string dataFolder;  // the folder holding lang/, qv.ini and the other data files

    // The folder of the language files, ending with "/".
    std::string LanguageFolder() const { return dataFolder + "lang/"; }

    // Reads the dictionaries of [folder]/lang and the message table of language [language]
    // (out of range: 0), whose missing lines come from the Czech table. The settings are
    // read by the caller beforehand.
    void LoadLanguages(const std::string& folder, int language);
};

// The folder of the running program, ending with "/"; "./" when it cannot be found.
std::string ProgramFolder();

// The folder of the program's data (lang/, qv.ini, Fill/, docs/, examples/): beside the
// program in a build tree, PREFIX/share/qv when the program is installed in PREFIX/bin;
// ends with "/".
std::string DataFolder();

}  // namespace qv
