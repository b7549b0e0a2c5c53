// Pictures of "obraz": every accepted format loads; broken, huge and foreign files give no
// picture and never crash.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>

#include "../support/TempDir.h"
#include "render/PictureLoader.h"
#include "render/RasterCanvas.h"

namespace qv {
namespace {

using test::TempDir;

// [image] encoded as [format] ("PNG", "BMP", "JPG" …).
std::string Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is saved at quality 95 so that the colour checks later still see clear red and blue.
    // Other formats get -1, Qt's default.
    image.save(&buffer, format, format == std::string("JPG") ? 95 : -1);
    return bytes.toStdString();
}

// An 8 x 6 image: columns 0 to 3 are red and columns 4 to 7 are blue.
QImage TwoColours() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    for (int y = 0; y < 6; ++y)
        for (int x = 4; x < 8; ++x) image.setPixelColor(x, y, QColor(0, 0, 255));
    return image;
}

// A 1 x 1 GIF of one white pixel.
const unsigned char OnePixelGif[] = {
    'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x2C, 0, 0, 0, 0,
    1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};

TEST(PictureLoader, ReadsPngBmpIcoGifAndJpeg) {
    TempDir dir;
    const QImage source = TwoColours();
    struct Case {
        const char* file;
        std::string bytes;
        int width, height;
    };
    const Case cases[] = {
        {"a.png", Encode(source, "PNG"), 8, 6},
        {"a.bmp", Encode(source, "BMP"), 8, 6},
        {"a.ico", Encode(source, "ICO"), 8, 6},
        {"a.jpg", Encode(source, "JPG"), 8, 6},
        {"named-wrongly.png", Encode(source, "JPG"), 8, 6},   // told by content, not by name
        {"a.gif", std::string(reinterpret_cast<const char*>(OnePixelGif), sizeof OnePixelGif), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Write stores the bytes in the temporary folder and returns the path that is then loaded.
        auto picture = LoadPictureFile(dir.Write(c.file, c.bytes));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
    }
}

TEST(PictureLoader, JpegColoursSurviveLibjpeg) {
    const std::string jpeg = Encode(TwoColours(), "JPG");
    const QImage image = DecodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    ASSERT_FALSE(image.isNull());
    // Pixels (1, 3) and (6, 3) lie well inside each colour, away from the edge at column 4 where
    // JPEG blends the two.
    const QColor left = image.pixelColor(1, 3), right = image.pixelColor(6, 3);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
}

TEST(PictureLoader, BrokenJpegsNeverCrash) {
    const std::string jpeg = Encode(TwoColours(), "JPG");
    // Every truncation, and the header followed by noise: an image or none, never a crash.
    for (std::size_t length = 0; length < jpeg.size(); length += 7)
        (void)DecodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), length);
    std::string noisy = jpeg;
    // From byte 20 on, every third byte is replaced by x * 31 + 7, which keeps the start of the
    // header intact.
    for (std::size_t i = 20; i < noisy.size(); i += 3) noisy[i] = static_cast<char>(noisy[i] * 31 + 7);
    (void)DecodeJpeg(reinterpret_cast<const unsigned char*>(noisy.data()), noisy.size());
    // These bytes begin like a JPEG, with the start-of-image and APP0 markers, and then turn into
    // text.
    const std::string junk = "\xFF\xD8\xFF\xE0 this is not a picture at all";
    EXPECT_TRUE(DecodeJpeg(reinterpret_cast<const unsigned char*>(junk.data()), junk.size()).isNull());
    // A null pointer with a zero length must also give a null image.
    EXPECT_TRUE(DecodeJpeg(nullptr, 0).isNull());
}

TEST(PictureLoader, RefusesWhatIsNotAPicture) {
    TempDir dir;
    std::string hugeBmp = Encode(TwoColours(), "BMP");
    // Width and height in the header claim 100 000 x 100 000 pixels.
    const int huge = 100000;
    // In a BMP, offsets 18 and 22 hold the width and height of the info header that follows the
    // 14-byte file header. Each value is written little-endian, one byte (huge >> 8b) & 0xFF at a
    // time.
    for (int field : {18, 22})
        for (int b = 0; b < 4; ++b) hugeBmp[static_cast<std::size_t>(field + b)] = static_cast<char>((huge >> (8 * b)) & 0xFF);
    struct Case {
        const char* name;
        std::string path;
    };
    // Every case must give nullptr. The 30-byte PNG ends inside the IHDR chunk, which would run to
    // byte 33 after the 8-byte signature.
    const Case cases[] = {
        {"missing", (dir.path / "nothing-here.png").string()},
        {"a folder", dir.path.string()},
        {"empty", dir.Write("empty.png", "")},
        {"text", dir.Write("text.bmp", "hello, not a picture")},
        {"svg is not read", dir.Write("a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>")},
        {"huge bmp", dir.Write("huge.bmp", hugeBmp)},
        {"cut png", dir.Write("cut.png", Encode(TwoColours(), "PNG").substr(0, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadPictureFile(c.path), nullptr);
    }
}

TEST(PictureLoader, LoadedPictureIsDrawnStretched) {
    TempDir dir;
    auto picture = LoadPictureFile(dir.Write("a.png", Encode(TwoColours(), "PNG")));
    ASSERT_NE(picture, nullptr);
    // The 8 x 6 picture is stretched to 40 x 20, so each source column covers 5 canvas columns.
    // Column 2 falls in the first, red column and column 37 in the last, blue one.
    TRasterCanvas canvas(40, 20);
    canvas.DrawPicture(*picture, 0, 0, 40, 20);
    EXPECT_EQ(canvas.Pixel(2, 10), 0x0000FFu);    // red, as 0x00BBGGRR
    EXPECT_EQ(canvas.Pixel(37, 10), 0xFF0000u);   // blue
}

}  // namespace
}  // namespace qv
