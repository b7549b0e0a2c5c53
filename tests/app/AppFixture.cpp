// What the window tests share.
#include "AppFixture.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QTimer>

#include "app/Application.h"
#include "app/Inspector.h"

namespace qv::app::test {

// Records every question before answering, so a test can count and compare them. Answers come off
// the front of the queue in order, and an empty queue answers Cancel, so a test that scripts no
// answers sees each question cancelled.
TAnswer TScriptedDialogs::Ask(QWidget*, const QString& text, bool) {
    questions << text;
    if (answers.empty()) return TAnswer::Cancel;
    const TAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

// Each call takes one queued name, and an empty result means the dialog was cancelled. For
// example, openNames = {a} gives a on the first call and an empty string on the second.
QString TScriptedDialogs::OpenFileName(QWidget*, const QString&) {
    if (openNames.empty()) return {};
    QString name = openNames.front();
    openNames.pop_front();
    return name;
}

QString TScriptedDialogs::SaveFileName(QWidget*, const QString&) {
    if (saveNames.empty()) return {};
    QString name = saveNames.front();
    saveNames.pop_front();
    return name;
}

// The output goes into a PDF file so a test can read it back. An empty printFile makes the dialog
// look cancelled and leaves the printer untouched.
bool TScriptedDialogs::ChoosePrinter(QWidget*, QPrinter& printer) {
    if (printFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    return true;
}

// The paper is recorded before the queue is checked, so exportPaper holds the sheet of the last
// dialog even when that dialog is cancelled.
bool TScriptedDialogs::ChooseExport(QWidget*, TExportChoice& choice, TPaperSize paper) {
    exportPaper = paper;
    if (exports.empty()) return false;
    choice = exports.front();
    exports.pop_front();
    return true;
}

// Settings are read from qv.ini in the data folder and then overridden. The window is built last
// because it is given program, dialogs and log, which must already exist.
TWindowFixture::TWindowFixture(bool runAfterOpen) {
    program.dataFolder = QV_DATA_DIR;
    LoadSettings(program.settings, program.dataFolder + "qv.ini", "");
    program.settings.QV.RunAfterOpen = runAfterOpen;
    program.settings.QV.RunCount = 1;  // not a first start: no maximised layout
    program.LoadLanguages(program.dataFolder, 0);
    window = std::make_unique<TMainWindow>(program, dialogs, log, "test");
}

// The window is destroyed first so it cannot reach program, dialogs or log while they go. The
// current folder is restored because opening a task moves into the task's folder.
TWindowFixture::~TWindowFixture() {
    window.reset();
    QDir::setCurrent(startFolder);
}

QString TTaskFolder::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(dir.filePath(name));
    // When the open fails nothing is written, but the path is still returned, so a later Read of
    // it gives empty bytes.
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return file.fileName();
}

QByteArray TTaskFolder::Read(const QString& name) const {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TaskText(const QString& name) {
    QFile file(QStringLiteral(QV_SOURCE_DIR "/tests/app/tasks/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The timer's parent is context, so deleting context ends the polling. The check runs every 5 ms,
// so left counts ticks: timeoutMs 10000 allows 2000 checks. left is shared because the lambda is
// copied into the connection and every tick must count down the same value.
void WhenReady(QObject* context, std::function<bool()> ready, std::function<void()> then, int timeoutMs) {
    auto* timer = new QTimer(context);
    auto left = std::make_shared<int>(timeoutMs / 5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ready, then, left] {
        if (ready()) {
            timer->stop();
            timer->deleteLater();
            then();
        } else if (--*left <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

long long DarkPixels(const QImage& image) {
    long long dark = 0;
    // Converting to RGB32 lets each scan line be read as QRgb values, whatever format the image
    // came in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // A pixel counts as dark when its lowest channel is below 150. For example, (200, 140,
        // 200) counts, while the grey (160, 160, 160) does not.
        for (int x = 0; x < rgb.width(); ++x)
            if (std::min({qRed(row[x]), qGreen(row[x]), qBlue(row[x])}) < 150) ++dark;
    }
    return dark;
}

void ShotIfAsked(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QV_TEST_SHOTS");
    if (folder.isEmpty()) return;
    // A hidden window is given a fixed size and shown, so that grab returns a laid-out picture.
    if (!window.isVisible()) {
        window.resize(1300, 860);
        window.show();
    }
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QStringList InspectorNames(const TMainWindow& window) {
    QStringList names;
    const QListWidget* list = window.Inspector().Names();
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

QStringList InspectorRows(const TMainWindow& window) {
    QStringList rows;
    const QListWidget* list = window.Inspector().Properties();
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
}

bool SelectName(TMainWindow& window, const QString& name) { return window.Inspector().SelectByName(name); }

}  // namespace qv::app::test
