// Pictures of "obraz" read from enhanced and Windows metafiles: the drawing records kept as
// simple shapes and played back into any rectangle.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointF>
#include <QRectF>

#include "script/Picture.h"
#include "script/Styles.h"

class QPainter;

namespace qv {

// One drawing record of a metafile, in the metafile's logical coordinates.
struct TMetaShape {
    enum class TKind { Polyline, Polygon, Ellipse, Text };
    TKind kind = TKind::Polyline;
    std::vector<QPointF> points;           // polylines and polygons; an ellipse's two box corners;
                                           // a text's top-left corner
    std::optional<TColourValue> pen;       // no pen: no outline
    double penWidth = 1;                   // logical units; 0 is one device pixel
    std::optional<TColourValue> brush;     // no brush: not filled
    std::string text;                      // UTF-8
    std::string fontFamily;
    double fontHeight = 12;                // the character cell, logical units
};

// A parsed metafile: its shapes and the logical rectangle they are drawn in.
class TMetafilePicture final : public TPicture {
public:
    TMetafilePicture(QRectF frame, std::vector<TMetaShape> shapes) : m_frame(frame), m_shapes(std::move(shapes)) {}
    int Width() const override { return static_cast<int>(m_frame.width()); }
    int Height() const override { return static_cast<int>(m_frame.height()); }
    const QRectF& Frame() const { return m_frame; }
    const std::vector<TMetaShape>& Shapes() const { return m_shapes; }

private:
    QRectF m_frame;
    std::vector<TMetaShape> m_shapes;
};

// Where the shapes of a metafile picture are played to, in the target's pixels.
class TShapeTarget {
public:
    virtual ~TShapeTarget() = default;
    virtual void ShapePolyline(const std::vector<QPointF>& points, TColourValue pen, double width) = 0;
    virtual void ShapePolygon(const std::vector<QPointF>& points, std::optional<TColourValue> pen, double width,
                              std::optional<TColourValue> brush) = 0;
    virtual void ShapeEllipse(const QRectF& box, std::optional<TColourValue> pen, double width,
                              std::optional<TColourValue> brush) = 0;
    virtual void ShapeText(const QPointF& topLeft, const std::string& text, const std::string& family,
                           double cellHeight, TColourValue colour) = 0;
};

// Plays [picture] onto [target], its frame stretched onto the pixel box [left] … [right]
// by [top] … [bottom].
void PlayMetafile(const TMetafilePicture& picture, TShapeTarget& target, int left, int top, int right, int bottom);

// Plays [picture] with [painter], stretched onto the same box.
void PaintMetafile(const TMetafilePicture& picture, QPainter& painter, int left, int top, int right, int bottom);

// The picture in the [size] bytes at [data] when they hold an enhanced metafile or a
// Windows metafile (with or without its placeable header); null otherwise. Records the
// reader does not draw are skipped; damaged data ends the reading where it starts.
std::shared_ptr<const TMetafilePicture> ParseMetafile(const unsigned char* data, std::size_t size);

}  // namespace qv
