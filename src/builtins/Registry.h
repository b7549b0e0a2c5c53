// The built-in functions of the language: registration of every family in one table.
#pragma once

namespace qv {

class TRuntime;

// Registers every built-in in table order, loads the descriptions of the default file and
// of every script language, and defines the constants "nek", "?", "vse" and "pi". Part of
// the runtime reset.
void RegisterBuiltins(TRuntime& runtime);

}  // namespace qv
