// Expectations of a golden task file and their comparison with qvc's result document.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv::golden {

using TJson = nlohmann::ordered_json;

// "// expect: NAME KIND n n n …" on line [line]: the values of variable NAME after the run.
struct TValueExpectation {
    int line = 0;
    std::string name;
    std::vector<std::string> tokens;  // kind names, numbers, quoted texts
};

// "// expect error" or "// expect error: SUBSTRING" on line [line].
struct TErrorExpectation {
    int line = 0;
    std::string substring;  // empty: any text
};

// Everything a case file says about its run.
struct TCaseExpectations {
    std::vector<std::string> qvcArguments;  // "// qvc: …" on the first line
    std::vector<TValueExpectation> values;
    std::vector<TErrorExpectation> errors;
    int exitStatus = -1;                    // "// expect exit: N"; -1: follows the errors
};

// Reads the expectation comments of the case whose lines are [lines]; a comment it cannot
// read goes to [problems].
TCaseExpectations ReadExpectations(const std::vector<std::string>& lines,
                                   std::vector<std::string>& problems);

// Compares [expectation] with the last variable of that name in [document].
void CheckValues(const TValueExpectation& expectation, const TJson& document,
                 std::vector<std::string>& problems);

// Whether [actual] holds [expected]: objects by their keys, arrays of the same length
// element by element, numbers within a relative tolerance of 1e-9. Differences go to
// [problems] with their JSON path.
bool IsSubset(const TJson& expected, const TJson& actual, const std::string& path,
              std::vector<std::string>& problems);

// [expected] with its values taken from [actual], keeping only the keys it already has
// (arrays take every element of [actual]).
TJson Refresh(const TJson& expected, const TJson& actual);

// Whether [a] and [b] agree within the relative tolerance of the golden tests.
bool NearlyEqual(double a, double b);

}  // namespace qv::golden
