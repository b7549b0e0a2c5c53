// Moving objects: "posun" (translation), "otoc" (rotation about the z-axis), "soums"
// (central symmetry) and "soumo" (axial symmetry). Each result is a copy of its argument
// (styles and description included) whose geometry is then changed.
#include "Transformations.h"

#include <cmath>
#include <optional>

#include "CallPattern.h"
#include "LineTests.h"
#include "core/Numeric.h"
#include "geometry/Conic.h"
#include "geometry/Intersect.h"
#include "geometry/Plane.h"
#include "script/MessageIds.h"

namespace qv {
namespace {

// A copy of [object] in the result, as the T it is.
template <class T>
T& CopyOf(TCallPattern& call, const TQVObject* object) {
    return static_cast<T&>(*object->CloneInto(call.Result()));
}

// --- posun -----------------------------------------------------------------------------

void MovePlane(TPlaneCoef& plane, TVec3 v) { plane.d -= Dot(PlaneNormal(plane), v); }

// A conic moves in its own coordinates (x, y) or (x, z), and its plane with it.
void MoveConic(TQVConicSection& conic, TVec3 v) {
    const Real second = IsFrontal(conic.plane) ? v.z : v.y;
    conic.coef = ConicTranslate(conic.coef, -v.x, -second);
    MovePlane(conic.plane, v);
}

// posun(X, v): every geometric kind moves; the values without a place are copied as they
// are.
void Translate(TCallPattern& call, const TCombination& values) {
    const TVec3 v = values.Vector(1);
    TQVObject* copy = values[0]->CloneInto(call.Result());
    if (auto* point = ObjectCast<TPoint>(copy)) {
        point->position = VecAdd(point->position, v);
    } else if (auto* line = ObjectCast<TLine>(copy)) {
        line->p1 = VecAdd(line->p1, v);
        line->p2 = VecAdd(line->p2, v);
    } else if (auto* plane = ObjectCast<TPlane>(copy)) {
        MovePlane(plane->coef, v);
    } else if (auto* circle = ObjectCast<TCircle>(copy)) {
        circle->centre = VecAdd(circle->centre, v);
        MovePlane(circle->plane, v);
    } else if (auto* ellipse = ObjectCast<TEllipse>(copy)) {
        ellipse->f1 = VecAdd(ellipse->f1, v);
        ellipse->f2 = VecAdd(ellipse->f2, v);
        MovePlane(ellipse->plane, v);
    } else if (auto* conic = ObjectCast<TQVConicSection>(copy)) {
        MoveConic(*conic, v);
    } else if (auto* polyline = ObjectCast<TPolyline>(copy)) {
        for (TVec3& vertex : polyline->vertices) vertex = VecAdd(vertex, v);
    } else if (auto* image = ObjectCast<TQVImage>(copy)) {
        image->a = VecAdd(image->a, v);
        image->b = VecAdd(image->b, v);
    } else if (auto* caption = ObjectCast<TQVLabel>(copy)) {
        caption->position = VecAdd(caption->position, v);
    }
}

// --- otoc ------------------------------------------------------------------------------

TVec3 TurnAboutZ(TVec3 x, Real cosine, Real sine) {
    return {x.x * cosine - x.y * sine, x.x * sine + x.y * cosine, x.z};
}

// otoc(X, α): points and lines turn by +α about the z-axis; so does a conic of a
// horizontal plane, whose curve ConicRotate turns by minus its angle. A conic of any other
// plane would leave its plane and gives nothing, as other kinds do.
void Rotate(TCallPattern& call, const TCombination& values) {
    const Real alpha = values.Number(1);
    const Real cosine = cosl(alpha), sine = sinl(alpha);
    if (ObjectCast<TPoint>(values[0])) {
        auto& point = CopyOf<TPoint>(call, values[0]);
        point.position = TurnAboutZ(point.position, cosine, sine);
    } else if (ObjectCast<TLine>(values[0])) {
        auto& line = CopyOf<TLine>(call, values[0]);
        line.p1 = TurnAboutZ(line.p1, cosine, sine);
        line.p2 = TurnAboutZ(line.p2, cosine, sine);
    } else if (const auto* conic = ObjectCast<TQVConicSection>(values[0]); conic && IsHorizontal(conic->plane)) {
        auto& copy = CopyOf<TQVConicSection>(call, values[0]);
        copy.coef = ConicRotate(copy.coef, -alpha);
    }
}

// --- soums, soumo ----------------------------------------------------------------------

// Points and lines (each of its points) mapped by [image]; an image that does not exist
// leaves the object without a copy.
template <class Image>
void MapPointsOf(TCallPattern& call, const TQVObject* object, Image image) {
    if (const auto* point = ObjectCast<TPoint>(object)) {
        const std::optional<TVec3> x = image(point->position);
        if (x) CopyOf<TPoint>(call, object).position = *x;
    } else if (const auto* line = ObjectCast<TLine>(object)) {
        const std::optional<TVec3> x1 = image(line->p1), x2 = image(line->p2);
        if (!x1 || !x2) return;
        auto& copy = CopyOf<TLine>(call, object);
        copy.p1 = *x1;
        copy.p2 = *x2;
    }
}

// soums(X, S): X becomes S + (S - X).
void MirrorThroughPoint(TCallPattern& call, const TCombination& values) {
    const TVec3 s = values.Point(1);
    MapPointsOf(call, values[0], [&](TVec3 x) -> std::optional<TVec3> { return VecAdd(s, VecSub(s, x)); });
}

// soumo(X, o): X goes to the other side of its foot F on o; a point of o stays. A foot
// that cannot be found (an axis too short to carry a plane across it) gives no point.
void MirrorAcrossLine(TCallPattern& call, const TCombination& values) {
    const TLine& axis = values.Line(1);
    const TVec3 u = Direction(axis);
    MapPointsOf(call, values[0], [&](TVec3 x) -> std::optional<TVec3> {
        if (PointOnLine(x, axis.p1, axis.p2)) return x;
        const TPointPair foot = IntersectLinePlane(axis.p1, axis.p2, PlaneThroughPoint(u, x));
        if (!foot.found || !(foot.x1 == foot.x2)) return std::nullopt;
        return VecAdd(foot.x1, VecSub(foot.x1, x));
    });
}

using namespace Accepts;

const TForm TranslateForms[] = {
    {{Any, Vector}, Translate},
};

const TForm RotateForms[] = {
    {{Any, Number}, Rotate},
};

const TForm PointMirrorForms[] = {
    {{Any, Point}, MirrorThroughPoint},
};

const TForm LineMirrorForms[] = {
    {{Any, Line}, MirrorAcrossLine},
};

}  // namespace

TQVSRef BuiltinPosun(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, TranslateForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinOtoc(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, RotateForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinSoums(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, PointMirrorForms, TMsg::BuiltinFailed);
}

TQVSRef BuiltinSoumo(TRuntime& runtime, const TBuiltinCall& call) {
    return RunForms(runtime, call, LineMirrorForms, TMsg::BuiltinFailed);
}

}  // namespace qv
