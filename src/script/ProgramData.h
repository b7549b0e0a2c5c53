// What the whole process shares between its runtimes: languages, messages and settings.
#pragma once

#include "core/Settings.h"
#include "script/Languages.h"
#include "script/Messages.h"

namespace qv {

// Loaded once at start and kept until exit; every runtime reads it.
struct TProgramData {
    TLanguages languages;
    TMessages messages;
    TSettings settings;
};

}  // namespace qv
