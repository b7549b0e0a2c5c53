// Drawing the sheet into files: the format by the name, each format's file, the drawing
// state put back, and failures that leave an older file whole.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RenderFixture.h"
#include "render/FileExport.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TRenderFixture;

// A fresh folder for one test's files.
struct TFolder {
    fs::path path;
    TFolder() {
        // The folder name joins the process id and the running test's name, so tests and
        // concurrent test processes get separate folders; remove_all first clears anything an
        // earlier run left behind.
        path = fs::temp_directory_path() / ("qv-export-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Deleting in the destructor removes every file a test wrote, whether the test passed or
    // failed.
    ~TFolder() { fs::remove_all(path); }
    // Lets a test write folder / "rys.png" and get back a plain string path, the form DrawToFile
    // and ReadAll take here.
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    // Every file name in the folder.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
        // Sorting removes the dependence on directory iteration order, so the list can be compared
        // with an expected vector.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(FileExport, FormatFollowsTheExtensionInAnyLetterCase) {
    // Only the last extension decides, in any letter case; a name with no listed extension gives
    // Bmp: "vystup", "rys.pdf.bak", a bare "pdf", "dir.png/rys" with its dot only in the folder,
    // or "rys.jpeg".
    const std::pair<const char*, TFileFormat> cases[] = {
        {"rys.bmp", TFileFormat::Bmp}, {"rys.EMF", TFileFormat::Emf},  {"rys.Wmf", TFileFormat::Wmf},
        {"rys.png", TFileFormat::Png}, {"RYS.PNG", TFileFormat::Png},  {"a/b.svg", TFileFormat::Svg},
        {"x.pdf", TFileFormat::Pdf},   {"vystup", TFileFormat::Bmp},   {"rys.pdf.bak", TFileFormat::Bmp},
        {"pdf", TFileFormat::Bmp},     {"dir.png/rys", TFileFormat::Bmp}, {"rys.jpeg", TFileFormat::Bmp},
    };
    for (const auto& [name, format] : cases) EXPECT_EQ(FileFormatOf(name), format) << name;
}

// A sheet of 10 x 10 cm with a segment, a circle, a caption and a point.
struct ExportTest : ::testing::Test {
    // A 10 cm sheet drawn at 2 px/cm; the tests below check that this scale is back after every
    // export.
    TRenderFixture f{10, 2};
    TFolder folder;
    ExportTest() {
        f.Line("s", {-3, 2, 0}, {3, 2, 0}, TLineKind::Segment);
        TCircle& c = Make<TCircle>(f.Var("c"));
        c.plane = {0, 0, 1, 0};
        c.centre = {0, 2, 0};
        c.radius = 2;
        TQVLabel& label = Make<TQVLabel>(f.Var("n"));
        label.text = "Řez";
        label.fontName = "DejaVu Sans";
        label.size = 0.5L;
        label.position = {-4, -3, 0};
        f.Point("A", 1, 1, 1);
        f.Draw();
    }
};

TEST_F(ExportTest, EveryFormatWritesItsFileAndRestoresTheDrawer) {
    const std::pair<const char*, std::string> files[] = {
        {"rys.bmp", "BM"}, {"rys.png", "\x89PNG"}, {"rys.svg", "<?xml"},
        {"rys.pdf", "%PDF"}, {"rys.emf", std::string("\x01\0\0\0", 4)}, {"rys.wmf", "\xD7\xCD\xC6\x9A"},
    };
    TCanvas& screen = f.drawer->Canvas();
    const Real fontSize = f.program.settings.Description.FontSize;
    // A printer font size that differs from the screen size makes the FontSize check below fail if
    // an export swaps in the printer size and does not put the screen size back.
    f.program.settings.Description.PrinterFontSize = fontSize * 2;
    for (const auto& [name, magic] : files) {
        // An empty result means success; at 30 px/cm the 10 cm sheet gives the 300 x 300 raster
        // checked after the loop.
        EXPECT_EQ(DrawToFile(*f.drawer, folder / name, 30), "") << name;
        const std::string bytes = ReadAll(folder / name);
        // Each file must begin with the signature bytes listed for its format.
        EXPECT_EQ(bytes.substr(0, magic.size()), magic) << name;
        // After every format the drawer is back on the same screen canvas at 2 px/cm, with output,
        // vector and printer-font modes off.
        EXPECT_EQ(&f.drawer->Canvas(), &screen);
        EXPECT_EQ(f.drawer->PixelsPerCmX(), 2);
        EXPECT_FALSE(f.drawer->OutputMode());
        EXPECT_FALSE(f.drawer->VectorMode());
        EXPECT_EQ(f.program.settings.Description.FontSize, fontSize);
        EXPECT_FALSE(f.drawer->PrinterFonts());
    }
    // The raster is round(paper · resolution) pixels; no temporary is left beside the files.
    EXPECT_EQ(QImage(QString::fromStdString(folder / "rys.png")).size(), QSize(300, 300));
    EXPECT_EQ(QImage(QString::fromStdString(folder / "rys.bmp")).size(), QSize(300, 300));
    // Exactly six names: each export wrote only its own file and left no temporary.
    EXPECT_EQ(folder.Names().size(), 6u);
    // Labels stay text in the vector formats.
    EXPECT_NE(ReadAll(folder / "rys.svg").find("Ř"), std::string::npos);
}

TEST_F(ExportTest, FailuresNameTheReasonAndLeaveTheOlderFile) {
    // A known older file whose bytes must outlive every failed export below.
    std::ofstream(folder / "old.png") << "older picture";
    const struct {
        std::string path;
        Real resolution;
    } cases[] = {
        {folder / "old.png", 0},            // no resolution
        {folder / "old.png", 1001},         // beyond the range
        {folder / "old.png", std::nan("")},
        {folder / "missing/rys.svg", 50},   // no such folder
        {folder / "missing/rys.emf", 50},
        {folder / "missing/rys.wmf", 50},
        {folder / "missing/rys.pdf", 50},
        {folder / "missing/rys.bmp", 50},
        {folder.path.string(), 50},         // a folder
        {"", 50},
    };
    TCanvas& screen = f.drawer->Canvas();
    for (const auto& c : cases) {
        // Each case returns a non-empty reason: resolution 0, 1001 or NaN, a missing folder for
        // each format, a folder as the path, or an empty path.
        EXPECT_NE(DrawToFile(*f.drawer, c.path, c.resolution), "") << c.path << " " << static_cast<double>(c.resolution);
        EXPECT_EQ(&f.drawer->Canvas(), &screen);
        EXPECT_EQ(f.drawer->PixelsPerCmX(), 2);
        EXPECT_FALSE(f.drawer->OutputMode());
    }
    // Neither the old file's bytes nor the folder's listing change, so no failure leaves a partial
    // or temporary file.
    EXPECT_EQ(ReadAll(folder / "old.png"), "older picture");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.png"});
}

TEST_F(ExportTest, AnExistingFileIsReplacedByTheNewPicture) {
    std::ofstream(folder / "rys.png") << "older picture";
    // At 10 px/cm the sheet is 100 x 100 pixels, so the older text is replaced by a real image.
    EXPECT_EQ(DrawToFile(*f.drawer, folder / "rys.png", 10), "");
    EXPECT_EQ(QImage(QString::fromStdString(folder / "rys.png")).size(), QSize(100, 100));
}

}  // namespace
}  // namespace qv
