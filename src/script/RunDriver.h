// The run driver: builds the source from the editor's lines, compiles it, decides between
// no run, an incremental run and a full run, and runs "hlavni".
#pragma once

#include <string>
#include <vector>

namespace qv {

class TRuntime;

// Runs the task whose editor lines are [lines], as the run command does. The run flags
// (full run, step mode, step into) are set by the caller beforehand.
void RunScript(TRuntime& runtime, const std::vector<std::string>& lines);

}  // namespace qv
