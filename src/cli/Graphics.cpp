// Qt's application object for drawing without a window.
#include "Graphics.h"

#include <QGuiApplication>

#include <cstdio>

namespace qv::cli {
namespace {

// Qt's notes and warnings (such as a missing runtime folder) are no business of a task's
// user; standard error carries the error list. Real failures are still printed.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "qvc: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

std::unique_ptr<QGuiApplication> StartGraphics(int& argc, char** argv) {
    // A batch tool draws into images only; a display, when there is one, is not needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace qv::cli
