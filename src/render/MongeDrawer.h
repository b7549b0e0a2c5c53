// The drawer: projects every drawable object into the plan and the elevation and runs the
// drawing pass (paper, grid, objects in five passes, border, titles, statistics).
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Real.h"
#include "render/Canvas.h"
#include "render/Descriptions.h"
#include "render/LayoutText.h"
#include "render/Plotter.h"
#include "render/Preview.h"
#include "render/Projection.h"
#include "render/SpanFill.h"
#include "script/Styles.h"

namespace qv {

class TCanvas;
class TCircle;
class TDrawObject;
class TEllipse;
class TFillArea;
class TLine;
class TPlane;
class TPoint;
class TPolyline;
class TQVConicSection;
class TQVImage;
class TQVLabel;
class TQVObject;
class TQVS;
class TRuntime;
struct TConicCoef;

// What the drawer does for the program around it: draw one object, redraw the sheet, run
// the whole pass. The base does nothing, for hosts that draw nothing.
class TDrawer {
public:
    virtual ~TDrawer() = default;

    // Draws [object] in every view the view mode shows.
    virtual void DrawObject(TDrawObject& object) { (void)object; }

    // Draws the sheet again; the host shows its busy cursor around it.
    virtual void Redraw() {}

    // The complete drawing pass.
    virtual void DrawAll() {}
};

// Figures of the last pass, also shown as statistics lines 8 … 11.
struct TPassStatistics {
    int markerAtStart = 0;     // the redraw-from marker the pass started with (0: full)
    int shownSteps = 0;
    int objectsDrawn = 0;      // object drawings, a point counting in passes 3 and 5
    std::chrono::steady_clock::duration elapsed{};
};

// A label drawn by the last pass: its markup and the pixel box it covers.
struct TDrawnLabel {
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
};

// The drawer of the Monge projection: the plan (view 1: x and y) below the ground line and
// the elevation (view 2: x and z) above it, drawn on whatever canvas it holds.
class TMongeDrawer final : public TDrawer {
public:
    // A drawer for [runtime] painting on [canvas] (not owned) at 20 pixels per centimetre;
    // [fillPatterns] (may be null, not owned) are the bitmaps of patterned fills.
    TMongeDrawer(TRuntime& runtime, TCanvas& canvas, const TFillPatterns* fillPatterns);

    // The runtime whose objects and sheet are drawn.
    TRuntime& Runtime() const { return m_runtime; }

    // The surface to draw on from now on (not owned); its size is the host's business.
    void SetCanvas(TCanvas& canvas) { m_plotter.canvas = &canvas; }
    TCanvas& Canvas() const { return *m_plotter.canvas; }

    // Pixels per centimetre of paper along x and y (each clamped to 0.01 … 10 000).
    void SetResolution(Real pixelsPerCmX, Real pixelsPerCmY);
    Real PixelsPerCmX() const { return m_plotter.pixelsPerCmX; }
    Real PixelsPerCmY() const { return m_plotter.pixelsPerCmY; }

    // Output mode (printer or file): white paper, printer fill patterns, the printer width
    // factor, the footer and a print-only grid.
    void SetOutputMode(bool on) { m_plotter.outputMode = on; }
    bool OutputMode() const { return m_plotter.outputMode; }

    // Printer fonts: labels take the printer sizes of the description settings, as every
    // printed page and exported file does.
    void SetPrinterFonts(bool on) { m_printerFonts = on; }
    bool PrinterFonts() const { return m_printerFonts; }

    // Vector mode (metafile output): lines are drawn with a continuous pen.
    void SetVectorMode(bool on) { m_plotter.vectorMode = on; }
    bool VectorMode() const { return m_plotter.vectorMode; }

    // Fast descriptions: labels where they are computed, leaving no trace in the preview.
    void SetFastDescriptions(bool on) { m_fastDescriptions = on; }

    // Object labels queued and drawn (the default), or left out for a picture of the
    // construction alone.
    void SetLabelsShown(bool on) { m_labelsShown = on; }

    // Selection colouring: every colour becomes [colour] while on.
    void SetSelection(bool on, TColourValue colour) {
        m_plotter.selection = on;
        m_plotter.selectionColour = colour;
    }

    // The occupancy map label placement reads.
    const TPreview& Preview() const { return m_preview; }

    // The projection of the last pass (sheet, resolution, origin shift).
    const TProjection& Projection() const { return m_projection; }

    // Figures of the last pass.
    const TPassStatistics& Statistics() const { return m_statistics; }

    // The labels of the objects drawn by the last pass, in drawing order.
    const std::vector<TDrawnLabel>& Labels() const { return m_labels; }

    // The fonts of object labels, from the settings, at the current resolution.
    TLayoutFonts DescriptionFonts() const;

    // The width of [caption] in centimetres as it is drawn: laid out in its fonts and sizes
    // on the current canvas, divided by the horizontal resolution.
    Real CaptionWidth(const TQVLabel& caption) const;

    // The size of the sheet in pixels at the current resolution.
    int SheetWidthPx() const;
    int SheetHeightPx() const;

    // Takes the runtime's sheet, the resolution and the line patterns for the drawing that
    // follows. DrawAll does it itself; call it before DrawObject outside a pass (selection
    // overlays, previews).
    void BeginDrawing();

    void DrawObject(TDrawObject& object) override;
    void Redraw() override;
    void DrawAll() override;

private:
    // Which objects a walk over the variables draws.
    enum class TPass { Fills, FixedPictures, Objects, Captions, Points };

    void WalkList(const TQVS& list, const std::string& name, TPass pass, int depth);
    bool Due(const TQVObject& object) const;
    bool PassTakes(TPass pass, const TQVObject& object) const;
    void DrawView(TDrawObject& object, int view);
    int WidthFactor() const;
    // The style [style] with the pixel ends of its clip edges set for [view].
    TDrawStyle PrepareStyle(const TDrawStyle& style, int view) const;
    void SetupStyle(const TDrawStyle& style);

    // Lines and points (DrawLines.cpp).
    void DrawPoint(TPoint& point, int view);
    void DrawLine(TLine& line, int view);
    void DrawPolyline(TPolyline& polyline, int view);
    void DrawPlane(TPlane& plane, int view);
    // One line p1 p2 of [kind] in [view] with [style]; the anchor pixel, or empty when
    // nothing of it lies in the style's region. [asPoint] is set when it was seen end-on;
    // [ends], when given, receives the pixels of the drawn ends.
    std::optional<TPixel> DrawLineWithStyle(const TDrawStyle& style, const TVec3& p1, const TVec3& p2,
                                            int kind, int view, bool& asPoint,
                                            std::array<TPixel, 2>* ends = nullptr);
    // The line with every style of [owner]'s view; sets the owner's anchor and end-on flag.
    void DrawLineStyles(TDrawObject& owner, const TVec3& p1, const TVec3& p2, int kind, int view,
                        bool setAnchor);

    // Curves (DrawConics.cpp).
    void DrawCircle(TCircle& circle, int view);
    void DrawConic(TQVConicSection& conic, int view);
    void DrawEllipse(TEllipse& ellipse, int view);
    // Sweeps [coef] (in the view's coordinates) by columns and rows with [owner]'s styles;
    // sets the owner's anchor, or clears its describe flag when nothing was plotted.
    void SweepConic(TDrawObject& owner, const TConicCoef& coef, int view);
    std::optional<TPixel> SweepWithStyle(const TConicCoef& coef, const TDrawStyle& style, int view);
    std::optional<TPixel> EllipseTrueShape(const TEllipse& ellipse, const TDrawStyle& style, int view);
    std::optional<TPixel> EllipseByGrid(const TEllipse& ellipse, const TDrawStyle& style, int view);

    // Pictures, captions and fills (DrawPlaced.cpp).
    void DrawPicture(TQVImage& image);
    void DrawCaption(TQVLabel& label);
    // The fonts [label] is laid out in.
    TLayoutFonts CaptionFonts(const TQVLabel& label) const;
    void DrawFill(TFillArea& fill);
    // Where a floating rectangle of [width] x [height] at ([x], [y]) goes: the nearest free
    // place within the larger paper dimension.
    TPixel PlaceRect(int x, int y, int width, int height) const;

    // Labels (DrawDescriptions.cpp).
    // Queues the labels of [object], just drawn, under the current name and element.
    void QueueDescriptions(TDrawObject& object);
    // Places and draws every queued label; later queued labels are dropped.
    void DrawDescriptions();
    // How labels and captions are inked: black over a halo of the paper colour.
    TLayoutInk Ink() const;

    // The sheet (Sheet.cpp).
    void ClearSheet(Real titleDrop);
    void DrawGrid();
    void DrawBorderLine();
    void DrawTitles(Real titleDrop);
    // The description fonts' reference height in centimetres: how far the big title sits
    // below the border line beyond the inner margin.
    Real ReferenceTextDrop();

    TRuntime& m_runtime;
    const TFillPatterns* m_fillPatterns;
    TPlotter m_plotter;
    TPreview m_preview;
    TBoundaryTable m_boundary;
    TProjection m_projection;
    TPassStatistics m_statistics;

    bool m_fastDescriptions = false;
    bool m_labelsShown = true;
    bool m_printerFonts = false;
    bool m_suppressSymbols = false;       // pass 3: points without their symbols
    bool m_suppressDescriptions = false;  // while a fill's boundary is recorded
    int m_onlyView = 0;                   // a fill's view (1 or 2), or 0 for both
    int m_markerAtStart = 0;
    int m_objectsDrawn = 0;
    std::string m_currentName;            // the variable an object is described under
    int m_currentIndex = 0;               // the object's position in its value (from 0)
    int m_currentCount = 1;               // the number of elements of that value
    std::unique_ptr<TDescriptionTable> m_descriptions;  // the labels queued by this pass
    std::vector<TDrawnLabel> m_labels;
};

}  // namespace qv
