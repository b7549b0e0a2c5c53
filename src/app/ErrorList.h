// The error list under the editor: one line per report of the last run; clicking a line
// marks its source line in the editor.
#pragma once

#include <string>
#include <vector>

#include <QListWidget>

namespace qv::app {

class TErrorList final : public QListWidget {
    Q_OBJECT

public:
    explicit TErrorList(QWidget* parent = nullptr);

    // Replaces the lines by [lines], selects the last line and then the first.
    void SetLines(const std::vector<std::string>& lines);

    // The line number a list line starts with: the decimal number before its first ":";
    // -1 when there is none.
    static int LineNumberOf(const QString& text);

    // Acts as a click on row [row]: announces its line number when it has one.
    void ClickRow(int row);

Q_SIGNALS:
    // The user chose the report of editor line [line] (1-based).
    void LineChosen(int line);
};

}  // namespace qv::app
