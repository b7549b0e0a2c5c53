// The drawing of the paper: the drawer of the open task with the images it paints. The
// window meets the render layer here and nowhere else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>

#include "script/Styles.h"

class QPrinter;

namespace qv {
class TDrawObject;
class TMongeDrawer;
class TPicture;
class TQVLabel;
class TRasterCanvas;
class TRuntime;
struct TFillPatterns;
}  // namespace qv

namespace qv::app {

// The largest sheet image (pixels) the window makes; a bigger sheet is drawn at a lower
// resolution instead.
inline constexpr long long MaxPaperPixels = 64LL * 1024 * 1024;

class TPaperDrawing {
public:
    // A drawer for [runtime] painting with [patterns] (the process's fill patterns, not
    // owned, may be null).
    TPaperDrawing(TRuntime& runtime, const TFillPatterns* patterns);
    ~TPaperDrawing();
    TPaperDrawing(const TPaperDrawing&) = delete;
    TPaperDrawing& operator=(const TPaperDrawing&) = delete;

    // The sheet's size in pixels at [pixelsPerCm].
    QSize SheetSize(int pixelsPerCm) const;

    // The highest resolution up to [pixelsPerCm] (at least 1) at which the sheet image stays
    // within MaxPaperPixels.
    int FitResolution(int pixelsPerCm) const;

    // The next pass starts on a clean paper.
    void ForceFullRedraw();

    // Runs a drawing pass at [pixelsPerCm]. A new sheet size or resolution makes a new image
    // and so a full pass.
    void Redraw(int pixelsPerCm);

    // The paper as last drawn (null before the first pass).
    QImage Image() const;

    // [objects] drawn in [colour] on a transparent image of the paper's size, as the
    // highlight of the inspector's selection; pictures and captions are left out.
    QImage Selection(const std::vector<TDrawObject*>& objects, TColourValue colour);

    // The occupancy map that label placement reads, one pixel per cell.
    QImage PreviewImage() const;

    // The width of [caption] in centimetres as a pass at [pixelsPerCm] lays it out.
    double CaptionWidth(const TQVLabel& caption, int pixelsPerCm);

    // Fast descriptions: labels where they are computed.
    void SetFastDescriptions(bool on);

    // The whole sheet in output mode into the picture file [path] at [pixelsPerCm]; the
    // extension picks the format. The screen's picture stays; its next pass is a full one.
    // Returns "" or the reason of the failure.
    std::string DrawToFile(const std::string& path, double pixelsPerCm);

    // The whole sheet on [printer] as the print job [title], as many copies as it asks for,
    // with the printer calibration of the settings; its figures are added to [log]. The
    // screen's picture stays; its next pass is a full one. Returns "" or the reason of the
    // failure.
    std::string Print(QPrinter& printer, const std::string& title, std::vector<std::string>& log);

private:
    TRuntime& m_runtime;
    std::unique_ptr<TRasterCanvas> m_canvas;
    std::unique_ptr<TMongeDrawer> m_drawer;
    int m_pixelsPerCm = 0;
    bool m_drawn = false;
};

// Makes the base objects every task starts with (ground line, origin, planes).
void MakeBaseObjects(TRuntime& runtime);

// The fill patterns of the "Fill" folder in [dataFolder].
std::unique_ptr<TFillPatterns> LoadPatterns(const std::string& dataFolder);

// The picture in the file [path]; null when it cannot be read.
std::shared_ptr<const TPicture> LoadPicture(const std::string& path);

}  // namespace qv::app
