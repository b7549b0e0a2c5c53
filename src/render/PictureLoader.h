// Pictures of "obraz": raster images read from BMP, ICO, PNG and GIF files through Qt's
// readers and from JPEG files through libjpeg; metafiles (EMF, WMF) as their shapes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <QImage>

#include "script/Picture.h"

namespace qv {

// A raster picture: an immutable image.
class TRasterPicture final : public TPicture {
public:
    explicit TRasterPicture(QImage image) : m_image(std::move(image)) {}
    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

// Pictures larger than this many pixels, or wider or taller than MaxPictureSide, are
// refused: a picture file must not be able to exhaust the memory.
inline constexpr long long MaxPicturePixels = 64LL * 1024 * 1024;
inline constexpr int MaxPictureSide = 32768;

// The JPEG image in the [size] bytes at [data]; a null image when it is not a JPEG libjpeg
// can decode, or too large. Damaged data never crashes: libjpeg's errors end the decoding.
QImage DecodeJpeg(const unsigned char* data, std::size_t size);

// The picture in the file at [path] (JPEG, BMP, ICO, PNG, GIF, EMF or WMF, told by its content);
// null when the file cannot be read, holds another format, or is too large.
std::shared_ptr<const TPicture> LoadPictureFile(const std::string& path);

}  // namespace qv
