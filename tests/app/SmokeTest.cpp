// The real program on a real (virtual) display: qv runs a task under Xvfb, saves a picture
// of its window, and the paper in it shows the drawn objects. Also prints the start-up time.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Pixels of [image] inside [area] that are clearly coloured (red points, blue traces), as
// opposed to the black, white and grey of the sheet and the window.
int ColouredPixels(const QImage& image, const QRect& area) {
    int coloured = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            if (high - low > 100) ++coloured;
        }
    return coloured;
}

}  // namespace

class TSmokeTest final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));

    // Runs qv with [arguments] under Xvfb in the temporary folder; the exit status.
    int RunQv(const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess process;
        process.setWorkingDirectory(m_folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(m_xvfb, QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1400x900x24"),
                                          QStringLiteral(QV_PROGRAM)} + arguments);
        if (!process.waitForFinished(90000)) {
            process.kill();
            return -1;
        }
        if (output) *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private Q_SLOTS:
    void initTestCase() {
        if (m_xvfb.isEmpty()) QSKIP("xvfb-run is not installed");
        QVERIFY(m_folder.isValid());
        QVERIFY(QFile::copy(QStringLiteral(QV_SOURCE_DIR "/tests/app/tasks/monge.qv"), m_folder.filePath(QStringLiteral("monge.qv"))));
    }

    void TheWindowDrawsTheTask() {
        const QString shot = QStringLiteral(QV_SHOT);
        QFile::remove(shot);
        QCOMPARE(RunQv({QStringLiteral("--screenshot"), shot, QStringLiteral("monge.qv")}), 0);
        QImage image(shot);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 600 && image.height() > 400);
        // The paper takes the left part of the window, below the menu and the tool bars.
        const QRect paper(0, 60, image.width() * 45 / 100, image.height() - 70);
        const int coloured = ColouredPixels(image, paper);
        QVERIFY2(coloured > 100, qPrintable(QStringLiteral("%1 coloured pixels on the paper").arg(coloured)));
        // The run succeeded: its error list, copied beside the task, is empty.
        QFile log(m_folder.filePath(QStringLiteral("log.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray());
        QVERIFY(QFile::exists(m_folder.filePath(QStringLiteral("config/qv/qv.ini"))));
        QVERIFY(QFile::exists(m_folder.filePath(QStringLiteral("qv.log"))));
    }

    void StartUpTime() {
        QByteArray output;
        QCOMPARE(RunQv({QStringLiteral("--startup-time"), QStringLiteral("monge.qv")}, &output), 0);
        // Printed for the benchmark log, never asserted.
        qInfo("%s", output.trimmed().constData());
    }
};

QTEST_GUILESS_MAIN(TSmokeTest)

#include "SmokeTest.moc"
