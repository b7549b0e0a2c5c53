// The result document of `qvc run --json`: errors, steps, variables, the sheet and the labels.
#pragma once

#include <string>
#include <vector>

namespace qv {
class TRuntime;
struct TDrawnLabel;
}

namespace qv::cli {

// The document describing [runtime] after a run: one JSON object in UTF-8, ending with a
// line break. [labels], when given, are the labels of the last drawing pass.
std::string ResultDocument(const TRuntime& runtime, const std::vector<TDrawnLabel>* labels = nullptr);

}  // namespace qv::cli
