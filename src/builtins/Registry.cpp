// The registration table of the built-in functions.
#include "Registry.h"

#include "Constructors.h"
#include "ListCommands.h"
#include "Lists.h"
#include "RunCommands.h"
#include "SheetCommands.h"
#include "StyleCommands.h"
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
    {"bod", BuiltinBod, 0},
    {"primka", BuiltinPrimka, 0},
    {"lomenice", BuiltinLomenice, 0},
    {"poloprimka", BuiltinPrimka, 1},
    {"usecka", BuiltinPrimka, 2},
    {"vektor", BuiltinVektor, 0},
    {"rovina", BuiltinRovina, 0},
    {"kruz", BuiltinKruz, 0},
    {"elipsa", BuiltinElipsa, 0},
    {"parabola", BuiltinParabola, 0},
    {"hyperbola", BuiltinElipsa, 0},
    {"text", BuiltinText, 0},
    {"m", BuiltinM, 0},
    {"skup", BuiltinSkup, 0},
    {"nuhelnik", BuiltinNuhelnik, 0},
    {"ncara", BuiltinNuhelnik, 1},
    {"body", BuiltinBody, 1},
    {"bodys", BuiltinBody, 0},
    {"bodyn", BuiltinBody, 3},
    {"bodysn", BuiltinBody, 2},
    {"usp", BuiltinUsp, 0},
    {"nic", BuiltinNic, 0},
    {"kuzelosecka", BuiltinKuzelosecka, 0},
    {"vypln", BuiltinVypln, 0},
    {"vypln2", BuiltinVypln, 2},
    // "tecna" comes here.
    {"beznic", BuiltinBeznic, 0},
    {"stop", BuiltinStop, 0},
    {"konec", BuiltinKonec, 0},
    {"pocetkroku", BuiltinPocetkroku, 0},
    {"krok", BuiltinKrok, 0},
    // "typ" comes here.
    {"podm", BuiltinPodm, 0},
    {"zvetsi", BuiltinZvetsi, 1},
    {"zmensi", BuiltinZvetsi, -1},
    {"prepis", BuiltinPrepis, 0},
    {"zrus", BuiltinZrus, 0},
    // The queries, constructions and transformations come here, from "pocet" to
    // "nsklopeniz".
    {"seradbnp", BuiltinSeradbnp, 0},
    {"videt", BuiltinVidet, 0},
    {"popis", BuiltinVidet, 1},
    {"barva", BuiltinBarva, 0},
    {"sek", BuiltinSek, 0},
    {"nadpis", BuiltinNadpis, 0},
    // "datum" comes here.
    {"okraj", BuiltinOkraj, 0},
    {"papir", BuiltinPapir, 0},
    // "rozdel" comes here.
    {"posunutipss", BuiltinPosunutipss, 0},
    {"zobrazeni", BuiltinZobrazeni, 0},
    {"styl", BuiltinStyl, 0},
    {"stranka", BuiltinStranka, 0},
    // The math functions and "delka" come here.
    {"obraz", BuiltinObraz, 0},
    {"napis", BuiltinNapis, 0},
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
