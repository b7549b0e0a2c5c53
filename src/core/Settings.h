// The program's settings: every INI key as a typed value, read from and written to qv.ini.
#pragma once

#include <cstdint>
#include <string>

#include "IniFile.h"
#include "Real.h"

namespace qv {

// A colour as the settings file stores it: an integer with red in the low byte, then green,
// then blue. Values beyond 24 bits (old system colours) are kept as read.
struct TColour {
    std::uint32_t rgb = 0;

    int Red() const { return static_cast<int>(rgb & 0xFF); }
    int Green() const { return static_cast<int>((rgb >> 8) & 0xFF); }
    int Blue() const { return static_cast<int>((rgb >> 16) & 0xFF); }
    friend bool operator==(const TColour&, const TColour&) = default;
};

// Each section struct below holds the keys of the INI section of the same name, each under
// its key's name. Lengths are centimetres, widths pixels, unless a comment says otherwise.

// Section "QV": language, last file, start-up switches and the conic root scan.
struct TQVSettings {
    int DefLang;             // 0 the built-in Czech, k the k-th dictionary found
    std::string LastFile;
    int RunCount;            // 0 until the first start has finished
    bool RunAfterOpen;
    bool OpenLastFile;
    int MaxCoor;             // the scan runs over -MaxCoor … MaxCoor
    Real SolveStep;          // its step
};

// Section "Paper": zoom, margins and the two window layouts.
struct TPaperSettings {
    int PixelsPerCm;         // 1 … 120
    Real BorderTop, BorderBottom, BorderLeft, BorderRight;
    Real DrawBorder;         // inner margin
    int BorderLineWidth;
    Real SizeSmallPaper;     // share of the window for the editor side, 0.05 … 0.95
    Real SizeBigPaper;
};

// Section "Description": fonts and placement of object labels.
struct TDescriptionSettings {
    std::string FontName;
    Real FontSize;           // cell height on screen and in files
    Real PrinterFontSize;
    std::string FontGreekName;
    Real FontGreekSize;
    Real PrinterFontGreekSize;
    Real FontIndexSize;      // index size relative to its parent
    Real IndexUpper;         // raise of an upper index, per cent of the parent's height
    Real IndexLower;         // drop of a lower index, per cent
    Real MaxDist;            // farthest a label moves from its anchor
    int Precision;           // label map cells per centimetre; read only
    int FontContour;         // halo width in pixels; read only
};

// Section "Drawing": default styles of new objects and the title sizes.
struct TDrawingSettings {
    int StdPointType;        // 0 cross, 1 transparent, 2 white, 3 coloured circle
    Real StdPointSize;
    TColour StdPointColor;
    int StdLineType;         // line pattern 0 … 4
    Real StdLineSize;        // width in pixels
    TColour StdLineColor;
    int StdLinePointType;    // a line seen end-on
    Real StdLinePointSize;
    TColour StdLinePointColor;
    int StdPlaneType;        // plane traces
    Real StdPlaneSize;
    TColour StdPlaneColor;
    int StdOtherType;        // every other object
    Real StdOtherSize;
    TColour StdOtherColor;
    int PrinterWidth;        // line-width multiplier on the printer
    TColour clSelectedObjects;
    Real BigTitleSize;
    Real SmallTitleSize;
};

// Section "Numbers": width and decimals of numbers in messages and in the inspector.
struct TNumbersSettings {
    int FmtLogL, FmtLogF;
    int FmtOIL, FmtOIF;
};

// Section "Hash": kept and written back unchanged.
struct THashSettings {
    int MaxInHash1, MaxInHash2, MaxInFceHash;
};

// Section "Editor": font, line colours and switches of the script editor.
struct TEditorSettings {
    std::string Font;
    int FontSize;            // points
    TColour ColorNormalLine;
    TColour ColorSelectedLine;
    TColour ColorSelectedLineBack;
    TColour ColorBreakPointLine;
    TColour ColorBreakPointLineBack;
    bool ShowCompInfo;
    bool HideCompInfo;
    bool AutoIndent;
    bool CodeCompl;
    int CodeComplInt;        // milliseconds
};

// Section "Hand": snapping and preview of the mouse construction.
struct THandSettings {
    bool GridOn;
    Real GridSize;           // step for coordinates
    Real GridNumber;         // step for numbers
    TColour clHandObjects;
    bool AutoHandDraw;
};

// Section "Grid": the background grid of the paper.
struct TGridSettings {
    bool On;
    bool Print;              // only when printing
    bool L10, L5, L1, P1;    // lines every 1 cm, 5 mm, 1 mm; dots every 1 mm
    TColour clL10, clL5, clL1, clP1;
    int GridWidthL1, GridWidthL5, GridWidthL10;
};

// Section "Printer": calibration in millimetres (L landscape, P portrait pages); read only.
struct TPrinterSettings {
    Real LCorX, LCorY;       // corrections of the printable width and height
    Real LCorPosX, LCorPosY; // corrections of the page offset
    Real PCorX, PCorY;
    Real PCorPosX, PCorPosY;
};

// Every setting, built with the defaults; Load reads files over them and Save writes them
// back together with the sections and keys this program does not know (tool-bar sections,
// the window's "Layout" section). A value that is not a number where one is expected, or
// that lies outside its safe range, leaves the setting as it was; PixelsPerCm is clamped.
class TSettings {
public:
    // The defaults of every key.
    TSettings();

    // Reads the settings file at [path] over the current values; false when it is missing
    // or unreadable, which leaves everything as it was.
    bool Load(const std::string& path);

    // Takes every key [file] holds over the current values and keeps its other sections.
    void Read(const TIniFile& file);

    // The kept document with every written key set from the current values, in the order
    // the program writes them at exit ("Precision", "FontContour" and "Printer" are only read).
    TIniFile ToIni() const;

    // Writes ToIni() atomically to [path], creating its folder. Returns "" or the reason.
    std::string Save(const std::string& path) const;

    // The sections and keys kept from the files read, for the parts of the program that
    // store their own: the window its placement in "Layout", the tool bars "Toolbar…".
    TIniFile& Raw() { return m_file; }
    const TIniFile& Raw() const { return m_file; }

    // True when every typed setting of [a] equals that of [b] (the kept sections aside).
    friend bool operator==(const TSettings& a, const TSettings& b);

    TQVSettings QV{};
    TPaperSettings Paper{};
    TDescriptionSettings Description{};
    TDrawingSettings Drawing{};
    TNumbersSettings Numbers{};
    THashSettings Hash{};
    TEditorSettings Editor{};
    THandSettings Hand{};
    TGridSettings Grid{};
    TPrinterSettings Printer{};

private:
    TIniFile m_file;
};

// The user's settings file: [xdgConfigHome]/qv/qv.ini when it is an absolute path,
// otherwise [home]/.config/qv/qv.ini; empty when neither is usable. Null means unset.
std::string UserSettingsPath(const char* xdgConfigHome, const char* home);

// The user's settings file from the environment ($XDG_CONFIG_HOME, $HOME).
std::string UserSettingsPath();

}  // namespace qv
