// The printer as the sheet sees it: whether there is one, its page size, and the page the
// script's "papir" chooses.
#pragma once

#include <memory>
#include <optional>

class QPrinter;

namespace qv::app {

// A paper size in centimetres.
struct TPaperSize {
    double width = 21;
    double height = 29.7;
};

class TPrinterPaper {
public:
    TPrinterPaper();
    ~TPrinterPaper();

    // Whether at least one printer is installed.
    bool HasPrinter() const;

    // The physical page of the current printer; empty without a printer, and 21 x 29.7
    // when the printer cannot tell.
    std::optional<TPaperSize> PageSize();

    // Chooses the page of "papir": length [length] and width [width] in tenths of a
    // millimetre, orientation [orientation] (1 portrait, 2 landscape). A4, A5 and A3 are
    // recognised, anything else is a custom size. Does nothing without a printer.
    void ChoosePaper(int length, int width, int orientation);

    // The printer of the print commands, made on first use.
    QPrinter& Printer();

private:
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace qv::app
