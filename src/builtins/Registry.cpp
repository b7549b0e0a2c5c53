// The registration table of the built-in functions.
#include "Registry.h"

#include "Constructions.h"
#include "Constructors.h"
#include "ListCommands.h"
#include "Lists.h"
#include "Queries.h"
#include "RunCommands.h"
#include "SheetCommands.h"
#include "StyleCommands.h"
#include "Transformations.h"
#include "script/Functions.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// One row of the registration table. The same handler may appear in several rows, and the row's
// variant tells the handler which name it was called by. For example, "poloha", "polohan" and
// "polohab" all reach BuiltinPoloha with 1, 2 and 3, and ViewOf turns these into the plan,
// elevation or side-view coordinate pair.
struct TBuiltinEntry {
    // The name a script calls the built-in by, passed to RegisterBuiltin as written.
    const char* name;
    // The function that runs the call; one handler can serve many rows, such as BuiltinMoc for
    // "moc" through "frac".
    TBuiltinHandler handler;
    // Read by the handler through its call pattern, so the numbers mean something only per
    // handler. In BuiltinBody, 0 and 1 measure in the plan, and 0 and 2 close the outline. So
    // "body" (1) is open in the plan, "bodys" (0) is closed in the plan, "bodyn" (3) is open in
    // the elevation and "bodysn" (2) is closed in the elevation. "zmensi" passes -1 to the handler
    // it shares with "zvetsi" (1).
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
    {"tecna", BuiltinTecna, 0},
    {"beznic", BuiltinBeznic, 0},
    {"stop", BuiltinStop, 0},
    {"konec", BuiltinKonec, 0},
    {"pocetkroku", BuiltinPocetkroku, 0},
    {"krok", BuiltinKrok, 0},
    {"typ", BuiltinTyp, 0},
    {"podm", BuiltinPodm, 0},
    {"zvetsi", BuiltinZvetsi, 1},
    {"zmensi", BuiltinZvetsi, -1},
    {"prepis", BuiltinPrepis, 0},
    {"zrus", BuiltinZrus, 0},
    {"pocet", BuiltinPocet, 0},
    {"toc", BuiltinToc, 0},
    {"kopie", BuiltinKopie, 0},
    {"v", BuiltinV, 0},
    {"rovn", BuiltinRovn, 0},
    {"odch", BuiltinOdch, 0},
    {"lezi", BuiltinLezi, 0},
    {"poloha", BuiltinPoloha, 1},
    {"polohan", BuiltinPoloha, 2},
    {"polohab", BuiltinPoloha, 3},
    {"p", BuiltinP, 0},
    {"rovnobezka", BuiltinRovnobezka, 0},
    {"kolmice", BuiltinKolmice, 0},
    {"rovnobezna", BuiltinRovnobezna, 0},
    {"kolma", BuiltinKolma, 0},
    {"posun", BuiltinPosun, 0},
    {"otoc", BuiltinOtoc, 0},
    {"soums", BuiltinSoums, 0},
    {"soumo", BuiltinSoumo, 0},
    {"otoceni", BuiltinOtoceni, 1},
    {"otoceniz", BuiltinOtoceniz, 1},
    {"notoceni", BuiltinOtoceni, 2},
    {"notoceniz", BuiltinOtoceniz, 2},
    {"sklopeni", BuiltinSklopeni, 1},
    {"nsklopeni", BuiltinSklopeni, 2},
    {"sklopeniz", BuiltinSklopeniz, 1},
    {"nsklopeniz", BuiltinSklopeniz, 2},
    {"seradbnp", BuiltinSeradbnp, 0},
    {"videt", BuiltinVidet, 0},
    {"popis", BuiltinVidet, 1},
    {"barva", BuiltinBarva, 0},
    {"sek", BuiltinSek, 0},
    {"nadpis", BuiltinNadpis, 0},
    {"datum", BuiltinDatum, 0},
    {"okraj", BuiltinOkraj, 0},
    {"papir", BuiltinPapir, 0},
    {"rozdel", BuiltinRozdel, 0},
    {"posunutipss", BuiltinPosunutipss, 0},
    {"zobrazeni", BuiltinZobrazeni, 0},
    {"styl", BuiltinStyl, 0},
    {"stranka", BuiltinStranka, 0},
    {"moc", BuiltinMoc, 0},
    {"odm", BuiltinMoc, 1},
    {"sin", BuiltinMoc, 2},
    {"cos", BuiltinMoc, 3},
    {"tan", BuiltinMoc, 4},
    {"cotan", BuiltinMoc, 5},
    {"sinh", BuiltinMoc, 6},
    {"cosh", BuiltinMoc, 7},
    {"tanh", BuiltinMoc, 8},
    {"arcsin", BuiltinMoc, 9},
    {"arccos", BuiltinMoc, 10},
    {"arctan", BuiltinMoc, 11},
    {"arcsinh", BuiltinMoc, 12},
    {"arccosh", BuiltinMoc, 13},
    {"arctanh", BuiltinMoc, 14},
    {"log10", BuiltinMoc, 15},
    {"log2", BuiltinMoc, 16},
    {"ln", BuiltinMoc, 17},
    {"exp", BuiltinMoc, 18},
    {"nahoda", BuiltinMoc, 19},
    {"stupne", BuiltinMoc, 20},
    {"radiany", BuiltinMoc, 21},
    {"abs", BuiltinMoc, 22},
    {"round", BuiltinMoc, 23},
    {"trunc", BuiltinMoc, 24},
    {"int", BuiltinMoc, 25},
    {"frac", BuiltinMoc, 26},
    {"delka", BuiltinDelka, 0},
    {"obraz", BuiltinObraz, 0},
    {"napis", BuiltinNapis, 0},
};

}  // namespace

// Every row of the table is registered before any descriptions are loaded or constants defined.
void RegisterBuiltins(TRuntime& runtime) {
    // Rows are registered one by one in array order, so reordering the table changes the
    // registration order.
    for (const TBuiltinEntry& entry : Builtins)
        runtime.functions.RegisterBuiltin(entry.name, entry.handler, entry.variant);
    // The folder is fetched once and reused for every language in the loop below.
    const std::string folder = runtime.Program().LanguageFolder();
    // One description load per language index, from 0 to Count() - 1; nothing is loaded when the
    // runtime has no languages.
    for (int language = 0; language < runtime.Languages().Count(); ++language)
        LoadDescriptions(runtime, folder, language);
    // Runs last, after every built-in and every description set is in place.
    DefineConstants(runtime);
}

}  // namespace qv
