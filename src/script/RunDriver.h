// The run driver: builds the source from the editor's lines, compiles it, decides between
// no run, an incremental run and a full run, and runs "hlavni".
#pragma once

#include <string>
#include <vector>

namespace qv {

class TRuntime;

// The source text of [lines]: each line stripped of its comments and preceded by a carriage
// return (so editor line n follows the n-th one), a final carriage return, then includes and
// language regions expanded. Empty for no lines, and after an include failure (reported).
std::string AssembleSource(TRuntime& runtime, const std::vector<std::string>& lines);

// Runs the task whose editor lines are [lines], as the run command does. The run flags
// (full run, step mode, step into) are set by the caller beforehand.
void RunScript(TRuntime& runtime, const std::vector<std::string>& lines);

}  // namespace qv
