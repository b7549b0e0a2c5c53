// The help menu.
#include "app/HelpMenu.h"

#include <cerrno>
#include <cstring>

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Dialogs.h"
#include "app/Icons.h"
#include "script/ProgramData.h"

namespace qv::app {
namespace {

constexpr int MsgTitle = 1;
constexpr int MsgVersion = 63;
constexpr int MsgCannotOpen = 100;

}  // namespace

void OpenHelp(QWidget* parent, const TProgramData& program, TUserDialogs& dialogs) {
    const std::string docs = program.dataFolder + "docs/";
    const std::string language = program.language == 0 ? std::string() : program.languages.Name(program.language);
    std::string manual = docs + "index.html";
    if (!language.empty() && QFileInfo(QString::fromStdString(docs + language + "/index.html")).isFile())
        manual = docs + language + "/index.html";
    if (!QFileInfo(QString::fromStdString(manual)).isFile()) {
        dialogs.ErrorBox(parent, QString::fromStdString(program.messages.Format(MsgCannotOpen, {manual, std::strerror(ENOENT)})));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(manual)));
}

void ShowAboutBox(QWidget* parent, const TProgramData& program, const std::string& version) {
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("O programu"));
    // The product name in two large lines: the short name, then what it is.
    const QString title = QString::fromStdString(program.messages.Text(MsgTitle));
    const qsizetype dash = title.indexOf(QStringLiteral(" – "));
    const QString first = dash > 0 ? title.left(dash) : title;
    const QString second = dash > 0 ? title.mid(dash + 3) : QString();

    auto* icon = new QLabel(&box);
    icon->setPixmap(ProgramIcon().pixmap(64, 64));
    auto* name = new QLabel(first, &box);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    name->setFont(big);
    auto* subtitle = new QLabel(second, &box);
    QFont medium = subtitle->font();
    medium.setPointSizeF(medium.pointSizeF() * 1.5);
    subtitle->setFont(medium);
    auto* versionLine = new QLabel(QString::fromStdString(program.messages.Text(MsgVersion) + " " + version), &box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(subtitle);
    text->addSpacing(12);
    text->addWidget(versionLine);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(16);
    row->addLayout(text, 1);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    box.exec();
}

}  // namespace qv::app
