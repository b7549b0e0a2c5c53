// Drawing the sheet into a BMP or PNG file.
#include "render/RasterExport.h"

#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "render/MongeDrawer.h"
#include "render/RasterCanvas.h"
#include "script/Runtime.h"

namespace qv {

// Only the extension decides, compared case-insensitively: "sheet.PNG" gives Png, while any other
// extension, or none at all, gives Bmp.
TRasterFormat RasterFormatOf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" ? TRasterFormat::Png : TRasterFormat::Bmp;
}

// Returns an empty string on success, otherwise a reason to show. The drawer's canvas, resolution
// and output mode are replaced only for the redraw and are put back before the file is written.
std::string DrawToRasterFile(TMongeDrawer& drawer, const std::string& path, Real pixelsPerCm) {
    // The negated test also turns away NaN, which fails both comparisons.
    if (!(pixelsPerCm >= 1 && pixelsPerCm <= 1000)) return "the resolution must lie within 1 … 1000 pixels per centimetre";
    TCanvas& savedCanvas = drawer.Canvas();
    const Real savedX = drawer.PixelsPerCmX(), savedY = drawer.PixelsPerCmY();
    const bool savedOutput = drawer.OutputMode();

    drawer.SetResolution(pixelsPerCm, pixelsPerCm);
    TRasterCanvas canvas(drawer.SheetWidthPx(), drawer.SheetHeightPx());
    // The canvas clamps each side to 1 … 65 535, so a sheet beyond that shows up as a size
    // mismatch and is refused like a failed allocation.
    if (canvas.IsNull() || canvas.Width() != drawer.SheetWidthPx() || canvas.Height() != drawer.SheetHeightPx()) {
        drawer.SetResolution(savedX, savedY);
        return "a picture of " + std::to_string(drawer.SheetWidthPx()) + " x " +
               std::to_string(drawer.SheetHeightPx()) + " pixels cannot be made";
    }
    drawer.SetCanvas(canvas);
    drawer.SetOutputMode(true);
    drawer.Runtime().run.redrawFrom = 0;
    drawer.Redraw();
    // Undone in the reverse order of setting, so the drawer is back on its own canvas even when
    // the write below fails.
    drawer.SetOutputMode(savedOutput);
    drawer.SetCanvas(savedCanvas);
    drawer.SetResolution(savedX, savedY);

    // Written beside the target first, so a failed write leaves an older file whole.
    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    // The process id keeps two running instances apart, e.g. "sheet.png" is first written as
    // "sheet.png.part1234".
    temporary += ".part" + std::to_string(::getpid());
    QImageWriter writer(QString::fromStdString(temporary.string()),
                        RasterFormatOf(path) == TRasterFormat::Png ? "png" : "bmp");
    if (!writer.write(canvas.Image())) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        return writer.errorString().toStdString();
    }
    std::error_code ec;
    // On POSIX systems the rename replaces an existing target in one step, so readers see either
    // the old file or the new one.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        // The reason is copied out before remove reuses and overwrites ec.
        const std::string reason = ec.message();
        std::filesystem::remove(temporary, ec);
        return reason;
    }
    return "";
}

}  // namespace qv
