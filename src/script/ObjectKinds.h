// The concrete object classes: numbers, texts, vectors, groups, fills, styles and the
// drawable geometric objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Real.h"
#include "geometry/Conic.h"
#include "geometry/Plane.h"
#include "script/Object.h"
#include "script/Picture.h"

namespace qv {

// Each class below is made with (runtime, optional list) like TQVObject, with the field
// defaults shown; CloneInto and AssignFrom copy the fields listed in each class.

// "cislo": one real.
class TQVNumber final : public TQVObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Number;
    explicit TQVNumber(TRuntime& runtime, TQVS* list = nullptr) : TQVObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    Real value = 0;
};

// "text": a UTF-8 string.
class TQVText final : public TQVObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Text;
    explicit TQVText(TRuntime& runtime, TQVS* list = nullptr) : TQVObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    std::string text;
};

// "vektor": three components.
class TQVVector final : public TQVObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Vector;
    explicit TQVVector(TRuntime& runtime, TQVS* list = nullptr) : TQVObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    TVec3 components;
};

// "skupina": a group that owns a temporary list of items. A copy holds copies of the items;
// ":=" leaves a group as it is.
class TQVQVS final : public TQVObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Group;
    explicit TQVQVS(TRuntime& runtime, TQVS* list = nullptr) : TQVObject(runtime, list, StaticKind) {}
    ~TQVQVS() override;
    TQVObject* CloneInto(TQVS& list) const override;

    // The items, or null.
    TQVS* Items() const { return m_items; }
    // Replaces the items with [items] (see AdoptList); the old ones are released.
    void SetItems(TQVSRef items);

private:
    TQVS* m_items = nullptr;
};

// "vypln": a fill of the area around a seed point, bounded by the objects of its boundary.
class TFillArea final : public TQVObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Fill;
    explicit TFillArea(TRuntime& runtime, TQVS* list = nullptr) : TQVObject(runtime, list, StaticKind) {}
    ~TFillArea() override;
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    // The temporary list sharing the bounding objects, or null.
    TQVS* Boundary() const { return m_boundary; }
    // Replaces the boundary with [boundary] (see AdoptList); the old one is released.
    void SetBoundary(TQVSRef boundary);

    std::int32_t view = 0;      // the view in which to fill
    TVec3 seed;
    std::int32_t number = 0;    // pattern number
    TColourValue colour = 0;
    std::uint8_t flag = 0;      // 1 "vypln" (solid-thin boundary), 0 "vypln2"

private:
    TQVS* m_boundary = nullptr;
};

// "styl": a carrier of the two style slots, nothing else.
class TStyle final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Style;
    explicit TStyle(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
};

// "bod": a point.
class TPoint final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Point;
    explicit TPoint(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    // True when x and y lie inside the paper less its inner margin and borders (edges
    // included): -W/2 + D + L <= x <= W/2 - D - R, -H/2 + D + T <= y <= H/2 - D - B.
    bool IsOnPaper() const override;
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    TVec3 position;
};

// The extent of a line: the segment p1-p2, the half-line from p1 through p2, or all of it.
enum class TLineKind : std::uint8_t { Segment = 0, HalfLine = 1, Full = 2 };

// "primka": a line through p1 and p2.
class TLine final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Line;
    explicit TLine(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    TVec3 p1, p2;
    TLineKind lineKind = TLineKind::Full;
};

// "rovina": the plane a*x + b*y + c*z + d = 0.
class TPlane final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Plane;
    explicit TPlane(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    TPlaneCoef coef;
};

// "lomenice": a polyline through its vertices in order.
class TPolyline final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Polyline;
    explicit TPolyline(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    // The number of vertices (the count the object file stores).
    int VertexCount() const { return static_cast<int>(vertices.size()); }

    std::vector<TVec3> vertices;
};

// "kruznice": a circle in a general plane.
class TCircle final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Circle;
    explicit TCircle(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    TPlaneCoef plane;
    TVec3 centre;
    Real radius = 0;
};

// "elipsa": an ellipse in a general plane, given by its foci and semi-major axis.
class TEllipse final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Ellipse;
    explicit TEllipse(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    TPlaneCoef plane;
    TVec3 f1, f2;
    Real a = 0;
};

// "kuzelosecka": a conic given by its quadratic form in the two coordinates of its plane.
class TQVConicSection final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Conic;
    explicit TQVConicSection(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    TConicCoef coef;
    TPlaneCoef plane;
};

// "obraz": a picture stretched between the corners a and b. A copy shares the immutable
// picture and starts with the style slots of a new object.
class TQVImage final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Image;
    explicit TQVImage(TRuntime& runtime, TQVS* list = nullptr) : TDrawObject(runtime, list, StaticKind) {}
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    std::shared_ptr<const TPicture> picture;  // null: none
    TVec3 a, b;
    std::int32_t flag = 0;
};

// "napis": a caption at a position, in the description fonts of the settings when made. A
// copy starts with the style slots of a new object.
class TQVLabel final : public TDrawObject {
public:
    static constexpr TObjectKind StaticKind = TObjectKind::Label;
    explicit TQVLabel(TRuntime& runtime, TQVS* list = nullptr);
    TQVObject* CloneInto(TQVS& list) const override;
    void AssignFrom(const TQVObject& other) override;

    std::string text;
    std::string fontName;
    std::string greekFontName;
    Real size = 0;
    Real greekSize = 0;
    TVec3 position;
    std::uint8_t flag = 0;
};

}  // namespace qv
