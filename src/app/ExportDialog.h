// The export dialog "Vykreslení do souboru": the picture file, its resolution in points per
// centimetre and in dots per inch (kept in step), and the picture size that follows.
#pragma once

#include <QDialog>
#include <QString>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::app {

// What the user chose to export: the file (its extension picks the format) and the
// resolution in pixels per centimetre of paper.
struct TExportChoice {
    QString fileName = QStringLiteral("vystup.bmp");
    double pixelsPerCm = 50;
};

// The resolutions an export accepts, in pixels per centimetre: a typo must not ask for a
// picture no memory can hold.
inline constexpr double MinExportResolution = 1;
inline constexpr double MaxExportResolution = 1000;

class TPrintToFileDialog final : public QDialog {
    Q_OBJECT

public:
    explicit TPrintToFileDialog(QWidget* parent = nullptr);

    // The fields start from [choice]; the size panel reads a sheet of [widthCm] x [heightCm].
    void SetChoice(const TExportChoice& choice);
    void SetPaperSize(double widthCm, double heightCm);

    // The file and the resolution as they stand; the resolution is kept exactly as typed or
    // as computed from the dpi (127 dpi is 50 points per centimetre, not a rounded 49.99).
    TExportChoice Choice() const;

    // The fields, for tests.
    QLineEdit* FileNameEdit() const { return m_fileName; }
    QDoubleSpinBox* ResolutionEdit() const { return m_resolutionEdit; }
    QDoubleSpinBox* DpiEdit() const { return m_dpiEdit; }
    QString SizeText() const;

    // The filters of the file chooser, one per format, in Qt's ";;" form.
    static QString Filters();

private:
    void ResolutionTyped(double pixelsPerCm);
    void DpiTyped(double dpi);
    // Shows [m_resolution] in the field that was not typed in and in the size panel.
    void ShowResolution(QDoubleSpinBox* typedIn);
    void Browse();

    QLineEdit* m_fileName = nullptr;
    QDoubleSpinBox* m_resolutionEdit = nullptr;
    QDoubleSpinBox* m_dpiEdit = nullptr;
    QLabel* m_sizePanel = nullptr;
    QPushButton* m_ok = nullptr;
    double m_resolution = 50;
    double m_paperW = 21;
    double m_paperH = 29.7;
};

}  // namespace qv::app
