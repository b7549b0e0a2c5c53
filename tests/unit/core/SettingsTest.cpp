// Settings read from and written to qv.ini: defaults, stored forms, unsafe values, kept sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/Numeric.h"
#include "core/Settings.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// A scratch directory per test, named after the process id and the test so that tests and runs do
// not share files. The destructor removes it with everything inside.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("qv-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // Writes in binary so the bytes land unchanged, with no line-end translation, and returns the
    // full path for Load.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
    std::string Path(const std::string& name) const { return (path / name).string(); }
};

// Reads settings straight from text, with no file on disk, starting from the defaults.
TSettings Loaded(const std::string& text) {
    TSettings settings;
    settings.Read(TIniFile::Parse(text));
    return settings;
}

// What a fresh program writes at exit: every key but the read-only ones, in writing order.
const char* const DefaultFile = R"([QV]
MaxCoor=100
SolveStep=0.02
DefLang=0
RunCount=0
LastFile=
RunAfterOpen=0
OpenLastFile=1

[Description]
FontName=Arial
FontSize=50
PrinterFontSize=50
FontGreekName=Symbol
FontGreekSize=50
PrinterFontGreekSize=50
FontIndexSize=30
IndexUpper=2000
IndexLower=5000
MaxDist=100

[Drawing]
StdPointType=0
StdPointSize=50
StdPointColor=0
StdLineType=0
StdLineSize=1000
StdLineColor=0
StdLinePointType=0
StdLinePointSize=50
StdLinePointColor=0
StdPlaneType=0
StdPlaneSize=1000
StdPlaneColor=0
StdOtherType=0
StdOtherSize=1000
StdOtherColor=0
PrinterWidth=1
clSelectedObjects=0
BigTitleSize=80
SmallTitleSize=50

[Paper]
PixelsPerCm=20
BorderTop=100
BorderBottom=100
BorderLeft=100
BorderRight=100
DrawBorder=100
BorderLineWidth=1
SizeSmallPaper=70
SizeBigPaper=40

[Numbers]
FmtLogL=10
FmtLogF=5
FmtOIL=5
FmtOIF=1

[Editor]
Font=Fixedsys
FontSize=10
ColorNormalLine=0
ColorSelectedLine=16777215
ColorSelectedLineBack=255
ColorBreakPointLine=16777215
ColorBreakPointLineBack=255
ShowCompInfo=1
HideCompInfo=1
AutoIndent=1
CodeCompl=1
CodeComplInt=1000

[Hash]
MaxInHash1=2777
MaxInHash2=2777
MaxInFceHash=2777

[Hand]
GridOn=1
GridSize=50
GridNumber=10
clHandObjects=0
AutoHandDraw=1

[Grid]
On=1
Print=0
L10=1
L5=1
L1=1
P1=0
clL10=0
clL5=0
clL1=0
clP1=0
GridWidthL1=1
GridWidthL5=1
GridWidthL10=2
)";

}  // namespace

// An existing empty file loads successfully and changes nothing. Several keys are stored scaled:
// SolveStep 0.02 is kept as is, SizeSmallPaper 70 becomes 0.7, and StdPointSize 50 and StdLineSize
// 1000 become 0.05 and 1. Colour 255 has red 255 and blue 0. The written text must match
// DefaultFile byte for byte, order and blank lines included.
TEST(Settings, EmptyFileYieldsTheDefaultsAndWritesThemAll) {
    TempDir dir;
    TSettings settings;
    ASSERT_TRUE(settings.Load(dir.Write("empty.ini", "")));
    EXPECT_TRUE(settings == TSettings());
    EXPECT_EQ(settings.QV.SolveStep, 0.02L);
    EXPECT_EQ(settings.Paper.SizeSmallPaper, 0.7L);
    EXPECT_EQ(settings.Drawing.StdLineSize, 1);  // a visible line without any file
    EXPECT_EQ(settings.Drawing.StdPointSize, 0.05L);
    EXPECT_EQ(settings.Description.Precision, 3);
    EXPECT_EQ(settings.Editor.ColorSelectedLineBack.Red(), 255);
    EXPECT_EQ(settings.Editor.ColorSelectedLineBack.Blue(), 0);
    EXPECT_EQ(settings.Printer.PCorPosY, 0);
    EXPECT_EQ(settings.ToIni().ToText(), DefaultFile);
}

// Each case loads one key and reads back what would be written. A comma or an exponent reads as a
// decimal, names match in any case, and a nonzero flag is written as 1. Negative colour numbers
// survive. Quotes around the plain font name are dropped, while the other quoted values come back
// unchanged.
TEST(Settings, StoredForms) {
    struct Case { const char* file; const char* section; const char* key; const char* written; };
    const Case cases[] = {
        {"[Hand]\nGridNumber=25", "Hand", "GridNumber", "25"},
        {"[QV]\nSolveStep=0,05", "QV", "SolveStep", "0.05"},        // either separator reads
        {"[QV]\nSolveStep=+1.5e-1", "QV", "SolveStep", "0.15"},
        {"[paper]\npixelspercm = 33 ", "Paper", "PixelsPerCm", "33"},  // any case, blanks
        {"[Paper]\nBorderTop=-150", "Paper", "BorderTop", "-150"},
        {"[Drawing]\nStdLineSize=2500", "Drawing", "StdLineSize", "2500"},
        {"[Editor]\nAutoIndent=0", "Editor", "AutoIndent", "0"},
        {"[Editor]\nAutoIndent=7", "Editor", "AutoIndent", "1"},
        {"[Grid]\nclL1=12632256", "Grid", "clL1", "12632256"},
        {"[Grid]\nclL1=-2147483643", "Grid", "clL1", "-2147483643"},
        {"[Description]\nFontName=\"Times New Roman\"", "Description", "FontName", "Times New Roman"},
        {"[Description]\nFontName=\"'Quoted'\"", "Description", "FontName", "\"'Quoted'\""},
        {"[QV]\nLastFile=\" /tmp/a.qv\"", "QV", "LastFile", "\" /tmp/a.qv\""},
        {"[QV]\nLastFile=/home/ucitel/úlohy; první.qv", "QV", "LastFile", "/home/ucitel/úlohy; první.qv"},
        {"[Hash]\nMaxInHash2=4001", "Hash", "MaxInHash2", "4001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Loaded(c.file).ToIni().Get(c.section, c.key), c.written);
    }
    // GridNumber is stored in hundredths, and colour 65535 carries green 255.
    EXPECT_EQ(Loaded("[Hand]\nGridNumber=25").Hand.GridNumber, 0.25L);
    EXPECT_EQ(Loaded("[Grid]\nclL1=65535").Grid.clL1.Green(), 255);
}

TEST(Settings, WritesHundredthsRoundedHalfToEven) {
    TSettings settings;
    settings.Paper.BorderTop = 1.125L;
    settings.Paper.BorderLeft = 1.375L;
    settings.Drawing.StdLineSize = 1.5004L;
    TIniFile file = settings.ToIni();
    EXPECT_EQ(file.Get("Paper", "BorderTop"), "112");
    EXPECT_EQ(file.Get("Paper", "BorderLeft"), "138");
    EXPECT_EQ(file.Get("Drawing", "StdLineSize"), "1500");
}

// Bad values fall back to the default unless their range is clamped. SolveStep must be a single
// positive finite number, and the sample count is limited: 200 / 0.00001 is 20 million and is
// refused, while 200 / 4e-5 is 5 million and is kept. MaxCoor 1000000 is refused with step 0.02,
// which gives 100 million samples, but is kept with step 1.
TEST(Settings, GarbageAndUnsafeValuesFallBack) {
    struct Case { const char* file; const char* section; const char* key; const char* written; };
    // PixelsPerCm is clamped to 1..120, and SizeSmallPaper and SizeBigPaper accept 5..95. FmtLogL
    // and FmtOIL may be at most 40 wide, and 19 or -1 decimals are refused. Font, grid, title and
    // printer sizes must be positive. Words, fractions where an integer is stored, and hex colours
    // all fall back.
    const Case cases[] = {
        {"[QV]\nSolveStep=abc", "QV", "SolveStep", "0.02"},
        {"[QV]\nSolveStep=0", "QV", "SolveStep", "0.02"},
        {"[QV]\nSolveStep=-0.1", "QV", "SolveStep", "0.02"},
        {"[QV]\nSolveStep=nan", "QV", "SolveStep", "0.02"},
        {"[QV]\nSolveStep=inf", "QV", "SolveStep", "0.02"},
        {"[QV]\nSolveStep=0.1.2", "QV", "SolveStep", "0.02"},
        {"[QV]\nSolveStep=0.00001", "QV", "SolveStep", "0.02"},      // 20 million samples
        {"[QV]\nSolveStep=4e-5", "QV", "SolveStep", "0.00004"},      // 5 million
        {"[QV]\nMaxCoor=0", "QV", "MaxCoor", "100"},
        {"[QV]\nMaxCoor=1000000", "QV", "MaxCoor", "100"},            // with step 0.02
        {"[QV]\nMaxCoor=1000000\nSolveStep=1", "QV", "MaxCoor", "1000000"},
        {"[Paper]\nPixelsPerCm=500", "Paper", "PixelsPerCm", "120"},  // clamped, not reset
        {"[Paper]\nPixelsPerCm=0", "Paper", "PixelsPerCm", "1"},
        {"[Paper]\nPixelsPerCm=twenty", "Paper", "PixelsPerCm", "20"},
        {"[Paper]\nPixelsPerCm=99999999999", "Paper", "PixelsPerCm", "20"},
        {"[Paper]\nBorderTop=1.5", "Paper", "BorderTop", "100"},      // int/100 is an integer
        {"[Paper]\nBorderLineWidth=-1", "Paper", "BorderLineWidth", "1"},
        {"[Paper]\nBorderLineWidth=0", "Paper", "BorderLineWidth", "0"},
        {"[Paper]\nSizeSmallPaper=4", "Paper", "SizeSmallPaper", "70"},
        {"[Paper]\nSizeSmallPaper=5", "Paper", "SizeSmallPaper", "5"},
        {"[Paper]\nSizeBigPaper=96", "Paper", "SizeBigPaper", "40"},
        {"[Paper]\nSizeBigPaper=95", "Paper", "SizeBigPaper", "95"},
        {"[Description]\nFontSize=0", "Description", "FontSize", "50"},
        {"[Description]\nPrinterFontGreekSize=-5", "Description", "PrinterFontGreekSize", "50"},
        {"[Description]\nFontSize=1", "Description", "FontSize", "1"},
        {"[Drawing]\nBigTitleSize=0", "Drawing", "BigTitleSize", "80"},
        {"[Drawing]\nPrinterWidth=0", "Drawing", "PrinterWidth", "1"},
        {"[Editor]\nFontSize=0", "Editor", "FontSize", "10"},
        {"[Editor]\nCodeCompl=yes", "Editor", "CodeCompl", "1"},
        {"[Numbers]\nFmtLogL=41", "Numbers", "FmtLogL", "10"},
        {"[Numbers]\nFmtOIL=40", "Numbers", "FmtOIL", "40"},
        {"[Numbers]\nFmtLogF=19", "Numbers", "FmtLogF", "5"},
        {"[Numbers]\nFmtOIF=-1", "Numbers", "FmtOIF", "1"},
        {"[Hand]\nGridSize=0", "Hand", "GridSize", "50"},
        {"[Hand]\nGridNumber=0", "Hand", "GridNumber", "10"},
        {"[Grid]\nclL10=0x808080", "Grid", "clL10", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Loaded(c.file).ToIni().Get(c.section, c.key), c.written);
    }
}

// Precision, FontContour and the Printer keys are read and checked, with precision 0, contour 11
// and PCorY 500 falling back. The defaults never write these keys, but a value present in the file
// is written back unchanged.
TEST(Settings, ReadOnlyKeysAreCheckedAndNeverWritten) {
    struct Case { const char* file; Real (*value)(const TSettings&); Real expected; };
    auto precision = [](const TSettings& s) -> Real { return s.Description.Precision; };
    auto contour = [](const TSettings& s) -> Real { return s.Description.FontContour; };
    const Case cases[] = {
        {"[Description]\nPrecision=0", precision, 3},
        {"[Description]\nPrecision=6", precision, 6},
        {"[Description]\nFontContour=11", contour, 1},
        {"[Description]\nFontContour=0", contour, 0},
        {"[Printer]\nLCorX=1,5", [](const TSettings& s) { return s.Printer.LCorX; }, 1.5L},
        {"[Printer]\nPCorPosY=-3", [](const TSettings& s) { return s.Printer.PCorPosY; }, -3},
        {"[Printer]\nPCorY=500", [](const TSettings& s) { return s.Printer.PCorY; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(c.value(Loaded(c.file)), c.expected);
    }
    TIniFile written = TSettings().ToIni();
    EXPECT_FALSE(written.Get("Description", "Precision"));
    EXPECT_FALSE(written.Get("Description", "FontContour"));
    EXPECT_FALSE(written.Find("Printer"));
    // A value the file holds stays there as it was written, even an unsafe one.
    EXPECT_EQ(Loaded("[Description]\nPrecision=0").ToIni().Get("Description", "Precision"), "0");
}

// Description.FontSize is stored in hundredths, while Editor.FontSize is a plain size under the
// same key name in another section. Changing one leaves the other alone, and loading only
// Editor.FontSize=3 leaves Description at its default 0.5.
TEST(Settings, BothFontSizesStayIndependent) {
    TSettings settings = Loaded("[Description]\nFontSize=80\n[Editor]\nFontSize=14\n");
    EXPECT_EQ(settings.Description.FontSize, 0.8L);
    EXPECT_EQ(settings.Editor.FontSize, 14);
    settings.Editor.FontSize = 20;
    TIniFile file = settings.ToIni();
    EXPECT_EQ(file.Get("Description", "FontSize"), "80");
    EXPECT_EQ(file.Get("Editor", "FontSize"), "20");
    EXPECT_EQ(Loaded("[Editor]\nFontSize=3").Description.FontSize, 0.5L);
}

// Sections and keys the program does not know are kept through Raw(), with their first spelling
// and order. The values holding ';', '=' or 700 characters come back unchanged. Edits made through
// Raw() are saved, and known keys the file lacked, such as Grid's, are added.
TEST(Settings, UnknownSectionsAndKeysSurvive) {
    TempDir dir;
    const std::string state(700, 'A');
    std::string path = dir.Write("user.ini",
                                 "[ToolbarBasic]\nVisible=1\nDockPos=0 ; 12\n"
                                 "[paper]\nPixelsPerCm=25\nLegacyKey=x\n"
                                 "[Layout]\nMainWindow.State=" + state + "\nPanelRight.Width=310\n"
                                 "ColorDialog.CustomColors=ColorA=FFFFFF,ColorB=C0C0C0\n");
    TSettings settings;
    ASSERT_TRUE(settings.Load(path));
    settings.Raw().Set("Layout", "PanelRight.Width", "420");
    ASSERT_EQ(settings.Save(path), "");

    auto saved = TIniFile::Load(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Sections()[0].name, "ToolbarBasic");
    EXPECT_EQ(saved->Sections()[1].name, "paper");  // spelt as first seen
    EXPECT_EQ(saved->Get("ToolbarBasic", "DockPos"), "0 ; 12");
    EXPECT_EQ(saved->Get("Paper", "LegacyKey"), "x");
    EXPECT_EQ(saved->Get("Paper", "PixelsPerCm"), "25");
    EXPECT_EQ(saved->Get("Layout", "MainWindow.State"), state);
    EXPECT_EQ(saved->Get("Layout", "PanelRight.Width"), "420");
    EXPECT_EQ(saved->Get("Layout", "ColorDialog.CustomColors"), "ColorA=FFFFFF,ColorB=C0C0C0");
    EXPECT_EQ(saved->Get("Grid", "GridWidthL10"), "2");
}

// Loading the shipped file, overlaying a few values and saving, then loading and saving again,
// must give equal settings and identical bytes.
TEST(Settings, RoundTripChangesNothing) {
    TempDir dir;
    TSettings first;
    ASSERT_TRUE(first.Load(QV_SOURCE_DIR "/data/qv.ini"));
    first.Read(TIniFile::Parse("[QV]\nSolveStep=0,013\nLastFile=/tmp/a b.qv\n[Layout]\nX=1\n"
                               "[Paper]\nBorderTop=137\n"));
    ASSERT_EQ(first.Save(dir.Path("a.ini")), "");
    TSettings second;
    ASSERT_TRUE(second.Load(dir.Path("a.ini")));
    EXPECT_TRUE(second == first);
    ASSERT_EQ(second.Save(dir.Path("b.ini")), "");
    EXPECT_EQ(*ReadFileBytes(dir.Path("a.ini")), *ReadFileBytes(dir.Path("b.ini")));
}

// A second Load overlays the first: keys the user file lacks keep their shipped values, and a
// garbage value keeps the shipped 30 rather than the default 20. A missing file returns false and
// leaves everything as it was.
TEST(Settings, UserFileOverridesTheShippedDefaults) {
    TempDir dir;
    TSettings settings;
    ASSERT_TRUE(settings.Load(QV_SOURCE_DIR "/data/qv.ini"));
    std::string user = dir.Write("user.ini", "[Editor]\nFontSize=16\n[Paper]\nPixelsPerCm=x\n");
    ASSERT_TRUE(settings.Load(user));
    EXPECT_EQ(settings.Editor.FontSize, 16);
    EXPECT_EQ(settings.Editor.Font, "Monospace");
    EXPECT_EQ(settings.Paper.PixelsPerCm, 30);  // garbage keeps the shipped value
    EXPECT_FALSE(settings.Load(dir.Path("missing.ini")));
    EXPECT_EQ(settings.Editor.FontSize, 16);
}

TEST(Settings, ShippedFileLoadsWithVisibleDefaults) {
    TSettings settings;
    ASSERT_TRUE(settings.Load(QV_SOURCE_DIR "/data/qv.ini"));
    EXPECT_EQ(settings.Editor.Font, "Monospace");
    // Each line width must round to at least 1, so that lines stay visible.
    for (Real width : {settings.Drawing.StdLineSize, settings.Drawing.StdPlaneSize,
                       settings.Drawing.StdOtherSize})
        EXPECT_GE(RoundHalfEven(width), 1);
    EXPECT_TRUE(settings.Grid.On);
    // The shipped file names every key the program writes, with a value it accepts.
    auto shipped = TIniFile::Load(QV_SOURCE_DIR "/data/qv.ini");
    ASSERT_TRUE(shipped);
    const TIniFile written = settings.ToIni();
    const TIniFile defaults = TSettings().ToIni();
    // Walks the defaults' keys, so every key the program writes must appear in the shipped file.
    // Because the written value must equal the shipped text, none of them falls back.
    for (const TIniSection& section : defaults.Sections()) {
        for (const TIniEntry& entry : section.entries) {
            SCOPED_TRACE(section.name + "." + entry.key);
            auto value = shipped->Get(section.name, entry.key);
            ASSERT_TRUE(value);
            EXPECT_EQ(written.Get(section.name, entry.key), value);
        }
    }
}

// Load fails for a missing path and for a directory, leaving the defaults in place. Each junk
// input must still load, save and reload to equal settings.
TEST(Settings, MissingAndJunkFilesDoNotCrash) {
    TempDir dir;
    TSettings settings;
    EXPECT_FALSE(settings.Load(dir.Path("missing.ini")));
    EXPECT_FALSE(settings.Load(dir.path.string()));
    EXPECT_TRUE(settings == TSettings());

    std::string every;
    for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
    // A fixed seed keeps the noise the same on every run.
    std::mt19937 random(7);
    std::string noise;
    for (int i = 0; i < 200000; ++i) noise += static_cast<char>(random() % 256);
    // The explicit length keeps the bytes after the first embedded NUL. Splitting the literals
    // stops the NUL escape from merging with the digit after it into one octal escape, and stops
    // the 0x01 escape from swallowing the 5.
    const std::string junk[] = {
        every,
        noise,
        std::string("[QV]\nSolveStep=\0" "0.5\n[Pa\0per]\nPixelsPerCm=3\0" "0\n", 35),
        "[" + std::string(5000, 'Q') + "]\n" + std::string(5000, 'k') + "=1\n=\n[\n]\n[]=\n",
        "[QV]\nMaxCoor=" + std::string(100000, '9') + "\n",
        "\xEF\xBB\xBF[QV]\n\x01" "5=\x01" "99\n",
    };
    for (const std::string& bytes : junk) {
        TSettings loaded;
        ASSERT_TRUE(loaded.Load(dir.Write("junk.ini", bytes)));
        EXPECT_EQ(loaded.Save(dir.Path("out.ini")), "");
        TSettings again;
        EXPECT_TRUE(again.Load(dir.Path("out.ini")));
        EXPECT_TRUE(again == loaded);
    }
}

// An absolute XDG path gets qv/qv.ini appended. An unset, empty or relative one falls back to
// .config under home, and with neither value the path is empty.
TEST(Settings, UserSettingsPath) {
    struct Case { const char* xdg; const char* home; const char* path; };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/qv/qv.ini"},
        {nullptr, "/home/u", "/home/u/.config/qv/qv.ini"},
        {"", "/home/u", "/home/u/.config/qv/qv.ini"},
        {"relative/cfg", "/home/u", "/home/u/.config/qv/qv.ini"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UserSettingsPath(c.xdg, c.home), c.path);
}
