// Printing the script: every editor line as one printed line in the editor's font.
#pragma once

#include <string>
#include <vector>

class QFont;
class QPrinter;

namespace qv::app {

// Prints [lines] on [printer] in [font]: a line too long for the page wraps onto the next
// printed lines, a full page goes on on the next one, and the copies the print dialog asked
// for are made when the printer cannot make them itself. False when the printer could not
// be started.
bool PrintScript(QPrinter& printer, const std::vector<std::string>& lines, const QFont& font);

}  // namespace qv::app
