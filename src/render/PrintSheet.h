// Printing the sheet: one full pass per copy on a printer page, at the printer's resolution
// with the calibration of section "Printer", the borders moved by the page offset and the
// printer font sizes.
#pragma once

#include <string>
#include <vector>

class QPrinter;

namespace qv {

class TMongeDrawer;

struct TPrintReport {
    std::string failure;                // "" when the job was printed
    std::vector<std::string> logLines;  // the calibration figures for the program's log
};

// Prints the sheet of [drawer] on [printer] (as the print dialog left it: page layout,
// resolution, copies) as the document [title]. The drawer's canvas, resolution, modes, the
// sheet's paper and borders and the description font sizes are restored afterwards, also
// when printing fails.
TPrintReport PrintSheet(TMongeDrawer& drawer, QPrinter& printer, const std::string& title);

}  // namespace qv
