// Drawing the sheet into a picture file: the format by the name, a canvas for the format,
// one output pass, and the file written beside the target and renamed over it.
#include "render/FileExport.h"

#include <QFile>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "render/MetafileCanvas.h"
#include "render/MongeDrawer.h"
#include "render/OutputPass.h"
#include "render/PainterCanvas.h"
#include "render/RasterCanvas.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// PDF pages are laid out at this many device dots per inch; the sheet is scaled onto them.
constexpr int PdfDotsPerInch = 1200;

// Each char goes through unsigned char, so bytes above 127 are valid input to tolower.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A file written beside its target under a temporary name and renamed over the target only
// once it is complete; removed when it is never committed.
class TTemporaryFile {
public:
    // The temporary name adds ".part" and the process id to the target, e.g. "out.png" becomes
    // "out.png.part1234". It stays in the same folder, so the rename stays within one file system.
    explicit TTemporaryFile(const std::string& target) : m_target(target) {
        m_path = m_target;
        m_path += ".part" + std::to_string(::getpid());
    }
    // Errors are ignored here: a file that is missing or cannot be removed stops nothing.
    ~TTemporaryFile() {
        if (!m_committed) {
            std::error_code ec;
            std::filesystem::remove(m_path, ec);
        }
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    std::string Path() const { return m_path.string(); }
    QString QPath() const { return QString::fromStdString(m_path.string()); }

    // Renames the file over the target; "" or the reason.
    std::string Commit() {
        std::error_code ec;
        // The rename replaces an existing target.
        std::filesystem::rename(m_path, m_target, ec);
        if (ec) return ec.message();
        m_committed = true;
        return "";
    }

private:
    std::filesystem::path m_target, m_path;
    bool m_committed = false;
};

// The reason a QFile failed, in the system's words where it has them.
std::string FileError(const QFile& file) {
    const std::string text = file.errorString().toStdString();
    return text.empty() ? "the file cannot be written" : text;
}

// Draws with the second argument false, and writes PNG or, for any other format passed here, BMP.
std::string WriteRaster(TOutputPass& pass, TMongeDrawer& drawer, TTemporaryFile& file, TFileFormat format) {
    const int width = drawer.SheetWidthPx(), height = drawer.SheetHeightPx();
    TRasterCanvas canvas(width, height);
    // A sheet too large to allocate shows as a null canvas or one of another size, and is refused
    // before drawing.
    if (canvas.IsNull() || canvas.Width() != width || canvas.Height() != height)
        return "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be made";
    pass.Draw(canvas, false);
    QImageWriter writer(file.QPath(), format == TFileFormat::Png ? "png" : "bmp");
    if (!writer.write(canvas.Image())) return writer.errorString().toStdString();
    return "";
}

std::string WriteSvg(TOutputPass& pass, TMongeDrawer& drawer, TTemporaryFile& file) {
    const int width = drawer.SheetWidthPx(), height = drawer.SheetHeightPx();
    QFile output(file.QPath());
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) return FileError(output);
    QSvgGenerator generator;
    generator.setOutputDevice(&output);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    // The physical size of the drawing is the paper's.
    generator.setResolution(std::max(1, static_cast<int>(std::lround(static_cast<double>(drawer.PixelsPerCmX()) * 2.54))));
    generator.setTitle(QStringLiteral("qv"));
    TPainterCanvas canvas(generator, width, height, 1.0);
    if (!canvas.IsActive()) return "the SVG file cannot be started";
    pass.Draw(canvas, true);
    if (!canvas.Finish()) return "the SVG file cannot be completed";
    // A write error may only show on flush or on close, so both are checked.
    if (!output.flush() || output.error() != QFileDevice::NoError) return FileError(output);
    output.close();
    return output.error() == QFileDevice::NoError ? "" : FileError(output);
}

std::string WritePdf(TOutputPass& pass, TMongeDrawer& drawer, TTemporaryFile& file) {
    const int width = drawer.SheetWidthPx(), height = drawer.SheetHeightPx();
    const TSheetState& sheet = drawer.Runtime().sheet;
    QFile output(file.QPath());
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) return FileError(output);
    {
        QPdfWriter writer(&output);
        // The page takes the paper size in millimetres, given short side first with the
        // orientation set to match; 29.7 x 21 cm gives a 210 x 297 mm page, landscape.
        const double w = static_cast<double>(sheet.paperW) * 10, h = static_cast<double>(sheet.paperH) * 10;
        const QPageSize page(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(page, w > h ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setResolution(PdfDotsPerInch);
        writer.setTitle(QStringLiteral("qv"));
        writer.setCreator(QStringLiteral("qv"));
        // The factor turns sheet pixels into PDF dots; at 40 pixels per cm it is 1200 / 2.54 / 40,
        // about 11.81.
        const double scale = PdfDotsPerInch / 2.54 / static_cast<double>(drawer.PixelsPerCmX());
        TPainterCanvas canvas(writer, width, height, scale);
        if (!canvas.IsActive()) return "the PDF file cannot be started";
        pass.Draw(canvas, true);
        if (!canvas.Finish()) return "the PDF file cannot be completed";
    }
    if (!output.flush() || output.error() != QFileDevice::NoError) return FileError(output);
    output.close();
    return output.error() == QFileDevice::NoError ? "" : FileError(output);
}

std::string WriteMetafile(TOutputPass& pass, TMongeDrawer& drawer, TTemporaryFile& file, TFileFormat format) {
    const TSheetState& sheet = drawer.Runtime().sheet;
    std::string failure;
    // ".emf" selects the enhanced kind and every other format passed here the Windows kind. The
    // canvas writes straight to the temporary path.
    auto canvas = TMetafileCanvas::Open(format == TFileFormat::Emf ? TMetafileKind::Enhanced : TMetafileKind::Windows,
                                        file.Path(), drawer.SheetWidthPx(), drawer.SheetHeightPx(),
                                        static_cast<double>(sheet.paperW), static_cast<double>(sheet.paperH), failure);
    if (!canvas) return failure;
    pass.Draw(*canvas, true);
    return canvas->Finish();
}

}  // namespace

TFileFormat FileFormatOf(const std::string& path) {
    // Only the text after the last dot counts, so "plan.tar.PNG" is PNG and a name without an
    // extension is BMP.
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    if (extension == ".emf") return TFileFormat::Emf;
    if (extension == ".wmf") return TFileFormat::Wmf;
    if (extension == ".png") return TFileFormat::Png;
    if (extension == ".svg") return TFileFormat::Svg;
    if (extension == ".pdf") return TFileFormat::Pdf;
    return TFileFormat::Bmp;
}

std::string DrawToFile(TMongeDrawer& drawer, const std::string& path, Real pixelsPerCm) {
    // The negated test also refuses NaN.
    if (!(pixelsPerCm >= MinExportResolution && pixelsPerCm <= MaxExportResolution))
        return "the resolution must lie within 1 … 1000 pixels per centimetre";
    if (path.empty()) return "no file name is given";
    std::error_code ec;
    // An error from is_directory is not reported, so a path that does not exist goes on to be
    // written.
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";

    const TFileFormat format = FileFormatOf(path);
    TOutputPass pass(drawer);
    drawer.SetResolution(pixelsPerCm, pixelsPerCm);
    // Declared after the pass, the file is destroyed first on every return, so a failed or partial
    // write is removed.
    TTemporaryFile file(path);
    std::string failure;
    switch (format) {
        case TFileFormat::Bmp:
        case TFileFormat::Png: failure = WriteRaster(pass, drawer, file, format); break;
        case TFileFormat::Svg: failure = WriteSvg(pass, drawer, file); break;
        case TFileFormat::Pdf: failure = WritePdf(pass, drawer, file); break;
        case TFileFormat::Emf:
        case TFileFormat::Wmf: failure = WriteMetafile(pass, drawer, file, format); break;
    }
    if (!failure.empty()) return failure;
    // The target is replaced only after the writer reports success; a failing rename returns its
    // system message.
    return file.Commit();
}

}  // namespace qv
