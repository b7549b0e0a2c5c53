// The result document of `qvc run --json`: errors, steps, variables and the sheet.
#pragma once

#include <string>

namespace qv {
class TRuntime;
}

namespace qv::cli {

// The document describing [runtime] after a run: one JSON object in UTF-8, ending with a
// line break.
std::string ResultDocument(const TRuntime& runtime);

}  // namespace qv::cli
