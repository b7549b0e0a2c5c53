// Copying and assigning the concrete object classes; the caption defaults; points on paper.
#include "script/ObjectKinds.h"

#include <cassert>

#include "script/Runtime.h"

namespace qv {

namespace {

// A new T in [list], stamped now: a copy belongs to the step in which it is made.
template <class T>
T& NewCopy(TQVS& list) {
    // Make<T> places the new object in [list], and Stamp then gives it the current step. No
    // CloneInto or AssignFrom copies the source's step, so this stamp alone decides it.
    T& copy = Make<T>(list);
    copy.Stamp();
    return copy;
}

// [other] as the class of [self]; the callers compare kinds first.
template <class T>
const T& Same(const T& self, const TQVObject& other) {
    (void)self;
    // The assert holds only in debug builds, and in a release build the static_cast is unchecked.
    // Matching kinds is therefore a precondition of every AssignFrom; AssignValues in
    // Operators.cpp compares Kind() before each call.
    assert(other.Kind() == T::StaticKind);
    return static_cast<const T&>(other);
}

// A drawable copy in [list] that takes the style slots of [source].
template <class T>
T& NewStyledCopy(const T& source, TQVS& list) {
    T& copy = NewCopy<T>(list);
    // Styles are copied once the object sits in [list]. Every drawable clone except images and
    // captions carries the two view style slots of its source.
    CopyStyleSlots(source, copy);
    return copy;
}

}  // namespace

TQVObject* TQVNumber::CloneInto(TQVS& list) const {
    TQVNumber& copy = NewCopy<TQVNumber>(list);
    copy.value = value;
    return &copy;
}
void TQVNumber::AssignFrom(const TQVObject& other) { value = Same(*this, other).value; }

TQVObject* TQVText::CloneInto(TQVS& list) const {
    TQVText& copy = NewCopy<TQVText>(list);
    copy.text = text;
    return &copy;
}
void TQVText::AssignFrom(const TQVObject& other) { text = Same(*this, other).text; }

TQVObject* TQVVector::CloneInto(TQVS& list) const {
    TQVVector& copy = NewCopy<TQVVector>(list);
    copy.components = components;
    return &copy;
}
void TQVVector::AssignFrom(const TQVObject& other) { components = Same(*this, other).components; }

// The group owns its temporary item list and releases it together with itself.
TQVQVS::~TQVQVS() { ReleaseTemporary(m_items); }

void TQVQVS::SetItems(TQVSRef items) {
    // The new list is adopted before the old one is released. This order lets a caller pass a list
    // taken from the current one, as TFillArea::AssignFrom does with a share of its own boundary.
    TQVS* kept = AdoptList(std::move(items));
    ReleaseTemporary(m_items);
    m_items = kept;
}

TQVObject* TQVQVS::CloneInto(TQVS& list) const {
    TQVQVS& copy = NewCopy<TQVQVS>(list);
    // The copy gets a new list cloned from the items. A group whose items are null gives a copy
    // whose items stay null.
    if (m_items) copy.SetItems(m_items->Clone({}, true));
    return &copy;
}

TFillArea::~TFillArea() { ReleaseTemporary(m_boundary); }

void TFillArea::SetBoundary(TQVSRef boundary) {
    TQVS* kept = AdoptList(std::move(boundary));
    ReleaseTemporary(m_boundary);
    m_boundary = kept;
}

TQVObject* TFillArea::CloneInto(TQVS& list) const {
    TFillArea& copy = NewCopy<TFillArea>(list);
    // Copying through AssignFrom keeps the field list in one place. The new fill shares the
    // boundary objects of its source through Share rather than copying them.
    copy.AssignFrom(*this);
    return &copy;
}

void TFillArea::AssignFrom(const TQVObject& other) {
    const TFillArea& from = Same(*this, other);
    view = from.view;
    seed = from.seed;
    number = from.number;
    colour = from.colour;
    flag = from.flag;
    // Share first: [other] may be this very fill.
    SetBoundary(from.m_boundary ? from.m_boundary->Share({}, true) : nullptr);
}

// A style carries nothing but the two slots, so the styled copy is the whole clone.
TQVObject* TStyle::CloneInto(TQVS& list) const { return &NewStyledCopy(*this, list); }

// Only x and y are tested and z is ignored. Example: paperW 200, innerMargin 5, borderLeft 10 and
// borderRight 0 give -100 + 5 + 10 = -85 <= x <= 100 - 5 - 0 = 95. A NaN coordinate fails every
// comparison, so such a point is off paper.
bool TPoint::IsOnPaper() const {
    const TSheetState& s = Runtime().sheet;
    const Real halfW = s.paperW / 2, halfH = s.paperH / 2, d = s.innerMargin;
    return -halfW + d + s.borderLeft <= position.x && position.x <= halfW - d - s.borderRight &&
           -halfH + d + s.borderTop <= position.y && position.y <= halfH - d - s.borderBottom;
}

TQVObject* TPoint::CloneInto(TQVS& list) const {
    TPoint& copy = NewStyledCopy(*this, list);
    copy.position = position;
    return &copy;
}
void TPoint::AssignFrom(const TQVObject& other) { position = Same(*this, other).position; }

TQVObject* TLine::CloneInto(TQVS& list) const {
    TLine& copy = NewStyledCopy(*this, list);
    // AssignFrom fills p1, p2 and lineKind after NewStyledCopy has set the style slots.
    copy.AssignFrom(*this);
    return &copy;
}
void TLine::AssignFrom(const TQVObject& other) {
    const TLine& from = Same(*this, other);
    p1 = from.p1;
    p2 = from.p2;
    lineKind = from.lineKind;
}

TQVObject* TPlane::CloneInto(TQVS& list) const {
    TPlane& copy = NewStyledCopy(*this, list);
    copy.coef = coef;
    return &copy;
}
void TPlane::AssignFrom(const TQVObject& other) { coef = Same(*this, other).coef; }

TQVObject* TPolyline::CloneInto(TQVS& list) const {
    TPolyline& copy = NewStyledCopy(*this, list);
    copy.vertices = vertices;
    return &copy;
}
void TPolyline::AssignFrom(const TQVObject& other) { vertices = Same(*this, other).vertices; }

TQVObject* TCircle::CloneInto(TQVS& list) const {
    TCircle& copy = NewStyledCopy(*this, list);
    copy.AssignFrom(*this);
    return &copy;
}
void TCircle::AssignFrom(const TQVObject& other) {
    const TCircle& from = Same(*this, other);
    plane = from.plane;
    centre = from.centre;
    radius = from.radius;
}

TQVObject* TEllipse::CloneInto(TQVS& list) const {
    TEllipse& copy = NewStyledCopy(*this, list);
    copy.AssignFrom(*this);
    return &copy;
}
void TEllipse::AssignFrom(const TQVObject& other) {
    const TEllipse& from = Same(*this, other);
    plane = from.plane;
    f1 = from.f1;
    f2 = from.f2;
    a = from.a;
}

TQVObject* TQVConicSection::CloneInto(TQVS& list) const {
    TQVConicSection& copy = NewStyledCopy(*this, list);
    copy.AssignFrom(*this);
    return &copy;
}
void TQVConicSection::AssignFrom(const TQVObject& other) {
    const TQVConicSection& from = Same(*this, other);
    coef = from.coef;
    plane = from.plane;
}

// Pictures and captions keep the style slots of a new object when copied.
TQVObject* TQVImage::CloneInto(TQVS& list) const {
    TQVImage& copy = NewCopy<TQVImage>(list);
    copy.AssignFrom(*this);
    return &copy;
}
void TQVImage::AssignFrom(const TQVObject& other) {
    const TQVImage& from = Same(*this, other);
    picture = from.picture;  // immutable, so sharing it is as good as a copy
    a = from.a;
    b = from.b;
    flag = from.flag;
}

// The fonts and sizes are read from the settings once, at construction. AssignFrom overwrites them
// with the values of its source, so a copy keeps the source's fonts rather than the current
// settings.
TQVLabel::TQVLabel(TRuntime& runtime, TQVS* list) : TDrawObject(runtime, list, StaticKind) {
    const TDescriptionSettings& description = runtime.Settings().Description;
    fontName = description.FontName;
    greekFontName = description.FontGreekName;
    size = description.FontSize;
    greekSize = description.FontGreekSize;
}

TQVObject* TQVLabel::CloneInto(TQVS& list) const {
    TQVLabel& copy = NewCopy<TQVLabel>(list);
    copy.AssignFrom(*this);
    return &copy;
}
void TQVLabel::AssignFrom(const TQVObject& other) {
    const TQVLabel& from = Same(*this, other);
    text = from.text;
    fontName = from.fontName;
    greekFontName = from.greekFontName;
    size = from.size;
    greekSize = from.greekSize;
    position = from.position;
    flag = from.flag;
}

}  // namespace qv
