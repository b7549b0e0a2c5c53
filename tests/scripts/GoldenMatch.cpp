// Expectations of a golden task file and their comparison with qvc's result document.
#include "GoldenMatch.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace qv::golden {
namespace {

// Splits at blanks; a token in double quotes keeps its blanks and its quotes.
std::vector<std::string> Tokenize(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    // Example: a "b c" d yields a, "b c" and d. Runs of spaces or tabs between tokens are skipped
    // and produce no empty tokens.
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t start = i;
        if (text[i] == '"') {
            i = text.find('"', i + 1);
            // An unclosed quote takes the rest of the text as its token, quote included.
            i = i == std::string::npos ? text.size() : i + 1;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        }
        tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

// Strips spaces, tabs and carriage returns at both ends. A text made only of these gives an empty
// string.
std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A number token: the whole text reads as a finite real ("nan" and "inf" stay words, as
// the document writes them as texts).
bool ParseNumber(const std::string& token, double& value) {
    // The end pointer must reach the token's end, so "1.5x" is a word and "1e3" reads as 1000.
    if (token.empty()) return false;
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size() && std::isfinite(value);
}

// The scalars of a value in document order: its kind, then every field but step, line
// and views, arrays and the items of groups flattened.
void Flatten(const TJson& value, std::vector<TJson>& out) {
    // Object members come in document order because TJson is ordered_json. Example:
    // {"kind":"point","x":1,"y":2,"step":3} flattens to "point", 1, 2.
    if (value.is_array()) {
        for (const TJson& element : value) Flatten(element, out);
        return;
    }
    if (!value.is_object()) {
        out.push_back(value);
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "step" || it.key() == "line" || it.key() == "views") continue;
        Flatten(it.value(), out);
    }
}

// Strings appear without their quotes and other scalars as JSON text, joined by single spaces, so
// the example above reads point 1 2.
std::string Describe(const std::vector<TJson>& scalars) {
    std::string text;
    for (const TJson& s : scalars) {
        if (!text.empty()) text += ' ';
        text += s.is_string() ? s.get<std::string>() : s.dump();
    }
    return text;
}

// Checks run in order. A quoted token matches only an equal string. A number token matches only a
// number within NearlyEqual, never the string "3". A boolean is matched by the words true or
// false. Any other bare word must equal a string value.
bool TokenMatches(const std::string& token, const TJson& actual) {
    double number = 0;
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
        return actual.is_string() && actual.get<std::string>() == token.substr(1, token.size() - 2);
    if (ParseNumber(token, number)) return actual.is_number() && NearlyEqual(number, actual.get<double>());
    if (actual.is_boolean()) return token == (actual.get<bool>() ? "true" : "false");
    return actual.is_string() && actual.get<std::string>() == token;
}

}  // namespace

// The exact test comes first so equal infinities pass. The relative bound uses the larger
// magnitude: 1000 against 1000.0000005 differ by 5e-7, within 1e-6.
bool NearlyEqual(double a, double b) {
    if (a == b) return true;
    const double diff = std::fabs(a - b);
    // The absolute floor lets a computed 1e-17 stand for an exact 0.
    return diff <= 1e-9 * std::fmax(std::fabs(a), std::fabs(b)) || diff <= 1e-12;
}

// Line numbers count from 1. "// qvc:" is read only on the first line. Each "// expect" is
// classified by what follows its 9 characters: ":" for values, " error" for errors, " exit:" for
// the status.
TCaseExpectations ReadExpectations(const std::vector<std::string>& lines,
                                   std::vector<std::string>& problems) {
    TCaseExpectations result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::string& text = lines[i];
        if (i == 0) {
            std::size_t at = text.find("// qvc:");
            if (at != std::string::npos) result.qvcArguments = Tokenize(text.substr(at + 7));
        }
        std::size_t at = text.find("// expect");
        if (at == std::string::npos) continue;
        std::string rest = text.substr(at + 9);
        if (rest.rfind(":", 0) == 0) {
            std::vector<std::string> tokens = Tokenize(rest.substr(1));
            // The first token is the variable name and at least one more, the kind, must follow.
            if (tokens.size() < 2) {
                problems.push_back("line " + std::to_string(line) + ": \"// expect:\" needs a name and a kind");
                continue;
            }
            TValueExpectation value{line, tokens[0], {tokens.begin() + 1, tokens.end()}};
            result.values.push_back(std::move(value));
        } else if (rest.rfind(" error", 0) == 0) {
            // "// expect error: bad" gives the substring bad. A bare "// expect error" gives an
            // empty substring, which any text contains.
            std::string detail = Trim(rest.substr(6));
            if (!detail.empty() && detail[0] == ':') detail = Trim(detail.substr(1));
            result.errors.push_back({line, detail});
        } else if (rest.rfind(" exit:", 0) == 0) {
            // atoi reads a non-number as 0. With several exit lines the last one wins.
            result.exitStatus = std::atoi(rest.substr(6).c_str());
        } else {
            // This also catches lines such as "// expected", whose rest "ed" starts with none of
            // the three forms.
            problems.push_back("line " + std::to_string(line) + ": unknown expectation \"" + Trim(text.substr(at)) + "\"");
        }
    }
    return result;
}

// A document without "variables" is reported the same way as a missing name.
void CheckValues(const TValueExpectation& expectation, const TJson& document,
                 std::vector<std::string>& problems) {
    const std::string where = "line " + std::to_string(expectation.line) + ": ";
    const TJson* variable = nullptr;
    if (document.contains("variables"))
        for (const TJson& v : document["variables"])
            if (v.value("name", "") == expectation.name) variable = &v;  // the last one: the live name
    if (!variable) {
        problems.push_back(where + "no variable " + expectation.name);
        return;
    }
    // The counts must agree before any token is compared, and comparison stops at the first
    // mismatch.
    std::vector<TJson> actual;
    Flatten((*variable)["values"], actual);
    bool same = actual.size() == expectation.tokens.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = TokenMatches(expectation.tokens[i], actual[i]);
    if (!same) {
        std::string expected;
        // The expected text is rebuilt from the tokens as written, so quoted texts keep their
        // quotes in the report.
        for (const std::string& t : expectation.tokens) expected += (expected.empty() ? "" : " ") + t;
        problems.push_back(where + expectation.name + " is \"" + Describe(actual) +
                           "\", expected \"" + expected + "\"");
    }
}

// Extra members of an actual object are ignored. Every missing or different member is reported,
// not just the first. Arrays of unequal length give one problem and no element checks. Numbers of
// either kind compare through NearlyEqual, so 1 matches 1.0.
bool IsSubset(const TJson& expected, const TJson& actual, const std::string& path,
              std::vector<std::string>& problems) {
    auto fail = [&](const std::string& why) {
        problems.push_back(path + ": " + why);
        return false;
    };
    if (expected.is_object()) {
        if (!actual.is_object()) return fail("expected an object, got " + actual.dump());
        bool ok = true;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) {
                ok = fail("missing member \"" + it.key() + "\"");
                continue;
            }
            // The recursive call comes before && ok so that it still runs, and adds its problems,
            // after an earlier failure.
            ok = IsSubset(it.value(), actual[it.key()], path + "." + it.key(), problems) && ok;
        }
        return ok;
    }
    if (expected.is_array()) {
        if (!actual.is_array()) return fail("expected an array, got " + actual.dump());
        if (expected.size() != actual.size())
            return fail("expected " + std::to_string(expected.size()) + " elements, got " +
                        std::to_string(actual.size()) + ": " + actual.dump());
        bool ok = true;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ok = IsSubset(expected[i], actual[i], path + "[" + std::to_string(i) + "]", problems) && ok;
        return ok;
    }
    if (expected.is_number()) {
        if (actual.is_number() && NearlyEqual(expected.get<double>(), actual.get<double>())) return true;
        return fail("expected " + expected.dump() + ", got " + actual.dump());
    }
    // Strings, booleans and null must be exactly equal.
    if (expected != actual) return fail("expected " + expected.dump() + ", got " + actual.dump());
    return true;
}

// Objects keep only expected's keys that actual still has, and keys new in actual are not added.
// Arrays take actual's length: elements within expected's length are refreshed, and the rest are
// copied whole. Example: expected {"a":1,"b":[{"x":0}]} and actual
// {"a":2,"b":[{"x":5,"y":6},7],"c":3} give {"a":2,"b":[{"x":5},7]}.
TJson Refresh(const TJson& expected, const TJson& actual) {
    if (expected.is_object() && actual.is_object()) {
        TJson result = TJson::object();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (actual.contains(it.key())) result[it.key()] = Refresh(it.value(), actual[it.key()]);
        return result;
    }
    if (expected.is_array() && actual.is_array()) {
        TJson result = TJson::array();
        for (std::size_t i = 0; i < actual.size(); ++i)
            result.push_back(i < expected.size() ? Refresh(expected[i], actual[i]) : actual[i]);
        return result;
    }
    // Scalars, and pairs whose kinds differ, take actual's value outright.
    return actual;
}

}  // namespace qv::golden
