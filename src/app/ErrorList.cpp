// The error list under the editor.
#include "app/ErrorList.h"

namespace qv::app {

TErrorList::TErrorList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("ErrorList"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // A mouse click and an activation (Enter or double-click) both go through ClickRow.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickRow(row(item)); });
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { ClickRow(row(item)); });
}

void TErrorList::SetLines(const std::vector<std::string>& lines) {
    clear();
    for (const std::string& line : lines) addItem(QString::fromStdString(line));
    if (count() == 0) return;
    setCurrentRow(count() - 1);
    setCurrentRow(0);
}

int TErrorList::LineNumberOf(const QString& text) {
    const int colon = text.indexOf(QLatin1Char(':'));
    // A missing colon or one at the very start gives -1. "12: x" gives 12, and "ab: x" fails toInt
    // and gives -1.
    if (colon <= 0) return -1;
    bool ok = false;
    const int line = text.left(colon).trimmed().toInt(&ok, 10);
    return ok ? line : -1;
}

void TErrorList::ClickRow(int row) {
    QListWidgetItem* line = item(row);
    // A row outside the list yields no item and is ignored.
    if (!line) return;
    const int number = LineNumberOf(line->text());
    // Zero or negative numbers emit nothing.
    if (number > 0) Q_EMIT LineChosen(number);
}

}  // namespace qv::app
