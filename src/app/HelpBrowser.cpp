// The manual's own window.
#include "app/HelpBrowser.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Icons.h"

namespace qv::app {
namespace {

// Contents items and result items both keep their page's path, relative to the manual folder,
// under this role.
constexpr int PathRole = Qt::UserRole;

// An unreadable file gives an empty string, which BuildContents treats as no lines and LoadTexts
// as a page without text.
QString ReadUtf8(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The text a reader sees of an HTML page: the body without its tags and entities.
QString PlainText(const QString& html) {
    // The match on "<body" is case-sensitive; a page without it is converted whole.
    const qsizetype start = html.indexOf(QLatin1String("<body"));
    return QTextDocumentFragment::fromHtml(start < 0 ? html : html.mid(start)).toPlainText();
}

}  // namespace

// Characters below 128 are only lowered. Any other character becomes the first character of its
// decomposition, lowered, or stays itself lowered when it has none: "Č" → "c". Each QChar yields
// one QChar, so the length never changes, and HighlightFound relies on that.
QString FoldForSearch(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        if (c.unicode() < 128) {
            c = c.toLower();
            continue;
        }
        // "ž" decomposes into "z" and a caron: keep the letter.
        const QString decomposed = c.decomposition();
        c = (decomposed.isEmpty() ? c : decomposed.front()).toLower();
    }
    return folded;
}

// Qt::Window makes this a top-level window that [parent] still owns. Only a reference to [texts]
// is kept, so it must outlive the window.
THelpBrowser::THelpBrowser(const QString& folder, const THelpTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(folder), m_words(texts) {
    setObjectName(QStringLiteral("HelpBrowser"));
    setWindowTitle(QString::fromUtf8(texts.title));

    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("HelpPage"));
    // Links outside the manual open in the desktop's browser. The search path lets relative links
    // and images resolve inside [folder].
    m_view->setOpenExternalLinks(true);
    m_view->setSearchPaths({m_folder});

    m_contents = new QTreeWidget(this);
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_contents->setHeaderHidden(true);
    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("HelpQuery"));
    m_query->setPlaceholderText(QString::fromUtf8(texts.searchHint));
    m_query->setClearButtonEnabled(true);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("HelpResults"));
    auto* searchPage = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 4, 0, 0);
    searchLayout->addWidget(m_query);
    searchLayout->addWidget(m_results);
    m_side = new QTabWidget(this);
    m_side->addTab(m_contents, QString::fromUtf8(texts.contents));
    m_side->addTab(searchPage, QString::fromUtf8(texts.search));

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = bar->addAction(CommandIcon(TGlyph::Back), QString::fromUtf8(texts.back), m_view,
                                   &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    QAction* forward = bar->addAction(CommandIcon(TGlyph::Forward), QString::fromUtf8(texts.forward), m_view,
                                      &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    bar->addAction(CommandIcon(TGlyph::Help), QString::fromUtf8(texts.home), this,
                   [this] { ShowPage(QStringLiteral("index.html")); });
    // Both buttons start disabled and follow the view's history-availability signals.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_view, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_view, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_side);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 700});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter);
    resize(1000, 720);

    BuildContents();
    // A page chosen from the contents is read for itself: the marks of a search go.
    auto fromContents = [this](QTreeWidgetItem* item) {
        m_found.clear();
        ShowPage(item->data(0, PathRole).toString());
        HighlightFound();
    };
    connect(m_contents, &QTreeWidget::itemActivated, this, fromContents);
    connect(m_contents, &QTreeWidget::itemClicked, this, fromContents);
    // A search runs only on Enter, not while typing.
    connect(m_query, &QLineEdit::returnPressed, this, [this] { Search(m_query->text()); });
    // Choosing a result keeps m_found, so the words are marked again when sourceChanged fires.
    connect(m_results, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(PathRole).toString()); });
    connect(m_results, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(PathRole).toString()); });
    // Fires for every page change, including links and history, so the tree selection and the
    // marks follow the page however it was reached.
    connect(m_view, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        SelectInContents(QDir(m_folder).relativeFilePath(url.toLocalFile()));
        HighlightFound();
    });
}

// Each level is clamped to the number of open ancestors, and the list is cut to that length.
// Levels 0, 1, 2, 1 give A, A/B, A/B/C, A/D, and a jump from 0 straight to 3 is treated as 1.
void THelpBrowser::BuildContents() {
    // contents.txt: one page a line, "level TAB path TAB title", in reading order.
    QVector<QTreeWidgetItem*> parents;
    const QStringList lines = ReadUtf8(QDir(m_folder).filePath(QStringLiteral("contents.txt"))).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Lines with any other number of fields, including blank lines, are skipped.
        if (fields.size() != 3) continue;
        const int level = std::clamp(fields[0].toInt(), 0, static_cast<int>(parents.size()));
        parents.resize(level);
        auto* item = level == 0 ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.back());
        item->setText(0, fields[2]);
        item->setData(0, PathRole, fields[1]);
        item->setToolTip(0, fields[2]);
        parents.push_back(item);
    }
    // Only the top level is expanded; deeper branches start closed.
    for (int i = 0; i < m_contents->topLevelItemCount(); ++i) m_contents->topLevelItem(i)->setExpanded(true);
}

bool THelpBrowser::HasPage(const QString& page) const {
    return QFileInfo(QDir(m_folder).filePath(page.section(QLatin1Char('#'), 0, 0))).isFile();
}

// The page is split at its first "#": "ref/bod.html#x" gives the file "ref/bod.html" and the
// fragment "x". If that URL is already shown, setSource is not called again.
void THelpBrowser::ShowPage(const QString& page) {
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    QUrl url = QUrl::fromLocalFile(QDir(m_folder).absoluteFilePath(file));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    if (url == m_view->source()) return;
    m_view->setSource(url);
}

QString THelpBrowser::CurrentPage() const {
    const QString local = m_view->source().toLocalFile();
    return local.isEmpty() ? QString() : QDir(m_folder).relativeFilePath(local);
}

// Only the first item with the path is selected, and no match leaves the selection as it was. The
// tree's signals are blocked so the change does not reach its handlers.
void THelpBrowser::SelectInContents(const QString& page) {
    QTreeWidgetItemIterator it(m_contents);
    for (; *it; ++it) {
        if ((*it)->data(0, PathRole).toString() != page) continue;
        const QSignalBlocker quiet(m_contents);
        m_contents->setCurrentItem(*it);
        m_contents->scrollToItem(*it);
        return;
    }
}

// Runs once, since a non-empty m_pages means the pages are read. Pages are read in tree order, and
// Search uses that order to break ties.
void THelpBrowser::LoadTexts() {
    if (!m_pages.isEmpty()) return;
    QTreeWidgetItemIterator it(m_contents);
    for (; *it; ++it) {
        const QString path = (*it)->data(0, PathRole).toString();
        const QString text = PlainText(ReadUtf8(QDir(m_folder).filePath(path)));
        m_pages.push_back({path, (*it)->text(0), FoldForSearch(text)});
    }
}

// The query is folded and split at spaces. A page missing any word scores -1 and is dropped.
// Otherwise each word adds its count, capped at 20, plus 50 if the folded title holds it. For
// example, "bod barva" on a page titled "bod" with 30 and 3 hits scores 20 + 50 + 3 = 73.
QStringList THelpBrowser::Search(const QString& query) {
    LoadTexts();
    m_found = FoldForSearch(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    struct THit {
        int score;
        int order;
    };
    QVector<THit> hits;
    for (int i = 0; i < m_pages.size() && !m_found.isEmpty(); ++i) {
        const TPageText& page = m_pages[i];
        int score = 0;
        for (const QString& word : m_found) {
            // count() counts substrings, so "bod" is also counted inside "bodu".
            const qsizetype count = page.folded.count(word);
            if (count == 0) {
                score = -1;
                break;
            }
            // A word in the title (a built-in's own page) counts for many in the text.
            score += static_cast<int>(std::min<qsizetype>(count, 20)) +
                     (FoldForSearch(page.title).contains(word) ? 50 : 0);
        }
        if (score > 0) hits.push_back({score, i});
    }
    // The stable sort keeps contents order among equal scores.
    std::stable_sort(hits.begin(), hits.end(), [](const THit& a, const THit& b) { return a.score > b.score; });

    m_results->clear();
    QStringList paths;
    for (const THit& hit : hits) {
        const TPageText& page = m_pages[hit.order];
        auto* item = new QListWidgetItem(page.title, m_results);
        item->setData(PathRole, page.path);
        paths.push_back(page.path);
    }
    if (hits.isEmpty()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(m_words.nothingFound), m_results);
        // The placeholder has no flags, so it cannot be selected or opened.
        item->setFlags(Qt::NoItemFlags);
    }
    m_side->setCurrentIndex(1);
    if (!paths.isEmpty()) {
        m_results->setCurrentRow(0);
        // If this page is already shown, ShowPage returns early, so the call below still marks it.
        ShowPage(paths.front());
        HighlightFound();
    }
    return paths;
}

// Matches are sought in the folded plain text, and because folding keeps positions, each match is
// also its range in the document. Matches of one word do not overlap. An empty m_found clears the
// earlier marks.
void THelpBrowser::HighlightFound() {
    QList<QTextEdit::ExtraSelection> marks;
    if (!m_found.isEmpty()) {
        QTextDocument* document = m_view->document();
        const QString folded = FoldForSearch(document->toPlainText());
        QTextCharFormat format;
        format.setBackground(QColor(255, 232, 120));
        for (const QString& word : m_found) {
            for (qsizetype at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + word.size())) {
                QTextCursor cursor(document);
                cursor.setPosition(static_cast<int>(at));
                cursor.setPosition(static_cast<int>(at + word.size()), QTextCursor::KeepAnchor);
                marks.push_back({cursor, format});
            }
        }
        // The caret goes to the first match of the first word, which is not always the earliest
        // match on the page.
        if (!marks.isEmpty()) {
            QTextCursor first = marks.front().cursor;
            first.clearSelection();
            m_view->setTextCursor(first);
            m_view->ensureCursorVisible();
        }
    }
    m_view->setExtraSelections(marks);
}

}  // namespace qv::app
