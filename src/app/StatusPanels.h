// The editor's status bar: text modified, shown steps, caret position and what the drawing
// or printing is doing.
#pragma once

#include <array>

#include <QStatusBar>

class QLabel;

namespace qv::app {

class TStatusPanels final : public QStatusBar {
    Q_OBJECT

public:
    static constexpr int Count = 4;

    explicit TStatusPanels(QWidget* parent = nullptr);

    // Shows [text] in panel [panel] (0 … 3); other panel numbers are ignored.
    void SetText(int panel, const QString& text);
    QString Text(int panel) const;

private:
    std::array<QLabel*, Count> m_panels{};
};

}  // namespace qv::app
