// The splash window.
#include "app/Splash.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Icons.h"

namespace qv::app {
namespace {

// The splash has a fixed size; the title's width limit below is derived from Width.
constexpr int Width = 420;
constexpr int Height = 160;
constexpr int DesignedPointSize = 24;

}  // namespace

// With no parent and the splash-screen flag, this is a frameless top-level window.
TSplash::TSplash(const QString& title) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // Fixed colours keep the splash looking the same whatever the system palette is.
    palette.setColor(QPalette::Window, QColor(250, 250, 246));
    palette.setColor(QPalette::WindowText, QColor(30, 40, 60));
    setPalette(palette);

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(title, this);
    label->setAlignment(Qt::AlignCenter);
    // The title is made smaller one point at a time until it fits the splash.
    QFont font = label->font();
    font.setBold(true);
    // The loop stops at the first size whose title width fits Width less 24 pixels, leaving 12 on
    // each side; when no size fits, the last size set is 5, because the loop ends once size
    // reaches 4.
    for (int size = DesignedPointSize; size > 4; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(title) <= Width - 24) break;
    }
    label->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(icon);
    layout->addWidget(label);
    layout->addStretch(1);
}

void TSplash::ShowNow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    // repaint paints at once, and processEvents lets the window system show it while skipping user
    // input, since the event loop does not run yet.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace qv::app
