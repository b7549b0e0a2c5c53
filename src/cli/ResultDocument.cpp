// The result document of `qvc run --json`: errors, steps, variables and the sheet.
#include "ResultDocument.h"

#include "JsonWriter.h"
#include "render/MongeDrawer.h"
#include "script/Object.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv::cli {
namespace {

// Writes the plane coefficients as a four-number array in the order a, b, c, d. The Circle,
// Ellipse and Conic cases nest this array under "plane", while the Plane kind writes the same
// coefficients as separate keys.
void WritePlane(TJsonWriter& out, const TPlaneCoef& p) {
    out.BeginArray();
    out.Number(p.a);
    out.Number(p.b);
    out.Number(p.c);
    out.Number(p.d);
    out.EndArray();
}

// A point or direction goes out through Triple as three numbers in the order x, y, z. Vector and
// Point values instead write x, y and z as named keys in WriteFields.
void WriteVec(TJsonWriter& out, const TVec3& v) { out.Triple(v.x, v.y, v.z); }

// Writes every field of one draw style as a JSON object. Enum fields are cast to their integer
// values and the two booleans become 0 or 1, so a reader gets the raw numbers of penStyle,
// pointType, region and descriptionMode.
void WriteStyle(TJsonWriter& out, const TDrawStyle& style) {
    out.BeginObject();
    out.Key("colour");
    out.Integer(style.colour);
    out.Key("penStyle");
    out.Integer(static_cast<int>(style.penStyle));
    out.Key("width");
    out.Integer(style.width);
    out.Key("pointSize");
    out.Number(style.pointSize);
    out.Key("pointType");
    out.Integer(static_cast<int>(style.pointType));
    out.Key("hidden");
    out.Integer(style.hidden ? 1 : 0);
    out.Key("region");
    out.Integer(static_cast<int>(style.region));
    out.Key("clipInside");
    out.Integer(style.clipInside ? 1 : 0);
    out.Key("clipEdges");
    out.BeginArray();
    // Each clip edge becomes a nested pair of triples, [[ax,ay,az],[bx,by,bz]], inside the
    // clipEdges array.
    for (const TClipEdge& edge : style.clipEdges) {
        out.BeginArray();
        WriteVec(out, edge.a);
        WriteVec(out, edge.b);
        out.EndArray();
    }
    out.EndArray();
    out.Key("descriptionMode");
    out.Integer(static_cast<int>(style.descriptionMode));
    out.Key("descriptionText");
    out.String(style.descriptionText);
    out.EndObject();
}

// The two views of a drawable with the styles each is drawn with (defaults resolved).
void WriteViews(TJsonWriter& out, const TRuntime& runtime, const TDrawObject& object) {
    out.Key("views");
    out.BeginArray();
    // Views are numbered 1 and 2 here, and Slot is called with exactly those two numbers.
    for (int view = 1; view <= 2; ++view) {
        const TStyleSlot& slot = object.Slot(view);
        out.BeginObject();
        out.Key("flag");
        out.Integer(slot.flag ? 1 : 0);
        out.Key("mode");
        out.Integer(static_cast<int>(slot.mode));
        out.Key("styleCount");
        out.Integer(slot.styleCount);
        out.Key("styles");
        out.BeginArray();
        // Style indices run from 1 to styleCount and are resolved through GetStyle against
        // runtime.defaultStyles. An index for which GetStyle returns null is skipped, so the
        // styles array can be shorter than the styleCount written just above.
        for (int index = 1; index <= slot.styleCount; ++index)
            if (const TDrawStyle* style = GetStyle(runtime.defaultStyles, object, view, index))
                WriteStyle(out, *style);
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
}

// Declared ahead because the Group case of WriteFields calls WriteValue for each of its items.
void WriteValue(TJsonWriter& out, const TRuntime& runtime, const TQVObject& object);

// Adds only the kind-specific keys to the object WriteValue has already opened; it writes no
// braces of its own. Nothing and Style therefore add no keys. Each case casts the object to the
// concrete type its kind selects.
void WriteFields(TJsonWriter& out, const TRuntime& runtime, const TQVObject& object) {
    switch (object.Kind()) {
    case TObjectKind::Nothing:
    case TObjectKind::Style:
        break;
    case TObjectKind::Number:
        out.Key("value");
        out.Number(static_cast<const TQVNumber&>(object).value);
        break;
    case TObjectKind::Text:
        out.Key("text");
        out.String(static_cast<const TQVText&>(object).text);
        break;
    case TObjectKind::Vector:
    // Vector and Point share one branch. Both write x, y and z as separate keys, taken from
    // components for a Vector and from position for a Point.
    case TObjectKind::Point: {
        const TVec3& v = object.Kind() == TObjectKind::Vector
                             ? static_cast<const TQVVector&>(object).components
                             : static_cast<const TPoint&>(object).position;
        out.Key("x");
        out.Number(v.x);
        out.Key("y");
        out.Number(v.y);
        out.Key("z");
        out.Number(v.z);
        break;
    }
    case TObjectKind::Line: {
        const auto& line = static_cast<const TLine&>(object);
        out.Key("p1");
        WriteVec(out, line.p1);
        out.Key("p2");
        WriteVec(out, line.p2);
        out.Key("type");
        out.Integer(static_cast<int>(line.lineKind));
        break;
    }
    case TObjectKind::Plane: {
        const TPlaneCoef& p = static_cast<const TPlane&>(object).coef;
        out.Key("a");
        out.Number(p.a);
        out.Key("b");
        out.Number(p.b);
        out.Key("c");
        out.Number(p.c);
        out.Key("d");
        out.Number(p.d);
        break;
    }
    case TObjectKind::Circle: {
        const auto& circle = static_cast<const TCircle&>(object);
        out.Key("plane");
        WritePlane(out, circle.plane);
        out.Key("centre");
        WriteVec(out, circle.centre);
        out.Key("r");
        out.Number(circle.radius);
        break;
    }
    case TObjectKind::Ellipse: {
        const auto& ellipse = static_cast<const TEllipse&>(object);
        out.Key("plane");
        WritePlane(out, ellipse.plane);
        out.Key("f1");
        WriteVec(out, ellipse.f1);
        out.Key("f2");
        WriteVec(out, ellipse.f2);
        out.Key("a");
        out.Number(ellipse.a);
        break;
    }
    case TObjectKind::Conic: {
        const auto& conic = static_cast<const TQVConicSection&>(object);
        const TConicCoef& q = conic.coef;
        out.Key("coef");
        out.BeginArray();
        // The six conic coefficients go out as one array in the fixed order a11, a12, a13, a22,
        // a23, a33.
        for (Real c : {q.a11, q.a12, q.a13, q.a22, q.a23, q.a33}) out.Number(c);
        out.EndArray();
        out.Key("plane");
        WritePlane(out, conic.plane);
        break;
    }
    case TObjectKind::Polyline:
        out.Key("vertices");
        out.BeginArray();
        for (const TVec3& v : static_cast<const TPolyline&>(object).vertices) WriteVec(out, v);
        out.EndArray();
        break;
    case TObjectKind::Group: {
        out.Key("items");
        out.BeginArray();
        // A group whose Items returns null still writes an empty items array. Each item is written
        // as a complete value through WriteValue, with its own kind, step, line and any views, so
        // nested groups recurse.
        if (const TQVS* items = static_cast<const TQVQVS&>(object).Items())
            for (const TQVObject* item : *items) WriteValue(out, runtime, *item);
        out.EndArray();
        break;
    }
    case TObjectKind::Fill: {
        const auto& fill = static_cast<const TFillArea&>(object);
        out.Key("seed");
        WriteVec(out, fill.seed);
        out.Key("view");
        out.Integer(fill.view);
        out.Key("colour");
        out.Integer(fill.colour);
        out.Key("pattern");
        out.Integer(fill.number);
        out.Key("solid");
        // solid is a JSON boolean, true whenever flag is nonzero. The label and image floating
        // keys, by contrast, pass their flag through as an integer.
        out.Bool(fill.flag != 0);
        out.Key("boundary");
        // Only the number of boundary items is written, or 0 when Boundary returns null; the items
        // themselves are not.
        out.Integer(fill.Boundary() ? fill.Boundary()->Count() : 0);
        break;
    }
    case TObjectKind::Label: {
        const auto& label = static_cast<const TQVLabel&>(object);
        out.Key("text");
        out.String(label.text);
        out.Key("position");
        WriteVec(out, label.position);
        out.Key("font");
        out.String(label.fontName);
        out.Key("size");
        out.Number(label.size);
        out.Key("floating");
        out.Integer(label.flag);
        break;
    }
    case TObjectKind::Image: {
        const auto& image = static_cast<const TQVImage&>(object);
        out.Key("a");
        WriteVec(out, image.a);
        out.Key("b");
        WriteVec(out, image.b);
        out.Key("floating");
        out.Integer(image.flag);
        out.Key("loaded");
        // loaded only tells whether a picture pointer is set; no picture data goes into the
        // document.
        out.Bool(image.picture != nullptr);
        break;
    }
    }
}

void WriteValue(TJsonWriter& out, const TRuntime& runtime, const TQVObject& object) {
    out.BeginObject();
    out.Key("kind");
    out.String(KindName(&object));
    out.Key("step");
    out.Integer(object.step);
    out.Key("line");
    out.Integer(object.line);
    WriteFields(out, runtime, object);
    // Only objects for which AsDrawable returns non-null get a views key; all others end right
    // after their fields.
    if (const TDrawObject* drawable = object.AsDrawable())
        WriteViews(out, runtime, *drawable);
    out.EndObject();
}

void WriteErrors(TJsonWriter& out, const TRuntime& runtime) {
    out.Key("errors");
    out.BeginArray();
    // Errors are written in ErrorList order, each with its line, its text and whether it was
    // fatal.
    for (const TErrorLine& error : runtime.ErrorList()) {
        out.BeginObject();
        out.Key("line");
        out.Integer(error.line);
        out.Key("text");
        out.String(error.text);
        out.Key("fatal");
        out.Bool(error.fatal);
        out.EndObject();
    }
    out.EndArray();
}

void WriteVariables(TJsonWriter& out, const TRuntime& runtime) {
    out.Key("variables");
    out.BeginArray();
    // One object per list that Named yields, in that order. Each carries the list name, the
    // OwnerFunction string and every value of the list.
    for (const TQVS* list : runtime.Lists().Named()) {
        out.BeginObject();
        out.Key("name");
        out.String(list->Name());
        out.Key("function");
        out.String(list->OwnerFunction());
        out.Key("values");
        out.BeginArray();
        for (const TQVObject* object : *list) WriteValue(out, runtime, *object);
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
}

// The sheet as the drawer reads it.
void WriteDrawing(TJsonWriter& out, const TRuntime& runtime) {
    const TSheetState& sheet = runtime.sheet;
    out.Key("drawing");
    out.BeginObject();
    out.Key("viewMode");
    out.Integer(sheet.viewMode);
    out.Key("signs");
    out.BeginArray();
    // Each entry of sheet.signs becomes a two-integer array [h, v].
    for (const TViewSigns& signs : sheet.signs) {
        out.BeginArray();
        out.Integer(signs.h);
        out.Integer(signs.v);
        out.EndArray();
    }
    out.EndArray();
    out.Key("axisScale");
    out.Triple(sheet.axisScale[0], sheet.axisScale[1], sheet.axisScale[2]);
    out.Key("paper");
    out.BeginArray();
    out.Number(sheet.paperW);
    out.Number(sheet.paperH);
    out.EndArray();
    out.Key("borders");
    out.BeginArray();
    // Borders are written in the fixed order top, bottom, left, right.
    for (Real border : {sheet.borderTop, sheet.borderBottom, sheet.borderLeft, sheet.borderRight})
        out.Number(border);
    out.EndArray();
    out.Key("innerMargin");
    out.Number(sheet.innerMargin);
    out.Key("titles");
    out.BeginArray();
    for (const std::string& title : sheet.titles) out.String(title);
    out.EndArray();
    out.Key("originShift");
    out.BeginArray();
    // originShift holds the two entries of originShiftCm in index order.
    out.Number(sheet.originShiftCm[0]);
    out.Number(sheet.originShiftCm[1]);
    out.EndArray();
    out.EndObject();
}

// The labels of the last pass: markup and the pixel box each was placed in.
void WriteLabels(TJsonWriter& out, const std::vector<TDrawnLabel>& labels) {
    out.Key("labels");
    out.BeginArray();
    // Each drawn label is written with its text and integer x, y, width and height.
    for (const TDrawnLabel& label : labels) {
        out.BeginObject();
        out.Key("text");
        out.String(label.text);
        out.Key("x");
        out.Integer(label.x);
        out.Key("y");
        out.Integer(label.y);
        out.Key("width");
        out.Integer(label.width);
        out.Key("height");
        out.Integer(label.height);
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace

// Builds the document in a fixed key order: errors, steps, shownSteps, variables, drawing, then
// labels. A null labels pointer leaves out the labels key entirely rather than writing an empty
// array.
std::string ResultDocument(const TRuntime& runtime, const std::vector<TDrawnLabel>* labels) {
    TJsonWriter out;
    out.BeginObject();
    WriteErrors(out, runtime);
    out.Key("steps");
    out.BeginArray();
    // Each entry of run.stepList is written as one integer, in list order.
    for (int line : runtime.run.stepList) out.Integer(line);
    out.EndArray();
    out.Key("shownSteps");
    out.Integer(runtime.run.shownSteps);
    WriteVariables(out, runtime);
    WriteDrawing(out, runtime);
    if (labels) WriteLabels(out, *labels);
    out.EndObject();
    // The appended line break ends the document, as the header promises.
    return out.Text() + "\n";
}

}  // namespace qv::cli
