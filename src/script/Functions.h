// The function table: built-in and user functions under their canonical names, and the
// single way to call either.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/NameTree.h"
#include "script/ValueList.h"

namespace qv {

class TRuntime;

// What a built-in receives: its canonical name, the argument text from its "(" (or "[")
// up to the closing bracket, excluded, and its variant number.
struct TBuiltinCall {
    std::string_view name;
    std::string_view arguments;
    int variant = 0;
};

// A built-in handler: reads its arguments with EvaluateExpression from position 1 of the
// argument text, returns a temporary with its results (or one of its arguments), or null
// after reporting a failure.
using TBuiltinHandler = TQVSRef (*)(TRuntime& runtime, const TBuiltinCall& call);

enum class TFunctionKind : std::uint8_t { Builtin = 0, User = 1 };

// One record of the function table.
struct TFunction {
    static constexpr int DescriptionSlots = 11;  // 0: the default file, 1 … 10: languages

    TFunctionKind kind = TFunctionKind::Builtin;
    std::string name;
    std::vector<std::string> parameters;  // user functions: "name" or "*name" (by reference)
    int variant = 0;
    TBuiltinHandler handler = nullptr;
    std::string previousBody;             // user functions: the body at the previous compile
    std::shared_ptr<const std::string> body = std::make_shared<const std::string>();
    bool definedThisCompile = false;
    std::array<std::string, DescriptionSlots> descriptions;
    int startLine = 0;                    // line of the body's opening brace

    bool IsUser() const { return kind == TFunctionKind::User; }
    const std::string& Body() const { return *body; }
    void SetBody(std::string text) { body = std::make_shared<const std::string>(std::move(text)); }
};

// The functions of one runtime, in a name trie; records are owned here, in creation order.
class TFunctionTable {
public:
    TFunctionTable() = default;
    TFunctionTable(const TFunctionTable&) = delete;
    TFunctionTable& operator=(const TFunctionTable&) = delete;

    // The record named [name], or null.
    TFunction* Find(std::string_view name) const;

    // Makes a record named [name] (replacing an earlier one of that name) and returns it.
    TFunction& Make(std::string name, TFunctionKind kind);

    // Removes and destroys [function].
    void Destroy(TFunction* function);

    // Registers the built-in [name] with [handler] and [variant].
    TFunction& RegisterBuiltin(std::string name, TBuiltinHandler handler, int variant);

    // Every record, in creation order.
    const std::vector<std::unique_ptr<TFunction>>& All() const { return m_records; }

private:
    TNameTree m_names;
    std::vector<std::unique_ptr<TFunction>> m_records;
};

// Reads the function descriptions of language [language] ("default.fds" for 0, else the
// language's name + ".fds") from [folder] into description slot [language]. A missing or
// unreadable file leaves the descriptions empty.
void LoadDescriptions(TRuntime& runtime, const std::string& folder, int language);

// Makes the constants "nek", "?", "vse" (Undefined) and "pi" as variables of step 0 in the
// global scope.
void DefineConstants(TRuntime& runtime);

// Calls [function] with [arguments] (from "(" up to the closing bracket, excluded): a
// built-in gets them raw; a user function gets a block with its parameters bound and runs
// in the statement loop. Returns the result, or null after a reported failure. Calls nested
// deeper than MaxCallDepth end with a fatal report.
TQVSRef CallFunction(TRuntime& runtime, TFunction& function, std::string_view arguments);

inline constexpr int MaxCallDepth = 1000;

}  // namespace qv
