// The export dialog.
#include "app/ExportDialog.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace qv::app {
namespace {

constexpr double CmPerInch = 2.54;

QDoubleSpinBox* ResolutionBox(const QString& name, const QString& suffix, double minimum, double maximum,
                              QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // With no decimals, the boxes show and round to whole numbers. The exact resolution is
    // therefore kept in m_resolution, not read back from the boxes.
    box->setDecimals(0);
    box->setRange(minimum, maximum);
    box->setSuffix(suffix);
    box->setGroupSeparatorShown(true);
    box->setAlignment(Qt::AlignRight);
    // valueChanged fires on every keystroke, so the other field and the size panel follow while
    // the user types.
    box->setKeyboardTracking(true);
    return box;
}

}  // namespace

QString TPrintToFileDialog::Filters() {
    return QStringLiteral(
        "bitmapy (*.bmp);;obrázky PNG (*.png);;rozšířené metasoubory (*.emf);;metasoubory Windows 3.1 (*.wmf);;"
        "obrázky SVG (*.svg);;dokumenty PDF (*.pdf);;všechny soubory (*)");
}

TPrintToFileDialog::TPrintToFileDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintToFile"));
    setWindowTitle(QStringLiteral("Vykreslení do souboru"));

    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("FileNameEdit"));
    m_fileName->setMinimumWidth(260);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("FileNameButton"));
    browse->setAutoDefault(false);
    // The button is kept only as wide as its text plus 24 pixels of padding.
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(browse->text()) + 24);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(browse);

    m_resolutionEdit = ResolutionBox(QStringLiteral("CurrencyEdit1"), QStringLiteral(" bodů/cm"), MinExportResolution,
                                     MaxExportResolution, this);
    // The dpi field shows the same bounds; its own rounding never narrows the resolution.
    m_dpiEdit = ResolutionBox(QStringLiteral("CurrencyEdit2"), QStringLiteral(" dpi"),
                              std::floor(MinExportResolution * CmPerInch), std::ceil(MaxExportResolution * CmPerInch),
                              this);
    m_sizePanel = new QLabel(this);
    m_sizePanel->setObjectName(QStringLiteral("PanelSize"));
    m_sizePanel->setFrameShape(QFrame::StyledPanel);
    m_sizePanel->setFrameShadow(QFrame::Sunken);
    m_sizePanel->setAlignment(Qt::AlignCenter);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Soubor:"), this), 0, 0);
    grid->addLayout(fileRow, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Rozlišení:"), this), 1, 0);
    grid->addWidget(m_resolutionEdit, 1, 1);
    grid->addWidget(m_dpiEdit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Rozměr obrázku:"), this), 2, 0);
    grid->addWidget(m_sizePanel, 2, 1, 1, 2);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_resolutionEdit, &QDoubleSpinBox::valueChanged, this, &TPrintToFileDialog::ResolutionTyped);
    connect(m_dpiEdit, &QDoubleSpinBox::valueChanged, this, &TPrintToFileDialog::DpiTyped);
    connect(browse, &QPushButton::clicked, this, &TPrintToFileDialog::Browse);
    connect(m_fileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The defaults give vystup.bmp, 50 points per centimetre and 127 dpi (50 × 2.54), and an A4
    // size of 1050 x 1485.
    SetChoice(TExportChoice{});
}

void TPrintToFileDialog::SetChoice(const TExportChoice& choice) {
    m_fileName->setText(choice.fileName);
    // A stored choice outside the bounds is pulled in, so 5000 becomes 1000.
    m_resolution = std::clamp(choice.pixelsPerCm, MinExportResolution, MaxExportResolution);
    // nullptr counts as typed in neither field, so both fields and the size panel are refreshed.
    ShowResolution(nullptr);
}

void TPrintToFileDialog::SetPaperSize(double widthCm, double heightCm) {
    m_paperW = widthCm;
    m_paperH = heightCm;
    // Passing the resolution field leaves that field as it stands and refreshes only the dpi field
    // and the size panel.
    ShowResolution(m_resolutionEdit);
}

TExportChoice TPrintToFileDialog::Choice() const { return {m_fileName->text().trimmed(), m_resolution}; }

QString TPrintToFileDialog::SizeText() const { return m_sizePanel->text(); }

void TPrintToFileDialog::ResolutionTyped(double pixelsPerCm) {
    // The box's own range already holds the value within the bounds, so no clamp is needed here.
    m_resolution = pixelsPerCm;
    ShowResolution(m_resolutionEdit);
}

void TPrintToFileDialog::DpiTyped(double dpi) {
    // 300 dpi gives 118.11… and is kept unrounded. 2 dpi gives 0.79, which is clamped to 1.
    m_resolution = std::clamp(dpi / CmPerInch, MinExportResolution, MaxExportResolution);
    ShowResolution(m_dpiEdit);
}

void TPrintToFileDialog::ShowResolution(QDoubleSpinBox* typedIn) {
    // Setting one field must not run the other's handler and round the resolution.
    if (typedIn != m_resolutionEdit) {
        const QSignalBlocker block(m_resolutionEdit);
        m_resolutionEdit->setValue(m_resolution);
    }
    if (typedIn != m_dpiEdit) {
        const QSignalBlocker block(m_dpiEdit);
        m_dpiEdit->setValue(m_resolution * CmPerInch);
    }
    // A 21 × 29.7 cm sheet at 50 points per centimetre gives 1050 × 1485, shown as "1050 x 1485
    // bodů".
    const long long width = std::llround(m_paperW * m_resolution);
    const long long height = std::llround(m_paperH * m_resolution);
    m_sizePanel->setText(QStringLiteral("%1 x %2 bodů").arg(width).arg(height));
}

void TPrintToFileDialog::Browse() {
    // A relative name is resolved against the current directory, so the chooser opens where the
    // export would be written.
    const QString start = QFileInfo(m_fileName->text()).isAbsolute() ? m_fileName->text()
                                                                      : QDir::current().filePath(m_fileName->text());
    const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), start, Filters());
    // A cancelled chooser returns an empty name and leaves the field unchanged.
    if (!chosen.isEmpty()) m_fileName->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace qv::app
