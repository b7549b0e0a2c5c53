// Where the script front end sends its error reports (the runtime's error list).
#pragma once

#include <string>

namespace qv {

struct TErrorSink {
    virtual ~TErrorSink() = default;
    // Records [text] against editor line [line]; a fatal report ends the run.
    virtual void ReportError(int line, const std::string& text, bool fatal) = 0;
};

}  // namespace qv
