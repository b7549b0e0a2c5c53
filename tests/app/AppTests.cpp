// The window's flow tests on Qt's offscreen platform: every test class in turn.
#include <clocale>

#include <QApplication>

#include "AppTests.h"

int main(int argc, char** argv) {
    // A platform already chosen in the environment is kept; otherwise offscreen is used, so the
    // windows need no display. The variable must be set before QApplication, which reads it when
    // it is constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    // With the C numeric locale, C library number formatting and parsing use '.' as the decimal
    // point.
    std::setlocale(LC_NUMERIC, "C");
    int failures = 0;
    failures += qv::app::test::RunFileCommandsTests(argc, argv);
    failures += qv::app::test::RunRunControlsTests(argc, argv);
    failures += qv::app::test::RunInspectorTests(argc, argv);
    failures += qv::app::test::RunWindowTests(argc, argv);
    failures += qv::app::test::RunSheetOutputTests(argc, argv);
    failures += qv::app::test::RunHelpTests(argc, argv);
    // Every test class runs even after a failure, and a failure in any of them makes the exit code
    // 1.
    return failures == 0 ? 0 : 1;
}
