// Process-wide data: languages and messages.
#include "ProgramData.h"

#include <filesystem>
#include <system_error>

namespace qv {

// A [requested] outside the dictionary count falls back to 0, the built-in Czech.
void TProgramData::LoadLanguages(const std::string& folder, int requested) {
    dataFolder = folder;
    if (!dataFolder.empty() && dataFolder.back() != '/') dataFolder += '/';
    languages.Load(LanguageFolder());
    language = requested >= 0 && requested < languages.Count() ? requested : 0;
    // The Czech table is read in every case: it either becomes the message table or supplies the
    // lines the chosen dictionary lacks.
    TMessages czech;
    czech.Load(LanguageFolder() + "default.cns");
    if (language == 0) {
        messages = std::move(czech);
    } else {
        messages.Load(LanguageFolder() + languages.Name(language) + ".cns", &czech);
    }
}

std::string ProgramFolder() {
    std::error_code ec;
    // The link /proc/self/exe names the running executable on Linux; an error or empty result
    // gives "./".
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "./";
    std::string folder = exe.parent_path().string();
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string DataFolder() {
    const std::string program = ProgramFolder();
    std::error_code ec;
    // A lang folder beside the program wins over the installed layout; with neither found, the
    // program folder is still returned.
    if (std::filesystem::is_directory(program + "lang", ec)) return program;
    const std::string installed = program + "../share/qv/";
    if (std::filesystem::is_directory(installed + "lang", ec)) return installed;
    return program;
}

}  // namespace qv
