// The manual's own window: the HTML pages of one language in a text browser, beside the
// contents as a tree and a search over every page, with back and forward.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::app {

// The words of the window in the language of its manual.
struct THelpTexts {
    const char* title;
    const char* contents;
    const char* search;
    const char* searchHint;
    const char* nothingFound;
    const char* back;
    const char* forward;
    const char* home;
};

class THelpBrowser final : public QWidget {
    Q_OBJECT

public:
    // A window on the manual in [folder] (the pages of one language and their
    // contents.txt), framed in [texts]; a top-level window that closes with [parent].
    THelpBrowser(const QString& folder, const THelpTexts& texts, QWidget* parent);

    // Whether the manual has [page] ("ref/bod.html").
    bool HasPage(const QString& page) const;
    // Shows [page] (relative to the folder, with an optional "#anchor").
    void ShowPage(const QString& page);
    // The page shown, relative to the folder; empty before the first.
    QString CurrentPage() const;

    // Lists the pages holding every word of [query] (letter case and accents do not
    // matter), best first, and returns their paths.
    QStringList Search(const QString& query);

private:
    struct TPageText {
        QString path;
        QString title;
        QString folded;  // the page's text, folded as the query is
    };

    void BuildContents();
    void LoadTexts();
    void SelectInContents(const QString& page);
    void HighlightFound();

    QString m_folder;
    QTextBrowser* m_view = nullptr;
    QTabWidget* m_side = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_query = nullptr;
    QListWidget* m_results = nullptr;
    const THelpTexts& m_words;
    QVector<TPageText> m_pages;   // loaded at the first search
    QStringList m_found;          // the folded words of the last search, marked on its pages
};

// [text] with letter case and accents folded away, one character for one ("Kružnice" →
// "kruznice"), so positions in the folded text are positions in the original.
QString FoldForSearch(const QString& text);

}  // namespace qv::app
