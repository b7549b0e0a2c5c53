// The registration table of the built-in functions.
#include "Registry.h"

#include "Lists.h"
#include "script/Functions.h"
#include "script/Runtime.h"

namespace qv {
namespace {

struct TBuiltinEntry {
    const char* name;
    TBuiltinHandler handler;
    int variant;
};

// ORDER BUILTINS: the registration order of the language; each family of built-ins adds
// its rows at their places.
const TBuiltinEntry Builtins[] = {
    {"m", BuiltinM, 0},
    {"skup", BuiltinSkup, 0},
    {"nic", BuiltinNic, 0},
};

}  // namespace

void RegisterBuiltins(TRuntime& runtime) {
    for (const TBuiltinEntry& entry : Builtins)
        runtime.functions.RegisterBuiltin(entry.name, entry.handler, entry.variant);
    const std::string folder = runtime.Program().LanguageFolder();
    for (int language = 0; language < runtime.Languages().Count(); ++language)
        LoadDescriptions(runtime, folder, language);
    DefineConstants(runtime);
}

}  // namespace qv
