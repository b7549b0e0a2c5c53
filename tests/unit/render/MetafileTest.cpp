// Metafiles: the exported EMF and WMF records read back through libUEMF's own checks, and
// metafile pictures of "obraz" played onto a canvas, damaged ones included.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>
}

#include "RenderFixture.h"
#include "render/FileExport.h"
#include "render/MetafilePicture.h"
#include "render/PictureLoader.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::Painted;
using test::ReadAll;
using test::TRenderFixture;

// The record types of an EMF, each checked by libUEMF; empty when a record fails the check.
std::map<uint32_t, int> EmfRecords(const std::string& file) {
    // The bytes are copied into 32-bit words so that libUEMF reads each record from a 4-byte
    // boundary. Rounding up with (size + 3) / 4 leaves room for a length that is not a multiple of
    // four: 10 bytes take 3 words, and the last two bytes stay zero.
    std::vector<uint32_t> aligned((file.size() + 3) / 4);
    std::memcpy(aligned.data(), file.data(), file.size());
    const char* data = reinterpret_cast<const char*>(aligned.data());
    std::map<uint32_t, int> types;
    std::size_t offset = 0;
    while (offset < file.size()) {
        U_EMR emr;
        std::memcpy(&emr, data + offset, sizeof emr);
        // A record shorter than its own 8-byte type and size would stop the walk or send it
        // backwards. Any bad record empties the whole map, so the tests'
        // ASSERT_FALSE(types.empty()) reports it before any lookup.
        if (emr.nSize < 8 || offset + emr.nSize > file.size() || !U_emf_record_safe(data + offset)) return {};
        ++types[emr.iType];
        offset += emr.nSize;
        // The walk stops at the first EOF record, and the check below then fails if any bytes
        // follow it.
        if (emr.iType == U_EMR_EOF) break;
    }
    // The offset lands exactly on the file size only when the records tile the file with no gap
    // and no overhang.
    EXPECT_EQ(offset, file.size());
    return types;
}

// The record types of a WMF after its headers, each checked by libUEMF.
std::map<uint32_t, int> WmfRecords(const std::string& file) {
    const char* data = file.data();
    const char* limit = data + file.size();
    U_WMRPLACEABLE placeable;
    U_WMRHEADER header;
    // The code uses the returned length as the offset of the first record after the placeable and
    // standard headers, and treats zero or less as an unreadable header.
    const int headerSize = wmfheader_get(data, limit, &placeable, &header);
    if (headerSize <= 0) return {};
    std::map<uint32_t, int> types;
    std::size_t offset = static_cast<std::size_t>(headerSize);
    while (offset < file.size()) {
        // libUEMF's checked size of the record at this offset, in bytes. Zero means the record
        // failed the check, and that empties the result.
        const std::size_t size = U_WMRRECSAFE_get(data + offset, limit);
        if (size == 0) return {};
        // Each record is keyed by the byte that follows its 4-byte size field.
        ++types[static_cast<uint8_t>(data[offset + 4])];
        offset += size;
        // After the advance, offset - size points back at the record just counted, so this reads
        // the same type byte again.
        if (static_cast<uint8_t>(data[offset - size + 4]) == U_WMR_EOF) break;
    }
    EXPECT_EQ(offset, file.size());
    return types;
}

// A sheet with lines, a circle in vector mode, a point symbol, a caption and a picture.
struct MetafileTest : ::testing::Test {
    TRenderFixture f{10, 2};
    // The folder name carries the process id, so test runs going on at the same time do not share
    // files.
    fs::path folder = fs::temp_directory_path() / ("qv-meta-" + std::to_string(::getpid()));
    MetafileTest() {
        fs::create_directories(folder);
        f.Line("s", {-3, 2, 0}, {3, 2, 0}, TLineKind::Segment);
        TCircle& c = Make<TCircle>(f.Var("c"));
        c.plane = {0, 0, 1, 0};
        c.centre = {0, 2, 0};
        c.radius = 2;
        // The point type and size are set before ResetDefaultStyles and before point A is made.
        f.program.settings.Drawing.StdPointType = 3;
        f.program.settings.Drawing.StdPointSize = 0.1L;
        f.rt->ResetDefaultStyles();
        f.Point("A", 1, 1, 1);
        TQVLabel& label = Make<TQVLabel>(f.Var("n"));
        // The caption holds a Czech letter outside ASCII, which the picture test later looks for
        // among the text shapes.
        label.text = "Řez";
        label.fontName = "DejaVu Sans";
        label.size = 0.5L;
        label.position = {-4, -3, 0};
        TQVLabel& greek = Make<TQVLabel>(f.Var("g"));
        greek.text = "ρ";
        greek.fontName = "DejaVu Serif";
        greek.size = 0.5L;
        greek.position = {-4, 3, 0};
        // This 4 x 4 red raster is what the EMF and WMF tests expect to see as a stretched bitmap
        // record.
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        TQVImage& image = Make<TQVImage>(f.Var("obr"));
        image.picture = std::make_shared<TRasterPicture>(red);
        image.a = {2, -4, 0};
        image.b = {4, -2, 0};
    }
    ~MetafileTest() override { fs::remove_all(folder); }
    std::string Export(const std::string& name) {
        const std::string path = (folder / name).string();
        // An empty message means the export succeeded. The header test's 400 device pixels over
        // 100 mm match 40 pixels per centimetre across 10 cm.
        EXPECT_EQ(DrawToFile(*f.drawer, path, 40), "");
        return ReadAll(path);
    }
};

TEST_F(MetafileTest, EnhancedMetafileRecordsReadBackThroughLibUemf) {
    const std::string file = Export("rys.emf");
    const auto types = EmfRecords(file);
    // ASSERT stops the test here, so the map lookups below never run on an empty map.
    ASSERT_FALSE(types.empty());
    // Exactly one header and one EOF record are expected, and .at throws if either is absent.
    EXPECT_EQ(types.at(U_EMR_HEADER), 1);
    EXPECT_EQ(types.at(U_EMR_EOF), 1);
    for (uint32_t type : {U_EMR_POLYLINE, U_EMR_CREATEPEN, U_EMR_SELECTOBJECT, U_EMR_ELLIPSE, U_EMR_RECTANGLE,
                          U_EMR_EXTCREATEFONTINDIRECTW, U_EMR_EXTTEXTOUTW, U_EMR_STRETCHDIBITS})
        EXPECT_GT(types.count(type), 0u) << U_emr_names(type);
    // The header counts what the file holds.
    U_EMRHEADER header;
    // The header is the first record, copied out with memcpy rather than read through a cast
    // pointer.
    std::memcpy(&header, file.data(), sizeof header);
    EXPECT_EQ(header.nBytes, file.size());
    int records = 0;
    for (const auto& [type, count] : types) records += count;
    // nRecords counts every record, the header and EOF included, so it must equal the sum of all
    // counts in the map.
    EXPECT_EQ(header.nRecords, static_cast<uint32_t>(records));
    EXPECT_EQ(header.szlDevice.cx, 400);
    EXPECT_EQ(header.szlMillimeters.cx, 100);
}

TEST_F(MetafileTest, WindowsMetafileRecordsReadBackThroughLibUemf) {
    const auto types = WmfRecords(Export("rys.wmf"));
    ASSERT_FALSE(types.empty());
    // Only the EOF count is checked exactly, because WmfRecords skips the headers and never puts
    // them in the map.
    EXPECT_EQ(types.at(U_WMR_EOF), 1);
    for (uint32_t type : {U_WMR_POLYLINE, U_WMR_CREATEPENINDIRECT, U_WMR_SELECTOBJECT, U_WMR_ELLIPSE,
                          U_WMR_RECTANGLE, U_WMR_CREATEFONTINDIRECT, U_WMR_EXTTEXTOUT, U_WMR_STRETCHDIB})
        EXPECT_GT(types.count(type), 0u) << U_wmr_names(static_cast<int>(type));
}

TEST_F(MetafileTest, ExportedMetafilesLoadAsPicturesWithTheirShapesAndText) {
    for (const char* name : {"rys.emf", "rys.wmf"}) {
        Export(name);
        // dynamic_pointer_cast gives null both when loading fails and when the loader returns some
        // other kind of picture, so the ASSERT catches either case.
        auto picture = std::dynamic_pointer_cast<const TMetafilePicture>(LoadPictureFile((folder / name).string()));
        ASSERT_TRUE(picture) << name;
        // The played frame is about as wide as the exported EMF's 400 device pixels, with one
        // pixel of tolerance.
        EXPECT_NEAR(picture->Frame().width(), 400, 1) << name;
        int polylines = 0, ellipses = 0;
        std::string texts;
        for (const TMetaShape& shape : picture->Shapes()) {
            // A comparison adds 1 when true and 0 when false.
            polylines += shape.kind == TMetaShape::TKind::Polyline;
            ellipses += shape.kind == TMetaShape::TKind::Ellipse;
            if (shape.kind == TMetaShape::TKind::Text) texts += shape.text;
        }
        EXPECT_GT(polylines, 1) << name;
        EXPECT_GE(ellipses, 1) << name;
        EXPECT_NE(texts.find("Ř"), std::string::npos) << name << ": " << texts;
        // Greek stays Greek, in the Windows metafile through the Symbol font.
        EXPECT_NE(texts.find("ρ"), std::string::npos) << name << ": " << texts;
        EXPECT_NE(texts.find("deskriptivní"), std::string::npos) << name << ": " << texts;
    }
}

TEST_F(MetafileTest, MetafilePictureIsPlayedIntoItsBoxOnly) {
    Export("rys.emf");
    // This second fixture draws at 4 px/cm, so the 4 cm box from -2 to 2 covers 16 pixels.
    TRenderFixture g{10, 4};
    TQVImage& image = Make<TQVImage>(g.Var("obr"));
    image.picture = LoadPictureFile((folder / "rys.emf").string());
    ASSERT_TRUE(image.picture);
    image.a = {-2, -2, 0};
    image.b = {2, 2, 0};
    g.Draw();
    // The box runs over pixels 12 … 27 at 4 px/cm; the picture's segment and circle show in it.
    const auto painted = Painted(*g.canvas);
    EXPECT_GT(painted.size(), 20u);
    for (const TPixel& p : painted) {
        // The bound is 28 rather than 27, which allows one pixel at the box's right and bottom
        // edge.
        EXPECT_TRUE(p.x >= 12 && p.x <= 28 && p.y >= 12 && p.y <= 28) << p.x << "," << p.y;
    }
}

TEST_F(MetafileTest, DamagedMetafilesNeverCrash) {
    for (const char* name : {"rys.emf", "rys.wmf"}) {
        const std::string file = Export(name);
        // The fixed seed 7 makes the damage the same on every run.
        std::mt19937 random(7);
        // Cut at many lengths, and bytes overwritten at random places.
        for (std::size_t length = 0; length < file.size(); length += 1 + length / 7) {
            auto picture = ParseMetafile(reinterpret_cast<const unsigned char*>(file.data()), length);
            // A rejected prefix is fine. Every accepted one is played onto a canvas to show that
            // playback does not crash either.
            if (!picture) continue;
            TRasterCanvas canvas(50, 50);
            canvas.DrawPicture(*picture, 5, 5, 45, 45);
        }
        for (int round = 0; round < 300; ++round) {
            std::string damaged = file;
            // Eight random bytes are overwritten in each of the 300 rounds, and every round starts
            // again from the intact file.
            for (int k = 0; k < 8; ++k) damaged[random() % damaged.size()] = static_cast<char>(random());
            auto picture = ParseMetafile(reinterpret_cast<const unsigned char*>(damaged.data()), damaged.size());
            if (!picture) continue;
            TRasterCanvas canvas(50, 50);
            canvas.DrawPicture(*picture, 5, 5, 45, 45);
        }
    }
    // Not a metafile at all.
    const unsigned char noise[64] = {1, 2, 3};
    EXPECT_FALSE(ParseMetafile(noise, sizeof noise));
}

}  // namespace
}  // namespace qv
