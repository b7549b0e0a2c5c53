// The base objects of a new task: "x", "_O", "Pi", "Ny" and "Tau".
#include "render/BaseObjects.h"

#include "geometry/Plane.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// A plane of projection: present for constructions, never drawn or described.
void MakeProjectionPlane(TRuntime& runtime, const char* name, const TPlaneCoef& coef) {
    TPlane& plane = Make<TPlane>(MakeVariable(runtime, name));
    plane.coef = coef;
    TDrawStyle style = runtime.defaultStyles.plane;
    style.hidden = true;
    SetStyle(plane, 0, 1, style);
    plane.Slot(1).flag = plane.Slot(2).flag = false;
}

}  // namespace

void InitPlanes(TRuntime& runtime) {
    runtime.ResetDefaultStyles();

    // The ground line: thicker than other lines, always labelled (as x with index 12, since
    // both views put it on the same pixels), shown only in the Monge projection.
    TLine& axis = Make<TLine>(MakeVariable(runtime, "x"));
    axis.p1 = {-1, 0, 0};
    axis.p2 = {1, 0, 0};
    axis.lineKind = TLineKind::Full;
    TDrawStyle axisStyle = runtime.defaultStyles.line;
    axisStyle.width = 2;
    axisStyle.descriptionMode = TDescribeMode::Always;
    axisStyle.hidden = runtime.sheet.viewMode != 0;
    SetStyle(axis, 0, 1, axisStyle);
    axis.Slot(1).flag = axis.Slot(2).flag = false;

    TPoint& origin = Make<TPoint>(MakeVariable(runtime, "_O"));
    TDrawStyle originStyle = runtime.defaultStyles.point;
    originStyle.descriptionText.assign(1, '0');  // assign: g++ 12 misreads operator= "0" (-Wrestrict)
    SetStyle(origin, 0, 1, originStyle);

    MakeProjectionPlane(runtime, "Pi", HorizontalPlane);
    MakeProjectionPlane(runtime, "Ny", FrontalPlane);
    MakeProjectionPlane(runtime, "Tau", SidePlane);
}

}  // namespace qv
