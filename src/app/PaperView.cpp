// The paper on the screen.
#include "app/PaperView.h"

#include <algorithm>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopeGuard>

#include "app/PaperDrawing.h"

namespace qv::app {

// The three stacked images of the paper: the drawing ("PaperImage"), the selection
// ("ShowImage") and the mouse construction ("DrawImage"), painted in that order.
class TPaperLayers final : public QWidget {
public:
    // The paint event covers every pixel it is asked for (the paper, or white when there is none)
    // and the widget takes the paper's size, so Qt need not clear the background first.
    explicit TPaperLayers(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("PaperImage"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void SetPaper(QImage image) {
        m_paper = std::move(image);
        // A null or empty image still leaves the widget 1 × 1 pixel, which paintEvent fills white.
        resize(m_paper.size().isEmpty() ? QSize(1, 1) : m_paper.size());
        update();
    }
    void SetSelection(QImage image) {
        m_selection = std::move(image);
        update();
    }
    void SetConstruction(QImage image) {
        m_construction = std::move(image);
        update();
    }
    const QImage& Paper() const { return m_paper; }
    const QImage& Selection() const { return m_selection; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // The paper is always white, whatever the desktop's colours.
        if (m_paper.isNull()) painter.fillRect(rect(), Qt::white);
        else painter.drawImage(event->rect(), m_paper, event->rect());
        // A selection is only laid over a paper of the same size, so one made for an earlier sheet
        // size or resolution stays hidden until a matching one is set.
        if (!m_selection.isNull() && m_selection.size() == m_paper.size())
            painter.drawImage(event->rect(), m_selection, event->rect());
        // The construction is painted last, so it lies on top of both other images, and is drawn
        // whatever its size.
        if (!m_construction.isNull()) painter.drawImage(event->rect(), m_construction, event->rect());
    }

private:
    QImage m_paper, m_selection, m_construction;
};

// The layers widget keeps the paper's pixel size (not resizable), centred on a dark background,
// and the scroll bars appear once it is larger than the viewport.
TPaperView::TPaperView(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("SB"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    m_layers = new TPaperLayers(this);
    setWidget(m_layers);
    setWidgetResizable(false);

    m_resolutionBox = new QLineEdit(this);
    m_resolutionBox->setObjectName(QStringLiteral("EditRes"));
    m_resolutionBox->setToolTip(QStringLiteral("Rozlišení v bodech na centimetr"));
    // The box only takes up to six digits, so its text is empty or a number; ApplyResolutionBox
    // limits it.
    m_resolutionBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_resolutionBox));
    // Room for five digits plus a margin for the frame.
    m_resolutionBox->setMaximumWidth(m_resolutionBox->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_resolutionBox->setAlignment(Qt::AlignRight);
    m_resolutionBox->setText(QString::number(m_resolution));
    connect(m_resolutionBox, &QLineEdit::editingFinished, this, &TPaperView::ApplyResolutionBox);
}

// A selection belongs to the drawing it was made for, so it is always dropped; the paper image is
// only dropped when no drawing is left, since a new drawing's image replaces it at the next
// Redraw.
void TPaperView::SetDrawing(TPaperDrawing* drawing) {
    m_drawing = drawing;
    m_layers->SetSelection({});
    if (!drawing) m_layers->SetPaper({});
}

void TPaperView::ApplyResolutionBox() {
    bool ok = false;
    // Empty text fails to convert, gives 0 and is clamped to 1; "999999" is clamped to 120 before
    // the narrowing cast.
    const long long typed = m_resolutionBox->text().toLongLong(&ok);
    SetResolution(static_cast<int>(std::clamp<long long>(ok ? typed : 0, MinResolution, MaxResolution)));
}

void TPaperView::SetResolution(int pixelsPerCm) {
    // Limited first, then possibly lowered by the drawing; for example ZoomOut at 1 asks for 0,
    // which becomes 1 again.
    int resolution = std::clamp(pixelsPerCm, MinResolution, MaxResolution);
    if (m_drawing) resolution = m_drawing->FitResolution(resolution);
    m_resolution = resolution;
    // The box is rewritten so it shows the value actually used, not what was typed.
    m_resolutionBox->setText(QString::number(resolution));
    Q_EMIT ResolutionChanged(resolution);
    // Every resolution change, even to the same value, makes the next pass start on a clean paper.
    if (m_drawing) m_drawing->ForceFullRedraw();
    Redraw();
}

void TPaperView::Redraw() {
    if (!m_drawing) return;
    // A call that arrives while a pass is running only sets m_again; the loop below then runs
    // another pass.
    if (m_inPass) {
        // A pass is never entered twice; the request is served when this one ends.
        m_again = true;
        return;
    }
    {
        m_inPass = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor and m_inPass are put back on every way out of the block, the break and an
        // escaping exception included.
        const auto restore = qScopeGuard([this] {
            QApplication::restoreOverrideCursor();
            m_inPass = false;
        });
        // m_again is cleared before each pass, so a request made during that pass starts one more.
        do {
            m_again = false;
            // A sheet made larger by the script may need a lower zoom.
            const int fitted = m_drawing->FitResolution(m_resolution);
            if (fitted != m_resolution) {
                m_resolution = fitted;
                m_resolutionBox->setText(QString::number(fitted));
                Q_EMIT ResolutionChanged(fitted);
            }
            try {
                m_drawing->Redraw(m_resolution);
            } catch (const std::exception&) {
                // Memory ran out inside the pass: the last complete picture stays.
                break;
            }
            // Only reached after a pass that did not throw, so the layers never show a half-made
            // picture.
            m_layers->SetPaper(m_drawing->Image());
        } while (m_again);
    }
    // Emitted after a break as well, once the wait cursor is gone.
    Q_EMIT Redrawn();
}

void TPaperView::SetSelectionOverlay(const QImage& overlay) { m_layers->SetSelection(overlay); }
void TPaperView::SetConstructionOverlay(const QImage& overlay) { m_layers->SetConstruction(overlay); }
// Returns the image shown, not a fresh drawing pass.
QImage TPaperView::PaperImage() const { return m_layers->Paper(); }
QImage TPaperView::SelectionOverlay() const { return m_layers->Selection(); }

// The base handler runs first; then every double-click that reaches the scroll area asks for a
// lookup.
void TPaperView::mouseDoubleClickEvent(QMouseEvent* event) {
    QScrollArea::mouseDoubleClickEvent(event);
    Q_EMIT LookupRequested();
}

}  // namespace qv::app
