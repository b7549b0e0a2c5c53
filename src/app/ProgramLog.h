// The program's diagnostic log: lines collected in memory (the printing calibration adds
// them) and written to "qv.log" when the program ends.
#pragma once

#include <string>
#include <vector>

#include "core/TextFile.h"

namespace qv::app {

struct TProgramLog {
    std::vector<std::string> lines;

    // Writes the lines to [path]; "" or the reason (which the program ignores).
    std::string Write(const std::string& path) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return WriteFileAtomic(path, text);
    }
};

}  // namespace qv::app
