// Polylines, chains of segments and outlines by nearest neighbours: "lomenice",
// "nuhelnik" and "ncara", "body", "bodys", "bodyn" and "bodysn". Each collects every point
// value of every argument, in order, and ignores the other values.
#include "Constructors.h"

#include <optional>
#include <vector>

#include "CallPattern.h"
#include "geometry/Vector.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"
#include "script/Styles.h"

namespace qv {
namespace {

// Every point of every argument; reports the shortage when there are fewer than three, and
// then gives none. Empty (nullopt) when an argument failed: the call gives no value.
std::optional<std::vector<TVec3>> CollectPoints(TCallPattern& call) {
    if (!call.ReadAllArguments()) return std::nullopt;
    std::vector<TVec3> points = call.PointsFrom(0);
    if (points.size() < 3) {
        call.Report(TMsg::TooFewPoints);
        points.clear();
    }
    return points;
}

// A segment of a chain: not described, and its ends drawn without point symbols.
void MakeChainSegment(TCallPattern& call, TVec3 from, TVec3 to) {
    TLine& segment = call.MakeLine(from, to, TLineKind::Segment);
    const TDefaultStyles& defaults = call.Runtime().defaultStyles;
    for (int view : {1, 2}) {
        TDrawStyle style = *GetStyle(defaults, segment, view, 1);
        style.pointSize = 0;
        style.pointType = TPointType::Cross;
        SetStyle(segment, view, 1, style);
    }
}

// A segment of an outline measured in view [measured]: drawn there with the default
// style, hidden in the other view, described in neither.
void MakeOutlineSegment(TCallPattern& call, TVec3 from, TVec3 to, int measured) {
    TLine& segment = call.MakeLine(from, to, TLineKind::Segment);
    TStyleSlot& shown = segment.Slot(measured);
    shown.flag = false;
    shown.mode = TStyleMode::Default;
    TStyleSlot& hidden = segment.Slot(measured == 1 ? 2 : 1);
    hidden.flag = false;
    hidden.mode = TStyleMode::Hidden;
    hidden.styleCount = 0;
}

}  // namespace

TQVSRef BuiltinLomenice(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    std::optional<std::vector<TVec3>> points = CollectPoints(pattern);
    if (!points) return {};
    if (!points->empty()) pattern.Make<TPolyline>().vertices = std::move(*points);
    return pattern.Finish(TMsg::BuiltinFailed);
}

TQVSRef BuiltinNuhelnik(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    const std::optional<std::vector<TVec3>> collected = CollectPoints(pattern);
    if (!collected) return {};
    const std::vector<TVec3>& points = *collected;
    if (!points.empty()) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) MakeChainSegment(pattern, points[i], points[i + 1]);
        // Variant 0, "nuhelnik", closes the chain; "ncara" leaves it open.
        if (pattern.Variant() == 0) MakeChainSegment(pattern, points.back(), points.front());
    }
    return pattern.Finish(TMsg::BuiltinFailed);
}

// The outline starts at the first point and always goes on to the nearest point not yet
// visited (the earliest of equally near ones); a closed outline returns to its start.
// Distances are measured in the projection: the plan drops z, the elevation drops y, and
// the segments lie in that plane of projection.
TQVSRef BuiltinBody(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    std::optional<std::vector<TVec3>> collected = CollectPoints(pattern);
    if (!collected) return {};
    std::vector<TVec3>& rest = *collected;
    const int variant = pattern.Variant();
    const bool inPlan = variant == 0 || variant == 1;
    const bool closed = variant == 0 || variant == 2;
    const int measured = inPlan ? 1 : 2;
    for (TVec3& p : rest) (inPlan ? p.z : p.y) = 0;

    const std::size_t keep = closed ? 0 : 1;
    std::size_t current = 0;
    TVec3 start;
    bool started = false;
    while (rest.size() > keep) {
        const TVec3 from = rest[current];
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(current));
        if (!started) {
            start = from;
            started = true;
        }
        std::size_t nearest = rest.size();
        Real best = 0;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const Real distance = VecLength(VecSub(rest[i], from));
            if (nearest == rest.size() || distance < best) {
                nearest = i;
                best = distance;
            }
        }
        const TVec3 to = nearest < rest.size() ? rest[nearest] : start;
        MakeOutlineSegment(pattern, from, to, measured);
        current = nearest;
    }
    return pattern.Finish(TMsg::BuiltinFailed);
}

}  // namespace qv
