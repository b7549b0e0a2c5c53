// The progress window of a run: elapsed time, executed lines, state and the progress bar.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv {
class TMessages;
struct TRunState;
}  // namespace qv

namespace qv::app {

class TCompInfoForm final : public QDialog {
    Q_OBJECT

public:
    // A tool window above [mainWindow] that takes its state texts from [messages].
    TCompInfoForm(const TMessages& messages, QWidget* mainWindow);

    // A run starts: OK disabled, bar 0 of 1, shown without taking the focus.
    void Begin();

    // Shows the time since [state]'s start, the executed lines, the bar and the state.
    void Refresh(const TRunState& state);

    // The run has ended: OK becomes usable.
    void Finish();

    // Whether the OK button is usable (the run has ended).
    bool OkEnabled() const;

    // The label texts, for tests: time, lines and state.
    QString TimeText() const;
    QString LinesText() const;
    QString StateText() const;

Q_SIGNALS:
    // The user closed the window with OK.
    void Confirmed();
    // The window was hidden by any means.
    void Hidden();

protected:
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    const TMessages& m_messages;
    QLabel* m_time = nullptr;
    QLabel* m_lines = nullptr;
    QLabel* m_state = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace qv::app
