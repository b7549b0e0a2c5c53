// The editor's status bar with its four panels.
#include "app/StatusPanels.h"

#include <QLabel>

namespace qv::app {

TStatusPanels::TStatusPanels(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);
    setToolTip(QStringLiteral("změna textu / počet zobrazených kroků / pozice v textu"));
    constexpr int Widths[Count] = {50, 50, 100, 50};
    for (int i = 0; i < Count; ++i) {
        auto* label = new QLabel(this);
        label->setMinimumWidth(Widths[i]);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        // The last panel takes what is left: drawing messages are the longest.
        addWidget(label, i == Count - 1 ? 1 : 0);
        m_panels[i] = label;
    }
    m_panels[1]->setText(QStringLiteral("0"));
}

void TStatusPanels::SetText(int panel, const QString& text) {
    if (panel < 0 || panel >= Count) return;
    m_panels[panel]->setText(text);
}

QString TStatusPanels::Text(int panel) const {
    return panel >= 0 && panel < Count ? m_panels[panel]->text() : QString();
}

}  // namespace qv::app
