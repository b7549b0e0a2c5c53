// The progress window of a run.
#include "app/ProgressWindow.h"

#include <chrono>

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "script/MessageIds.h"
#include "script/Messages.h"
#include "script/RunState.h"

namespace qv::app {
namespace {

// A right-aligned caption that sits to the left of its value.
QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A bold value label; the object name lets the label be found by name.
QLabel* Value(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

// As a tool window with the main window as parent it stays above it; it is not modal, so the main
// window stays usable.
TCompInfoForm::TCompInfoForm(const TMessages& messages, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool), m_messages(messages) {
    setObjectName(QStringLiteral("CompInfo"));
    setWindowTitle(QStringLiteral("Provedení postupu"));
    setModal(false);
    // Shown during a run without taking the keyboard from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Starting texts, replaced by the first Refresh.
    m_time = Value(QStringLiteral("LabelTime"), QStringLiteral("[0 s]"), this);
    m_lines = Value(QStringLiteral("LabelLines"), QStringLiteral("[0]"), this);
    m_state = Value(QStringLiteral("LabelStatue"), QString(), this);
    m_bar = new QProgressBar(this);
    // This 0 … 100 range only lasts until Begin sets 0 … 1.
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Caption(QStringLiteral("Doba běhu:"), this), 0, 0);
    grid->addWidget(m_time, 0, 1);
    grid->addWidget(Caption(QStringLiteral("Počet provedených řádků: "), this), 1, 0);
    grid->addWidget(m_lines, 1, 1);
    grid->addWidget(Caption(QStringLiteral("Stav: "), this), 2, 0);
    grid->addWidget(m_state, 2, 1);
    grid->addWidget(m_bar, 3, 0, 1, 2);
    // OK takes rows 0 to 2 of the third column, beside the three label rows.
    grid->addWidget(m_ok, 0, 2, 3, 1, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);
    resize(333, 118);

    // hide() triggers hideEvent at once, so Hidden is emitted before Confirmed.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT Confirmed();
    });
}

// Re-enables the window and empties the bar; the window is centred on the primary screen only when
// it was hidden, so a visible one keeps its place.
void TCompInfoForm::Begin() {
    m_ok->setEnabled(false);
    setEnabled(true);
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    if (!isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = geometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        show();
    }
    // Painted at once rather than when the run next lets the event loop run.
    repaint();
}

void TCompInfoForm::Refresh(const TRunState& state) {
    using namespace std::chrono;
    // Elapsed milliseconds split into minutes, seconds and milliseconds: 75 250 ms shows as
    // "1:15.250".
    const long long ms = duration_cast<milliseconds>(steady_clock::now() - state.startTime).count();
    m_time->setText(QStringLiteral("%1:%2.%3").arg(ms / 60000).arg((ms / 1000) % 60).arg(ms % 1000));
    m_lines->setText(QString::number(state.executedLines));
    // A maximum of 0 or less becomes 1 so the range is never empty; e.g. maximum 0 with position 5
    // shows as 1 of 1.
    m_bar->setRange(0, std::max(state.progressMaximum, 1));
    m_bar->setValue(std::clamp(state.progressPosition, 0, std::max(state.progressMaximum, 1)));
    // The first matching state wins: drawing, then running and not paused, then paused, then
    // error; anything else is shown as finished.
    TMsg message = TMsg::Finished;
    if (state.drawing) message = TMsg::Drawing;
    else if (state.running && !state.paused) message = TMsg::Running;
    else if (state.paused) message = TMsg::Paused;
    else if (state.error) message = TMsg::Error;
    m_state->setText(QString::fromStdString(m_messages.Text(message)));
    // The labels show now, not when the run next lets the window paint.
    m_time->repaint();
    m_lines->repaint();
    m_state->repaint();
    m_bar->repaint();
}

// Only enables OK; the window stays open until the user confirms.
void TCompInfoForm::Finish() { m_ok->setEnabled(true); }

bool TCompInfoForm::OkEnabled() const { return m_ok->isEnabled(); }
QString TCompInfoForm::TimeText() const { return m_time->text(); }
QString TCompInfoForm::LinesText() const { return m_lines->text(); }
QString TCompInfoForm::StateText() const { return m_state->text(); }

// Every hide sends Hidden, whether by OK, by the window's close button or by other code.
void TCompInfoForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    Q_EMIT Hidden();
}

// QDialog sends Escape and the close button through reject, so before the run ends neither closes
// the window.
void TCompInfoForm::reject() {
    // Escape works like OK once the run has ended, and not before.
    if (m_ok->isEnabled()) m_ok->click();
}

}  // namespace qv::app
