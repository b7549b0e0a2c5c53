// The runtime of the open task and the drawing of its paper. Every new or opened file makes
// both anew: the runtime reset.
#pragma once

#include <memory>
#include <random>
#include <string>

#include "app/PrinterPaper.h"

namespace qv {
class TRunHost;
class TRuntime;
struct TFillPatterns;
struct TProgramData;
}  // namespace qv

namespace qv::app {

class TPaperDrawing;

class TTaskSession {
public:
    // A session without a runtime yet. [program], [patterns] (may be null) and [printer]
    // must outlive it.
    TTaskSession(const TProgramData& program, const TFillPatterns* patterns, TPrinterPaper& printer);
    ~TTaskSession();

    // The runtime reset for the task file [taskPath] (empty for a new file): a new runtime
    // serving [host] (which must outlive it) with the built-ins and the base objects, the
    // sheet sized from the printer's page (or as before without a printer), includes looked
    // up beside the task. Nothing may run. With [objectFile], the bytes of the object file
    // [taskPath], its objects take the place of the base objects; returns false when that
    // file was damaged and read only in part.
    bool Reset(TRunHost& host, const std::string& taskPath, const std::string* objectFile = nullptr);

    // Frees the runtime and its drawing (closing the file). Nothing may run.
    void Release();

    // The runtime and drawing of the open task; null when no file is open.
    TRuntime* Runtime() const { return m_runtime.get(); }
    TPaperDrawing* Drawing() const { return m_drawing.get(); }

    // Whether a script is running.
    bool Running() const;

    // Includes are looked up beside [taskPath] from now on (after Save As).
    void SetTaskPath(const std::string& taskPath);

    // The paper size the next reset keeps when there is no printer: set by "papir".
    void KeepPaperSize(TPaperSize size) { m_paper = size; }
    TPaperSize KeptPaperSize() const { return m_paper; }

private:
    const TProgramData& m_program;
    const TFillPatterns* m_patterns;
    TPrinterPaper& m_printer;
    std::mt19937_64 m_random;  // seeded once per process: resets never reseed it
    TPaperSize m_paper;
    std::unique_ptr<TRuntime> m_runtime;
    std::unique_ptr<TPaperDrawing> m_drawing;
};

}  // namespace qv::app
