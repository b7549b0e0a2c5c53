// Loading "obraz" pictures: libjpeg for JPEG, Qt's image readers for BMP, ICO, PNG and GIF,
// and the metafile reader for EMF and WMF.
#include "render/PictureLoader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include <jpeglib.h>

#include "render/MetafilePicture.h"

namespace qv {
namespace {

// Picture files above this size are not read at all.
constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to DecodeInto's setjmp.
struct TJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1);
}

// Warnings about damaged data are not printed; the decoding goes on where it can.
void Silent(j_common_ptr) {}

bool SizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

// Adobe's inverted CMYK to RGB, in place over a row of 4-byte pixels.
void CmykRowToRgb(unsigned char* row, int width) {
    for (int x = 0; x < width; ++x) {
        unsigned char* p = row + 4 * x;
        const int c = p[0], m = p[1], y = p[2], k = p[3];
        const auto r = static_cast<unsigned char>(c * k / 255), g = static_cast<unsigned char>(m * k / 255),
                   b = static_cast<unsigned char>(y * k / 255);
        // QImage::Format_RGB32 keeps blue, green, red, 0xFF in memory.
        p[0] = b, p[1] = g, p[2] = r, p[3] = 0xFF;
    }
}

// Decodes into [*image]. Only trivially destructible objects live in this frame, so the
// jump back from libjpeg skips no destructor.
bool DecodeInto(const unsigned char* data, unsigned long size, QImage* image) {
    jpeg_decompress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpOnError;
    error.manager.output_message = Silent;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (!SizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    if (info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
        if (cmyk) CmykRowToRgb(row, static_cast<int>(info.output_width));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool IsJpeg(const QByteArray& bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// The image Qt's readers find in [bytes], for the formats "obraz" reads only.
QImage ReadWithQt(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    // Qt's own ceiling on what one image may allocate, the same as ours (4 bytes a pixel).
    QImageReader::setAllocationLimit(static_cast<int>(MaxPicturePixels * 4 / (1024 * 1024)));
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format != "bmp" && format != "ico" && format != "png" && format != "gif" && format != "cur") return {};
    const QSize size = reader.size();
    if (size.isValid() && !SizeAllowed(size.width(), size.height())) return {};
    QImage image = reader.read();
    if (image.isNull() || !SizeAllowed(image.width(), image.height())) return {};
    return image;
}

}  // namespace

QImage DecodeJpeg(const unsigned char* data, std::size_t size) {
    QImage image;
    if (!data || size < 4 || size > static_cast<std::size_t>(MaxFileBytes)) return {};
    if (!DecodeInto(data, static_cast<unsigned long>(size), &image)) return {};
    return image;
}

std::shared_ptr<const TPicture> LoadPictureFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path file(path);
    // Only regular files: reading a pipe or a device could hang.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > MaxFileBytes || ec)
        return nullptr;
    QFile input(QString::fromStdString(path));
    if (!input.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = input.read(MaxFileBytes);
    if (auto metafile = ParseMetafile(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())))
        return metafile;
    QImage image = IsJpeg(bytes) ? DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                              static_cast<std::size_t>(bytes.size()))
                                 : ReadWithQt(bytes);
    if (image.isNull()) return nullptr;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    return std::make_shared<TRasterPicture>(std::move(image));
}

}  // namespace qv
