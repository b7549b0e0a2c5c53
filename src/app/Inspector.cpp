// The object inspector.
#include "app/Inspector.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/InspectorRows.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv::app {
namespace {

// Item data of a names row: the list it shows and its internal name.
constexpr int ListRole = Qt::UserRole;
// The item's text is the display name from DisplayName. The untranslated name kept under NameRole
// is what InternalName hands to Enter and to the properties double click.
constexpr int NameRole = Qt::UserRole + 1;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Builds a caption above a splitter that holds the names list and the properties list, then routes
// the lists' selection, double clicks, keys and right-clicks to the public action methods.
TInspector::TInspector(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelInspect"));
    auto* caption = new QLabel(QStringLiteral("Inspektor objektů"), this);
    caption->setAutoFillBackground(true);
    caption->setBackgroundRole(QPalette::Mid);
    caption->setForegroundRole(QPalette::BrightText);
    caption->setContentsMargins(6, 2, 6, 2);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("QVSList"));
    // Several columns that flow top to bottom, so many names fit a short panel.
    m_names->setFlow(QListView::TopToBottom);
    m_names->setWrapping(true);
    m_names->setResizeMode(QListView::Adjust);
    m_names->setUniformItemSizes(true);
    m_names->setSelectionMode(QAbstractItemView::SingleSelection);

    m_properties = new QListWidget(this);
    m_properties->setObjectName(QStringLiteral("ObjList"));
    m_properties->setUniformItemSizes(true);
    m_properties->setSelectionMode(QAbstractItemView::SingleSelection);
    // Numbers are written in fixed widths; a fixed-pitch font lines them up.
    m_properties->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("SplitterInspect"));
    m_splitter->addWidget(m_names);
    m_splitter->addWidget(m_properties);
    // The extra width is shared 1 to 3, so the values get three quarters of it.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 3);
    m_splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addWidget(m_splitter, 1);

    // Selection changes go through ClickName and ClickProperty, the same entry points that tests
    // call directly.
    connect(m_names, &QListWidget::currentRowChanged, this, &TInspector::ClickName);
    connect(m_properties, &QListWidget::currentRowChanged, this, &TInspector::ClickProperty);
    connect(m_names, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { DoubleClickName(m_names->row(item)); });
    connect(m_properties, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { DoubleClickProperty(m_properties->row(item)); });
    // Filtering the lists catches Enter before the list acts on it. The viewport is filtered as
    // well because mouse presses reach the viewport and not the list itself.
    m_names->installEventFilter(this);
    m_properties->installEventFilter(this);
    m_properties->viewport()->installEventFilter(this);
}

// The runtime is kept as a plain pointer. A null runtime empties both lists at the next Refresh.
void TInspector::SetRuntime(TRuntime* runtime) {
    m_runtime = runtime;
    Refresh();
}

// The text and row of the current name are taken before the clear, since clearing loses them. The
// signals of both lists stay blocked while they are rebuilt, so the intermediate selections fire
// no ClickName or ClickProperty. FillProperties then runs once, after the blockers go out of
// scope.
void TInspector::Refresh() {
    QString rememberedText;
    const int rememberedRow = m_names->currentRow();
    if (QListWidgetItem* item = m_names->currentItem()) rememberedText = item->text();
    {
        const QSignalBlocker blockNames(m_names);
        const QSignalBlocker blockProperties(m_properties);
        m_names->clear();
        m_properties->clear();
        if (m_runtime) {
            for (TQVS* list : m_runtime->Lists().Named()) {
                auto* item = new QListWidgetItem(Text(DisplayName(*m_runtime, list->Name())));
                // The list pointer is stored as an integer. ListOfRow checks it against the
                // runtime's lists before it is used.
                item->setData(ListRole, QVariant::fromValue(reinterpret_cast<quintptr>(list)));
                item->setData(NameRole, Text(list->Name()));
                m_names->addItem(item);
            }
        }
        if (m_sorted) m_names->sortItems();
        // The columns are as wide as the longest name, so they never overlap.
        const QFontMetrics metrics(m_names->font());
        // Columns are at least as wide as "MMMM" and get 12 extra pixels, so short names still get
        // a comfortable column.
        int widest = metrics.horizontalAdvance(QStringLiteral("MMMM"));
        for (int i = 0; i < m_names->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(m_names->item(i)->text()));
        m_names->setGridSize(QSize(widest + 12, metrics.height() + 2));
        // When sorted, the row is the remembered text found again, or row 0 when that name is
        // gone. When unsorted, it is the remembered position clamped into range: 7 with five names
        // gives 4, and no previous selection (-1) gives 0. An empty list stays at -1, which
        // selects nothing.
        int row = -1;
        if (m_names->count() > 0) {
            if (m_sorted) {
                const auto found = m_names->findItems(rememberedText, Qt::MatchExactly);
                row = found.isEmpty() ? 0 : m_names->row(found.first());
            } else {
                row = std::clamp(rememberedRow, 0, m_names->count() - 1);
            }
        }
        m_names->setCurrentRow(row);
    }
    FillProperties();
}

void TInspector::SetSorted(bool sorted) {
    if (m_sorted == sorted) return;
    m_sorted = sorted;
    Refresh();
}

void TInspector::FocusNames() { m_names->setFocus(Qt::ShortcutFocusReason); }

bool TInspector::SelectByName(const QString& name) {
    const auto found = m_names->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    m_names->setCurrentItem(found.first());
    return true;
}

// A linear search over the runtime's named lists. A row index out of range, or no runtime, gives
// null.
TQVS* TInspector::ListOfRow(int row) const {
    QListWidgetItem* item = m_names->item(row);
    if (!item || !m_runtime) return nullptr;
    auto* wanted = reinterpret_cast<TQVS*>(item->data(ListRole).value<quintptr>());
    // The row may outlive its list (a run goes on while the user looks): use it only while
    // the runtime still holds it.
    for (TQVS* list : m_runtime->Lists().Named())
        if (list == wanted) return list;
    return nullptr;
}

TQVS* TInspector::SelectedList() const { return ListOfRow(m_names->currentRow()); }

QString TInspector::InternalName(int row) const {
    QListWidgetItem* item = m_names->item(row);
    return item ? item->data(NameRole).toString() : QString();
}

// Row 0 is the header and rows 1 onward are the objects in list order. Row 0 is selected with
// signals blocked, and ClickProperty is then called by hand so that HighlightChanged is emitted
// exactly once.
void TInspector::FillProperties() {
    {
        const QSignalBlocker block(m_properties);
        m_properties->clear();
        TQVS* list = SelectedList();
        if (list) {
            m_properties->addItem(Text(HeaderRow(*m_runtime, *list)));
            int index = 0;
            for (TQVObject* object : *list) m_properties->addItem(Text(ObjectRow(*m_runtime, index++, *object)));
            m_properties->setCurrentRow(0);
        }
    }
    ClickProperty(m_properties->currentRow());
}

std::vector<TDrawObject*> TInspector::SelectedObjects() const {
    std::vector<TDrawObject*> objects;
    TQVS* list = SelectedList();
    if (!list) return objects;
    // Only drawable objects made at or before the shown step are taken, so the highlight never
    // shows what the run has not shown yet.
    const int shown = m_runtime->run.shownSteps;
    auto take = [&](TQVObject* object) {
        TDrawObject* drawable = object->AsDrawable();
        if (drawable && object->step <= shown) objects.push_back(drawable);
    };
    const int row = m_properties->currentRow();
    // The header row (0), or no selected row (-1), takes the whole list.
    if (row <= 0) {
        for (TQVObject* object : *list) take(object);
    } else if (QListWidgetItem* item = m_properties->item(row)) {
        // The index is read back from the row's text, and a text that does not parse or an index
        // outside the list adds nothing.
        const auto index = RowIndex(item->text().toStdString());
        if (index && *index >= 0 && *index < list->Count()) take(list->At(*index));
    }
    return objects;
}

void TInspector::ClickName(int row) {
    (void)row;
    FillProperties();
}

void TInspector::ClickProperty(int row) {
    (void)row;
    Q_EMIT HighlightChanged();
}

// A double click inserts the displayed, translated name, while Enter (EnterOnName) inserts the
// internal name.
void TInspector::DoubleClickName(int row) {
    if (QListWidgetItem* item = m_names->item(row)) Q_EMIT InsertText(item->text(), false);
}

void TInspector::EnterOnName(int row) {
    const QString name = InternalName(row);
    if (!name.isEmpty()) Q_EMIT InsertText(name, true);
}

// A value row appends its index, so that row 2 of the list A gives "A:2". The header row, or a row
// that does not parse, gives the bare name.
void TInspector::DoubleClickProperty(int row) {
    QString text = InternalName(m_names->currentRow());
    if (text.isEmpty()) return;
    if (QListWidgetItem* item = m_properties->item(row); item && row > 0) {
        if (const auto index = RowIndex(item->text().toStdString())) text += QStringLiteral(":%1").arg(*index);
    }
    Q_EMIT InsertText(text, false);
}

void TInspector::EnterOnProperty(int row) {
    QString text = InternalName(m_names->currentRow());
    if (text.isEmpty()) return;
    if (QListWidgetItem* item = m_properties->item(row); item && row > 0) {
        if (const auto index = RowIndex(item->text().toStdString())) text += QStringLiteral(":%1").arg(*index);
    }
    Q_EMIT InsertText(text, true);
}

// The header row stands for the list's first object. No signal is sent when the row does not
// parse, is out of range, or when the object's line is 0 or less.
void TInspector::RightClickProperty(int row) {
    TQVS* list = SelectedList();
    if (!list || list->Empty() || row < 0) return;
    int index = 0;
    if (row > 0) {
        QListWidgetItem* item = m_properties->item(row);
        const auto parsed = item ? RowIndex(item->text().toStdString()) : std::nullopt;
        if (!parsed || *parsed < 0 || *parsed >= list->Count()) return;
        index = *parsed;
    }
    const int line = static_cast<int>(list->At(index)->line);
    if (line > 0) Q_EMIT JumpToLine(line);
}

// Enter or Return on either list is consumed after it runs the matching action. Every right press
// on the properties' viewport is consumed, even one off any row, so the list itself never gets it.
bool TInspector::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_names) {
                EnterOnName(m_names->currentRow());
                return true;
            }
            if (watched == m_properties) {
                EnterOnProperty(m_properties->currentRow());
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_properties->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (QListWidgetItem* item = m_properties->itemAt(mouse->position().toPoint()))
                RightClickProperty(m_properties->row(item));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qv::app
