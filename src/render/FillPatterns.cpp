// The fill patterns beside the program, read once at start.
#include "render/FillPatterns.h"

#include <QImageReader>

namespace qv {
namespace {

// A pattern is a small tile; anything larger is not one.
constexpr int MaxPatternSide = 1024;

// Reads prefix1.bmp, prefix2.bmp and so on in order, up to MaxFillPatterns. The size comes from
// the file header before any decoding, so an oversized tile ends the list without its pixels being
// read. A gap also ends it: with files 1, 2 and 4 present, only two patterns load.
std::vector<TMonoBitmap> LoadList(const std::string& folder, const char* prefix) {
    std::vector<TMonoBitmap> list;
    for (int n = 1; n <= MaxFillPatterns; ++n) {
        QImageReader reader(QString::fromStdString(folder + "/" + prefix + std::to_string(n) + ".bmp"));
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > MaxPatternSide || size.height() > MaxPatternSide) break;
        const QImage image = reader.read();
        if (image.isNull()) break;
        list.push_back(MonoFromImage(image));
    }
    return list;
}

}  // namespace

TMonoBitmap MonoFromImage(const QImage& image) {
    TMonoBitmap bitmap;
    if (image.isNull()) return bitmap;
    // Converting to RGB32 first lets every row be read as QRgb, whatever format the file had; a
    // null image has already returned an empty bitmap.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bitmap.width = rgb.width();
    bitmap.height = rgb.height();
    bitmap.black.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Grey below 128 counts as black: grey 127 gives 1, grey 128 gives 0.
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.black[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) + static_cast<std::size_t>(x)] =
                qGray(row[x]) < 128 ? 1 : 0;
    }
    return bitmap;
}

TFillPatterns LoadFillPatterns(const std::string& folder) {
    TFillPatterns patterns;
    patterns.screen = LoadList(folder, "Monitor_");
    patterns.printer = LoadList(folder, "Printer_");
    return patterns;
}

}  // namespace qv
