// "obraz" with the rendering layer's picture loader behind the host: JPEG, PNG and BMP
// files load, and broken or foreign files give warning 109 without a crash.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <memory>

#include "BuiltinHarness.h"
#include "render/PictureLoader.h"
#include "support/TempDir.h"

using namespace qv;
using namespace qv::test;

namespace {

// The window's and qvc's way of loading: the rendering layer's loader.
struct TLoadingHost : TRecordingHost {
    // The path is recorded as the recording host does, then the rendering layer's loader reads the
    // real file, so success depends on the bytes decoding.
    std::shared_ptr<const TPicture> LoadPicture(const std::string& path) override {
        loads.push_back(path);
        return LoadPictureFile(path);
    }
};

// Makes a 5 by 3 image of one color and saves it into memory in the given format. The tests read
// Width 5 and Height 3 back to confirm that the file was truly decoded.
std::string Encode(const char* format) {
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// rt is declared after program, random and host, which it is given, so it is built after them and
// destroyed before them. The random seed is fixed at 1.
struct TLoadingHarness {
    TProgramData program;
    std::mt19937_64 random{1};
    TLoadingHost host;
    std::unique_ptr<TRuntime> rt;
    TempDir folder;

    TLoadingHarness() {
        program.LoadLanguages(std::string(QV_SOURCE_DIR) + "/", 0);
        rt = std::make_unique<TRuntime>(host, program, random);
        RegisterBuiltins(*rt);
        rt->sourcePaths.taskFolder = folder.path.string();
    }

    // Runs a task that makes the picture of [file] and returns its picture object.
    const TQVImage* Picture(const std::string& file) {
        RunScript(*rt, SplitLines("hlavni() {\nA = bod(0, 0, 0);\no = obraz(A, bod(5, 3, 0), \"" + file + "\", 0);\n}"));
        TQVS* list = rt->GlobalScope().Find("o").As<TQVS>();
        // Null unless o holds exactly one value and that value is a picture object.
        return list && list->Count() == 1 ? ObjectCast<TQVImage>(list->At(0)) : nullptr;
    }
};

TEST(ObrazWithTheLoader, JpegPngAndBmpLoad) {
    for (auto [file, format] : {std::pair{"kresba.jpg", "JPG"}, std::pair{"kresba.png", "PNG"}, std::pair{"kresba.bmp", "BMP"}}) {
        SCOPED_TRACE(file);
        TLoadingHarness h;
        h.folder.Write(file, Encode(format));
        const TQVImage* image = h.Picture(file);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(h.rt->ErrorList().empty());
        ASSERT_NE(image->picture, nullptr);
        EXPECT_EQ(image->picture->Width(), 5);
        EXPECT_EQ(image->picture->Height(), 3);
    }
}

TEST(ObrazWithTheLoader, BrokenFilesWarn) {
    // The JPEG is encoded once, and two cases cut it: one keeps its first third, the other only
    // its first four bytes.
    const std::string jpeg = Encode("JPG");
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
    } cases[] = {
        {"text named as a picture", "text.png", "just some text"},
        {"a JPEG cut short", "cut.jpg", jpeg.substr(0, jpeg.size() / 3)},
        {"a JPEG header only", "header.jpg", jpeg.substr(0, 4)},
        {"an empty file", "empty.bmp", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoadingHarness h;
        h.folder.Write(c.file, c.bytes);
        const TQVImage* image = h.Picture(c.file);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->picture, nullptr);
        // Each broken file must still give the image object, without a picture, plus a single
        // non-fatal PictureNotLoaded message naming the file, while run.error stays false.
        ASSERT_EQ(h.rt->ErrorList().size(), 1u);
        EXPECT_FALSE(h.rt->ErrorList()[0].fatal);
        EXPECT_EQ(h.rt->ErrorList()[0].text, h.program.messages.Format(TMsg::PictureNotLoaded, {c.file}));
        EXPECT_FALSE(h.rt->run.error);
    }
}

}  // namespace
