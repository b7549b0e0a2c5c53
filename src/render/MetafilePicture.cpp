// Metafile pictures: EMF and WMF records read through libUEMF's record checks and getters,
// kept as shapes and played back into any rectangle.
#include "render/MetafilePicture.h"

#include <iconv.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>
}

#include "render/CellFonts.h"
#include "render/RasterCanvas.h"
#include "render/SymbolFont.h"

namespace qv {
namespace {

// A picture keeps at most this many shapes and points: a metafile must not be able to
// exhaust the memory.
constexpr std::size_t MaxShapes = 1u << 20;
// This caps the points summed over all shapes of one picture, counted in TRecorder::Add.
constexpr std::size_t MaxPoints = 1u << 24;
// ParseMetafile rejects larger input before making its aligned copy.
constexpr std::size_t MaxMetafileBytes = 256u << 20;

constexpr uint32_t EmfSignature = 0x464D4520;   // " EMF"
// The first 32-bit word of a Windows metafile that starts with a placeable header. ParseMetafile
// and ParseWmf both test for it.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;

// Red goes in the low byte, then green, then blue. For example, R 0x12, G 0x34, B 0x56 gives
// 0x563412, the same layout as the stock colours below.
TColourValue ColourOf(const U_COLORREF& c) {
    return static_cast<TColourValue>(c.Red) | (static_cast<TColourValue>(c.Green) << 8) |
           (static_cast<TColourValue>(c.Blue) << 16);
}

// One entry of a file's object table. Kind None only holds a slot, and selecting it changes
// nothing.
struct TGdiObject {
    enum class TKind { None, Pen, Brush, Font } kind = TKind::None;
    std::optional<TColourValue> colour;   // pen or brush colour; none: the null pen or brush
    // The pen width in logical units, scaled to the viewport when a shape is made.
    double width = 0;
    std::string family;
    double height = 0;                    // font: negative is the em, positive the cell
    uint8_t charset = 0;                  // font: the code page of 8-bit texts
};

// The drawing state of a player: selected objects, text settings, position and mapping.
struct TDrawState {
    // A fresh state has a black pen of width 0, a white brush and a font whose em is 12 units. Map
    // mode 1 makes Map a plain translation.
    TGdiObject pen{TGdiObject::TKind::Pen, 0x000000, 0, {}, 0};
    TGdiObject brush{TGdiObject::TKind::Brush, 0xFFFFFF, 0, {}, 0};
    TGdiObject font{TGdiObject::TKind::Font, {}, 0, "", -12};
    TColourValue textColour = 0;
    uint32_t textAlign = 0;
    QPointF position;
    int mapMode = 1;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
};

// Turns records into shapes.
class TRecorder {
public:
    std::vector<TMetaShape> shapes;
    TDrawState state;
    // Saved states for SAVEDC/RESTOREDC, the newest at the back.
    std::vector<TDrawState> saved;
    // Set when a limit is reached. Both parse loops stop on it, keeping the shapes so far.
    bool full = false;

    // Maps the window onto the viewport. For example, window origin (100,0) with window extent
    // 1000 and viewport extent 500 maps x = 300 to (300-100)*500/1000 = 100. A zero window extent
    // falls back to translation rather than dividing by zero.
    QPointF Map(double x, double y) const {
        if (state.mapMode == 1 || state.windowExt.width() == 0 || state.windowExt.height() == 0)
            return {x - state.windowOrg.x() + state.viewportOrg.x(), y - state.windowOrg.y() + state.viewportOrg.y()};
        return {(x - state.windowOrg.x()) * state.viewportExt.width() / state.windowExt.width() + state.viewportOrg.x(),
                (y - state.windowOrg.y()) * state.viewportExt.height() / state.windowExt.height() + state.viewportOrg.y()};
    }
    // The absolute vertical factor, so that a flipped axis still gives positive pen widths and
    // font heights.
    double ScaleY() const {
        if (state.mapMode == 1 || state.windowExt.height() == 0) return 1;
        return std::fabs(state.viewportExt.height() / state.windowExt.height());
    }

    // A shape that would pass either cap is dropped and full is set.
    void Add(TMetaShape shape) {
        if (shapes.size() >= MaxShapes || m_points + shape.points.size() > MaxPoints) {
            full = true;
            return;
        }
        m_points += shape.points.size();
        shapes.push_back(std::move(shape));
    }

    // Only closed shapes take the brush. A shape with neither a pen nor a brush is dropped.
    void Lines(std::vector<QPointF> points, bool closed) {
        if (points.size() < 2) return;
        TMetaShape shape;
        shape.kind = closed ? TMetaShape::TKind::Polygon : TMetaShape::TKind::Polyline;
        shape.points = std::move(points);
        shape.pen = state.pen.colour;
        shape.penWidth = state.pen.width * ScaleY();
        if (closed) shape.brush = state.brush.colour;
        if (!shape.pen && !shape.brush) return;
        Add(std::move(shape));
    }

    void Box(QPointF a, QPointF b, bool ellipse) {
        if (ellipse) {
            TMetaShape shape;
            shape.kind = TMetaShape::TKind::Ellipse;
            shape.points = {a, b};
            shape.pen = state.pen.colour;
            shape.penWidth = state.pen.width * ScaleY();
            shape.brush = state.brush.colour;
            if (shape.pen || shape.brush) Add(std::move(shape));
            return;
        }
        // Rectangles become closed four-corner polygons, while ellipses keep just the two corners.
        Lines({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())}, true);
    }

    void Text(QPointF reference, const std::string& text) {
        if (text.empty()) return;
        // A positive height is the cell, and a negative one the em, taken as 1.15 times smaller
        // than the cell. For example, -12 at scale 1 gives a cell of 13.8. A zero or NaN height
        // fails the >= 1 test and falls back to 12 scaled units.
        const double height = state.font.height * ScaleY();
        double cell = height > 0 ? height : -height * 1.15;
        if (!(cell >= 1)) cell = 12 * ScaleY();
        cell = std::min(cell, 4096.0);
        // The reference point by the text alignment: left, centre or right; top, base line
        // or bottom. The width and ascent are estimated in a font of that cell.
        QFont font(QString::fromStdString(state.font.family));
        // A font at 80% of the cell is measured, and ratio stretches its ascent plus descent to
        // the cell.
        font.setPixelSize(std::max(1, static_cast<int>(cell * 0.8)));
        QFontMetricsF metrics(font);
        const double ratio = cell / std::max(1.0, metrics.ascent() + metrics.descent());
        const double width = metrics.horizontalAdvance(QString::fromStdString(text)) * ratio;
        QPointF topLeft = reference;
        // Horizontal bits 6 mean centre and 2 mean right; vertical 0x18 means base line and 8
        // means bottom; anything else means left and top. For example, centred text 40 wide at x =
        // 100 starts at 80.
        const uint32_t horizontal = state.textAlign & 6, vertical = state.textAlign & 0x18;
        if (horizontal == 6) topLeft.rx() -= width / 2;
        else if (horizontal == 2) topLeft.rx() -= width;
        if (vertical == 0x18) topLeft.ry() -= metrics.ascent() * ratio;
        else if (vertical == 8) topLeft.ry() -= cell;
        TMetaShape shape;
        shape.kind = TMetaShape::TKind::Text;
        shape.points = {topLeft};
        shape.text = text;
        shape.fontFamily = state.font.family;
        shape.fontHeight = cell;
        // The text colour travels in the shape's pen field.
        shape.pen = state.textColour;
        Add(std::move(shape));
    }

    void Save() {
        // Saves beyond 64 are dropped, so later restores pop older states.
        if (saved.size() < 64) saved.push_back(state);
    }
    // For example, -2 pops two states, while 0 or a positive value pops one. An empty stack leaves
    // the state as it is.
    void Restore(int relative) {
        // A negative count goes back that many saved states; anything else one.
        int count = relative < 0 ? -relative : 1;
        while (count-- > 0 && !saved.empty()) {
            state = saved.back();
            saved.pop_back();
        }
    }

private:
    std::size_t m_points = 0;
};

// Only the low byte picks the object: 0 to 4 are brushes from white to black, 5 the null brush, 6
// and 7 white and black pens, 8 the null pen, and any other index the default font.
TGdiObject StockObject(uint32_t index) {
    switch (index & 0xFF) {
        case 0: return {TGdiObject::TKind::Brush, 0xFFFFFF};
        case 1: return {TGdiObject::TKind::Brush, 0xC0C0C0};
        case 2: return {TGdiObject::TKind::Brush, 0x808080};
        case 3: return {TGdiObject::TKind::Brush, 0x404040};
        case 4: return {TGdiObject::TKind::Brush, 0x000000};
        case 5: return {TGdiObject::TKind::Brush, std::nullopt};
        case 6: return {TGdiObject::TKind::Pen, 0xFFFFFF};
        case 7: return {TGdiObject::TKind::Pen, 0x000000};
        case 8: return {TGdiObject::TKind::Pen, std::nullopt};
        default: return {TGdiObject::TKind::Font, std::nullopt, 0, "", -12};
    }
}

// Copies the object into the matching slot, so deleting it from the table later leaves the
// selection as it is.
void Select(TDrawState& state, const TGdiObject& object) {
    switch (object.kind) {
        case TGdiObject::TKind::Pen: state.pen = object; break;
        case TGdiObject::TKind::Brush: state.brush = object; break;
        case TGdiObject::TKind::Font: state.font = object; break;
        case TGdiObject::TKind::None: break;
    }
}

// An 8-bit text of a Windows metafile in the code page of its font's character set.
std::string AnsiToUtf8(const char* data, std::size_t count, uint8_t charset) {
    // A byte with no Greek letter stays as its Latin-1 character.
    if (charset == 2) {
        // The Symbol font: its letters stand for Greek ones.
        QString text;
        for (std::size_t i = 0; i < count; ++i) {
            const char16_t greek = GreekOfSymbol(data[i]);
            text += greek ? QChar(greek) : QChar::fromLatin1(data[i]);
        }
        return text.toStdString();
    }
    // Character sets not named here fall back to CP1252. If iconv cannot open, the bytes are read
    // as Latin-1.
    const char* codePage = charset == 238 ? "CP1250" : charset == 204 ? "CP1251" : charset == 161 ? "CP1253" : "CP1252";
    iconv_t convert = iconv_open("UTF-8", codePage);
    if (convert == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(data, static_cast<qsizetype>(count)).toStdString();
    std::string out;
    // Each byte is converted on its own, so a single bad byte becomes '?' and the rest still
    // convert.
    for (std::size_t i = 0; i < count; ++i) {
        char in = data[i];
        char buffer[8];
        char* inPtr = &in;
        char* outPtr = buffer;
        std::size_t inLeft = 1, outLeft = sizeof buffer;
        // A byte the code page leaves undefined becomes a question mark.
        if (iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) out += '?';
        else out.append(buffer, sizeof buffer - outLeft);
    }
    iconv_close(convert);
    return out;
}

// The units are copied into their own string first, so the read does not depend on the alignment
// of [data].
std::string Utf16ToUtf8(const char* data, std::size_t units) {
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), data, units * 2);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(units)).toStdString();
}

template <typename T>
T Read(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// ---- EMF ----

// The bytes of the fixed part of the EMF records the reader uses; 0 for the others.
std::size_t EmfFixedSize(uint32_t type) {
    // A type returning 0 is skipped unread by ParseEmf. For any other type, a shorter record ends
    // the parse.
    switch (type) {
        case U_EMR_EOF: return 8;
        case U_EMR_POLYLINE:
        case U_EMR_POLYGON:
        case U_EMR_POLYLINE16:
        case U_EMR_POLYGON16:
        case U_EMR_POLYLINETO:
        case U_EMR_POLYLINETO16: return 28;
        case U_EMR_MOVETOEX:
        case U_EMR_LINETO:
        case U_EMR_SETWINDOWORGEX:
        case U_EMR_SETVIEWPORTORGEX:
        case U_EMR_SETWINDOWEXTEX:
        case U_EMR_SETVIEWPORTEXTEX: return 16;
        case U_EMR_RECTANGLE:
        case U_EMR_ELLIPSE: return 24;
        case U_EMR_ROUNDRECT: return 32;
        case U_EMR_CREATEPEN: return sizeof(U_EMRCREATEPEN);
        case U_EMR_EXTCREATEPEN: return sizeof(U_EMREXTCREATEPEN);
        case U_EMR_CREATEBRUSHINDIRECT: return sizeof(U_EMRCREATEBRUSHINDIRECT);
        case U_EMR_EXTCREATEFONTINDIRECTW: return 12 + sizeof(U_LOGFONT);
        case U_EMR_SELECTOBJECT:
        case U_EMR_DELETEOBJECT:
        case U_EMR_SETTEXTCOLOR:
        case U_EMR_SETTEXTALIGN:
        case U_EMR_SETMAPMODE:
        case U_EMR_RESTOREDC: return 12;
        case U_EMR_SAVEDC: return 8;
        case U_EMR_EXTTEXTOUTW: return 36 + sizeof(U_EMRTEXT);
        default: return 0;
    }
}

std::shared_ptr<const TMetafilePicture> ParseEmf(const char* data, std::size_t size) {
    // The frame is the header's bounds at byte 8, whose right and bottom are inclusive. For
    // example, 0,0,99,49 gives a 100x50 frame.
    if (size < sizeof(U_EMRHEADER) - 16) return nullptr;
    const auto header = Read<U_EMR>(data);
    if (header.iType != U_EMR_HEADER || Read<uint32_t>(data + 40) != EmfSignature) return nullptr;
    const auto bounds = Read<U_RECTL>(data + 8);
    QRectF frame(QPointF(bounds.left, bounds.top), QPointF(bounds.right + 1.0, bounds.bottom + 1.0));
    if (!(frame.width() > 0) || !(frame.height() > 0)) return nullptr;

    TRecorder recorder;
    // Created objects are keyed by the handle index the file gives them.
    std::map<uint32_t, TGdiObject> objects;
    std::size_t offset = 0;
    // Records are walked by their nSize. A size under 8, not a multiple of 4, or past the data
    // ends the parse but keeps the shapes read so far.
    while (offset + 8 <= size && !recorder.full) {
        const char* record = data + offset;
        const auto emr = Read<U_EMR>(record);
        if (emr.nSize < 8 || emr.nSize % 4 != 0 || emr.nSize > size - offset) break;
        offset += emr.nSize;
        // Records this reader uses are checked by libUEMF (counts and offsets inside the
        // record) and must hold their fixed fields; the others are skipped unread.
        const std::size_t needed = EmfFixedSize(emr.iType);
        if (needed == 0) continue;
        if (emr.nSize < needed || !U_emf_record_safe(record)) break;
        // The point list of a record: a count, then points of the type of [kind] (8 or 4 bytes each).
        static_assert(sizeof(U_POINTL) == 8 && sizeof(U_POINT16) == 4);
        auto pointList = [&](auto kind, std::size_t countAt, std::size_t pointsAt) {
            using TRecordPoint = decltype(kind);
            // The count sits at byte 24, after the 8-byte type and size and the 16-byte bounds;
            // the points start at 28. A list that would pass the record's end comes back empty,
            // and Lines then ignores it.
            const auto count = Read<uint32_t>(record + countAt);
            std::vector<QPointF> points;
            if (pointsAt + static_cast<std::size_t>(count) * sizeof(TRecordPoint) > emr.nSize) return points;
            for (uint32_t i = 0; i < count; ++i) {
                const auto p = Read<TRecordPoint>(record + pointsAt + i * sizeof(TRecordPoint));
                points.push_back(recorder.Map(p.x, p.y));
            }
            return points;
        };
        auto points32 = [&](std::size_t countAt, std::size_t pointsAt) { return pointList(U_POINTL{}, countAt, pointsAt); };
        auto points16 = [&](std::size_t countAt, std::size_t pointsAt) { return pointList(U_POINT16{}, countAt, pointsAt); };
        TDrawState& state = recorder.state;
        switch (emr.iType) {
            // Setting offset to size ends the loop.
            case U_EMR_EOF: offset = size; break;
            case U_EMR_POLYLINE: recorder.Lines(points32(24, 28), false); break;
            case U_EMR_POLYGON: recorder.Lines(points32(24, 28), true); break;
            case U_EMR_POLYLINE16: recorder.Lines(points16(24, 28), false); break;
            case U_EMR_POLYGON16: recorder.Lines(points16(24, 28), true); break;
            case U_EMR_POLYLINETO:
            case U_EMR_POLYLINETO16: {
                auto points = emr.iType == U_EMR_POLYLINETO ? points32(24, 28) : points16(24, 28);
                if (points.empty()) break;
                // The current position starts the line, and the last point becomes the new
                // position.
                points.insert(points.begin(), state.position);
                state.position = points.back();
                recorder.Lines(std::move(points), false);
                break;
            }
            case U_EMR_MOVETOEX: {
                const auto p = Read<U_POINTL>(record + 8);
                state.position = recorder.Map(p.x, p.y);
                break;
            }
            case U_EMR_LINETO: {
                const auto p = Read<U_POINTL>(record + 8);
                const QPointF to = recorder.Map(p.x, p.y);
                recorder.Lines({state.position, to}, false);
                state.position = to;
                break;
            }
            case U_EMR_RECTANGLE:
            // Rounded rectangles are drawn with square corners; only the box is read.
            case U_EMR_ROUNDRECT:
            case U_EMR_ELLIPSE: {
                const auto box = Read<U_RECTL>(record + 8);
                recorder.Box(recorder.Map(box.left, box.top), recorder.Map(box.right, box.bottom), emr.iType == U_EMR_ELLIPSE);
                break;
            }
            case U_EMR_CREATEPEN: {
                const auto pen = Read<U_EMRCREATEPEN>(record);
                TGdiObject object{TGdiObject::TKind::Pen, ColourOf(pen.lopn.lopnColor), static_cast<double>(pen.lopn.lopnWidth.x)};
                // The low four bits of the style select the kind of pen. The null kind keeps the
                // object but with no colour, which makes a null pen.
                if ((pen.lopn.lopnStyle & 0xF) == U_PS_NULL) object.colour.reset();
                objects[pen.ihPen] = object;
                break;
            }
            case U_EMR_EXTCREATEPEN: {
                const auto pen = Read<U_EMREXTCREATEPEN>(record);
                TGdiObject object{TGdiObject::TKind::Pen, ColourOf(pen.elp.elpColor), static_cast<double>(pen.elp.elpWidth)};
                if ((pen.elp.elpPenStyle & 0xF) == U_PS_NULL) object.colour.reset();
                objects[pen.ihPen] = object;
                break;
            }
            case U_EMR_CREATEBRUSHINDIRECT: {
                const auto brush = Read<U_EMRCREATEBRUSHINDIRECT>(record);
                TGdiObject object{TGdiObject::TKind::Brush, ColourOf(brush.lb.lbColor)};
                if (brush.lb.lbStyle == U_BS_NULL) object.colour.reset();
                objects[brush.ihBrush] = object;
                break;
            }
            case U_EMR_EXTCREATEFONTINDIRECTW: {
                const auto ihFont = Read<uint32_t>(record + 8);
                const auto logfont = Read<U_LOGFONT>(record + 12);
                std::size_t length = 0;
                while (length < U_LF_FACESIZE && logfont.lfFaceName[length] != 0) ++length;
                TGdiObject object{TGdiObject::TKind::Font};
                object.family = Utf16ToUtf8(reinterpret_cast<const char*>(logfont.lfFaceName), length);
                object.height = logfont.lfHeight;
                objects[ihFont] = object;
                break;
            }
            case U_EMR_SELECTOBJECT: {
                const auto index = Read<uint32_t>(record + 8);
                // Stock objects carry the U_STOCK_OBJECT bit. Any other index is looked up in the
                // table, and an unknown one is ignored.
                if (index & U_STOCK_OBJECT) Select(state, StockObject(index));
                else if (auto it = objects.find(index); it != objects.end()) Select(state, it->second);
                break;
            }
            case U_EMR_DELETEOBJECT: objects.erase(Read<uint32_t>(record + 8)); break;
            case U_EMR_SETTEXTCOLOR: state.textColour = ColourOf(Read<U_COLORREF>(record + 8)); break;
            case U_EMR_SETTEXTALIGN: state.textAlign = Read<uint32_t>(record + 8); break;
            // Map tells apart only mode 1 and every other mode.
            case U_EMR_SETMAPMODE: state.mapMode = static_cast<int>(Read<uint32_t>(record + 8)); break;
            case U_EMR_SETWINDOWORGEX: {
                const auto p = Read<U_POINTL>(record + 8);
                state.windowOrg = QPointF(p.x, p.y);
                break;
            }
            case U_EMR_SETVIEWPORTORGEX: {
                const auto p = Read<U_POINTL>(record + 8);
                state.viewportOrg = QPointF(p.x, p.y);
                break;
            }
            case U_EMR_SETWINDOWEXTEX: {
                const auto s = Read<U_SIZEL>(record + 8);
                state.windowExt = QSizeF(s.cx, s.cy);
                break;
            }
            case U_EMR_SETVIEWPORTEXTEX: {
                const auto s = Read<U_SIZEL>(record + 8);
                state.viewportExt = QSizeF(s.cx, s.cy);
                break;
            }
            case U_EMR_SAVEDC: recorder.Save(); break;
            case U_EMR_RESTOREDC: recorder.Restore(Read<int32_t>(record + 8)); break;
            case U_EMR_EXTTEXTOUTW: {
                // The text record: bounds, graphics mode, two scales, then the text block.
                constexpr std::size_t TextAt = 8 + 16 + 4 + 8;
                const auto text = Read<U_EMRTEXT>(record + TextAt);
                // offString counts from the record's start, and both the offset and nChars UTF-16
                // units must fit inside the record.
                if (text.offString > emr.nSize || static_cast<std::size_t>(text.nChars) * 2 > emr.nSize - text.offString) break;
                recorder.Text(recorder.Map(text.ptlReference.x, text.ptlReference.y),
                              Utf16ToUtf8(record + text.offString, text.nChars));
                break;
            }
            default: break;  // records that draw nothing the picture keeps
        }
    }
    // This is reached even after an early stop, with the shapes read up to that point.
    return std::make_shared<TMetafilePicture>(frame, std::move(recorder.shapes));
}

// ---- WMF ----

std::shared_ptr<const TMetafilePicture> ParseWmf(const char* data, std::size_t size) {
    const char* limit = data + size;
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    // The size of the header, including any placeable part. Records start right after it.
    const int headerSize = wmfheader_get(data, limit, &placeable, &header);
    if (headerSize <= 0 || static_cast<std::size_t>(headerSize) > size) return nullptr;

    TRecorder recorder;
    std::vector<std::optional<TGdiObject>> objects;
    // A store into a full table of 65536 slots drops the object. For example, with slots [pen,
    // empty, brush], a new font takes slot 1.
    auto store = [&](TGdiObject object) {
        // A new object takes the lowest free slot, as the player's table does.
        for (auto& slot : objects)
            if (!slot) {
                slot = object;
                return;
            }
        if (objects.size() < 65536) objects.push_back(object);
    };
    QRectF frame;
    // U_sanerect16 orders the corners so that left <= right and top <= bottom.
    if (placeable.Key == PlaceableKey) {
        double left, top, right, bottom;
        U_sanerect16(placeable.Dst, &left, &top, &right, &bottom);
        frame = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // Records whether a window origin or extent was read, so that the window can stand in as the
    // frame when there is no placeable box.
    bool windowSet = false;
    std::size_t offset = static_cast<std::size_t>(headerSize);
    while (offset < size && !recorder.full) {
        const char* record = data + offset;
        // The record length is checked by libUEMF against [limit]. Anything under 6 bytes, the
        // size and function fields, ends the parse.
        const std::size_t length = U_WMRRECSAFE_get(record, limit);
        if (length < 6 || length > size - offset) break;
        offset += length;
        // The record type is the low byte of the function word that follows the 4-byte size.
        const uint8_t type = static_cast<uint8_t>(record[4]);
        TDrawState& state = recorder.state;
        auto point = [&](const U_POINT16& p) { return QPointF(p.x, p.y); };
        // Each point takes 4 bytes. Callers check that count points fit in the record before
        // calling this.
        auto pointList = [&](const char* at, uint16_t count) {
            std::vector<QPointF> points;
            // WMF points are kept in logical units without Map; the frame fit later scales them.
            for (uint16_t i = 0; i < count; ++i) points.push_back(point(Read<U_POINT16>(at + 4 * i)));
            return points;
        };
        switch (type) {
            case U_WMR_EOF: offset = size; break;
            case U_WMR_MOVETO: {
                U_POINT16 p;
                if (U_WMRMOVETO_get(record, &p)) state.position = point(p);
                break;
            }
            case U_WMR_LINETO: {
                U_POINT16 p;
                if (!U_WMRLINETO_get(record, &p)) break;
                recorder.Lines({state.position, point(p)}, false);
                state.position = point(p);
                break;
            }
            case U_WMR_POLYLINE:
            case U_WMR_POLYGON: {
                uint16_t count = 0;
                const char* points = nullptr;
                const int ok = type == U_WMR_POLYLINE ? U_WMRPOLYLINE_get(record, &count, &points)
                                                      : U_WMRPOLYGON_get(record, &count, &points);
                // The point list must lie wholly inside this record.
                if (!ok || !points || points < record || points + 4 * static_cast<std::size_t>(count) > record + length) break;
                recorder.Lines(pointList(points, count), type == U_WMR_POLYGON);
                break;
            }
            case U_WMR_RECTANGLE:
            case U_WMR_ELLIPSE: {
                U_RECT16 box;
                if (!(type == U_WMR_RECTANGLE ? U_WMRRECTANGLE_get(record, &box) : U_WMRELLIPSE_get(record, &box))) break;
                double left, top, right, bottom;
                // The corners are ordered here as for the placeable box.
                U_sanerect16(box, &left, &top, &right, &bottom);
                recorder.Box(QPointF(left, top), QPointF(right, bottom), type == U_WMR_ELLIPSE);
                break;
            }
            case U_WMR_CREATEPENINDIRECT: {
                U_PEN pen;
                if (!U_WMRCREATEPENINDIRECT_get(record, &pen)) break;
                // Only the first width field is read.
                TGdiObject object{TGdiObject::TKind::Pen, ColourOf(pen.Color), static_cast<double>(pen.Widthw[0])};
                if ((pen.Style & 0xF) == U_PS_NULL) object.colour.reset();
                store(object);
                break;
            }
            case U_WMR_CREATEBRUSHINDIRECT: {
                const char* brush = nullptr;
                if (!U_WMRCREATEBRUSHINDIRECT_get(record, &brush) || !brush || brush + sizeof(U_WLOGBRUSH) > record + length) break;
                const auto logbrush = Read<U_WLOGBRUSH>(brush);
                TGdiObject object{TGdiObject::TKind::Brush, ColourOf(logbrush.Color)};
                if (logbrush.Style == U_BS_NULL) object.colour.reset();
                store(object);
                break;
            }
            case U_WMR_CREATEFONTINDIRECT: {
                const char* font = nullptr;
                // A font needs an 18-byte fixed part. The height is the int16 at byte 0 and the
                // character set the byte at 13. The name starts at byte 18 and stops at a zero, at
                // the record's end or after 32 bytes.
                if (!U_WMRCREATEFONTINDIRECT_get(record, &font) || !font || font + 18 > record + length) break;
                TGdiObject object{TGdiObject::TKind::Font};
                object.height = Read<int16_t>(font);
                object.charset = static_cast<uint8_t>(font[13]);
                const char* name = font + 18;
                std::string family;
                while (name < record + length && *name && family.size() < 32) family += *name++;
                object.family = QString::fromLatin1(family.c_str()).toStdString();
                store(object);
                break;
            }
            case U_WMR_CREATEPALETTE:
            case U_WMR_CREATEPATTERNBRUSH:
            case U_WMR_DIBCREATEPATTERNBRUSH:
            // These take a slot so that later indices match the file's numbering. Selecting them
            // changes nothing.
            case U_WMR_CREATEREGION: store(TGdiObject{}); break;  // objects that only take a slot
            case U_WMR_SELECTOBJECT: {
                uint16_t index = 0;
                // An index past the table or at an empty slot is ignored.
                if (U_WMRSELECTOBJECT_get(record, &index) && index < objects.size() && objects[index])
                    Select(state, *objects[index]);
                break;
            }
            case U_WMR_DELETEOBJECT: {
                uint16_t index = 0;
                // The freed slot is reused by the next store.
                if (U_WMRDELETEOBJECT_get(record, &index) && index < objects.size()) objects[index].reset();
                break;
            }
            case U_WMR_SETTEXTCOLOR: {
                U_COLORREF colour;
                if (U_WMRSETTEXTCOLOR_get(record, &colour)) state.textColour = ColourOf(colour);
                break;
            }
            case U_WMR_SETTEXTALIGN: {
                uint16_t mode = 0;
                if (U_WMRSETTEXTALIGN_get(record, &mode)) state.textAlign = mode;
                break;
            }
            case U_WMR_SETWINDOWORG: {
                U_POINT16 p;
                // The record holds y before x.
                if (U_WMRSETWINDOWORG_get(record, &p)) {
                    state.windowOrg = point(p);
                    windowSet = true;
                }
                break;
            }
            case U_WMR_SETWINDOWEXT: {
                U_POINT16 p;
                if (U_WMRSETWINDOWEXT_get(record, &p)) {
                    // When there is no placeable box, this extent with the window origin becomes
                    // the frame.
                    state.windowExt = QSizeF(p.x, p.y);
                    windowSet = true;
                }
                break;
            }
            case U_WMR_SAVEDC: recorder.Save(); break;
            case U_WMR_RESTOREDC: {
                // If the getter fails, -1 is passed and one state is popped.
                int16_t relative = -1;
                U_WMRRESTOREDC_get(record, &relative);
                recorder.Restore(relative);
                break;
            }
            case U_WMR_TEXTOUT: {
                U_POINT16 at;
                int16_t count = 0;
                const char* string = nullptr;
                // The count must be positive and the bytes must lie inside the record.
                if (!U_WMRTEXTOUT_get(record, &at, &count, &string) || !string || count <= 0 ||
                    string + count > record + length)
                    break;
                recorder.Text(point(at), AnsiToUtf8(string, static_cast<std::size_t>(count), state.font.charset));
                break;
            }
            case U_WMR_EXTTEXTOUT: {
                U_POINT16 at;
                int16_t count = 0;
                uint16_t options = 0;
                const char* string = nullptr;
                const int16_t* dx = nullptr;
                U_RECT16 rect;
                // The string is checked as for TEXTOUT.
                if (!U_WMREXTTEXTOUT_get(record, &at, &count, &options, &string, &dx, &rect) || !string || count <= 0 ||
                    string + count > record + length)
                    break;
                recorder.Text(point(at), AnsiToUtf8(string, static_cast<std::size_t>(count), state.font.charset));
                break;
            }
            default: break;
        }
    }
    // Logical coordinates: the frame is the placeable box, else the window.
    if (frame.isEmpty() && windowSet)
        frame = QRectF(recorder.state.windowOrg, recorder.state.windowExt).normalized();
    // A file with neither a placeable box nor window records has no frame and is rejected.
    if (!(frame.width() > 0) || !(frame.height() > 0)) return nullptr;
    return std::make_shared<TMetafilePicture>(frame, std::move(recorder.shapes));
}

// The transformation of a picture's frame onto a pixel box.
struct TFit {
    QRectF frame;
    double sx, sy, left, top;
    TFit(const QRectF& f, int l, int t, int r, int b)
        : frame(f), sx((r - l) / f.width()), sy((b - t) / f.height()), left(l), top(t) {}
    QPointF operator()(const QPointF& p) const {
        return {left + (p.x() - frame.left()) * sx, top + (p.y() - frame.top()) * sy};
    }
    // Pen widths scale by the mean of the two axis scales and never drop below 1 pixel.
    double Width(double w) const { return std::max(1.0, w * (std::fabs(sx) + std::fabs(sy)) / 2); }
};

std::vector<QPointF> Fitted(const TFit& fit, const std::vector<QPointF>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const QPointF& p : points) out.push_back(fit(p));
    return out;
}

}  // namespace

void PlayMetafile(const TMetafilePicture& picture, TShapeTarget& target, int left, int top, int right, int bottom) {
    // An empty frame or pixel box plays nothing.
    if (picture.Frame().isEmpty() || right <= left || bottom <= top) return;
    const TFit fit(picture.Frame(), left, top, right, bottom);
    for (const TMetaShape& shape : picture.Shapes()) {
        switch (shape.kind) {
            case TMetaShape::TKind::Polyline:
                // Polylines are played only with a pen, since there is no brush to show them.
                if (shape.pen) target.ShapePolyline(Fitted(fit, shape.points), *shape.pen, fit.Width(shape.penWidth));
                break;
            case TMetaShape::TKind::Polygon:
                target.ShapePolygon(Fitted(fit, shape.points), shape.pen, fit.Width(shape.penWidth), shape.brush);
                break;
            case TMetaShape::TKind::Ellipse:
                // normalized keeps the box positive when the fit flips an axis.
                target.ShapeEllipse(QRectF(fit(shape.points[0]), fit(shape.points[1])).normalized(), shape.pen,
                                    fit.Width(shape.penWidth), shape.brush);
                break;
            case TMetaShape::TKind::Text:
                target.ShapeText(fit(shape.points[0]), shape.text, shape.fontFamily,
                                 shape.fontHeight * std::fabs(fit.sy), shape.pen.value_or(0));
                break;
        }
    }
}

namespace {

// Plays shapes with a QPainter: for the raster, SVG, PDF and printer canvases.
class TPainterTarget final : public TShapeTarget {
public:
    // Fonts are measured on the painter's own device, so the ascent matches where the text lands.
    explicit TPainterTarget(QPainter& painter) : m_painter(painter), m_fonts(painter.device()) {}

    void ShapePolyline(const std::vector<QPointF>& points, TColourValue pen, double width) override {
        Pen(pen, width);
        // No brush, so QPainter does not fill the polyline.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    void ShapePolygon(const std::vector<QPointF>& points, std::optional<TColourValue> pen, double width,
                      std::optional<TColourValue> brush) override {
        Pen(pen, width);
        Brush(brush);
        m_painter.drawPolygon(points.data(), static_cast<int>(points.size()));
    }
    void ShapeEllipse(const QRectF& box, std::optional<TColourValue> pen, double width,
                      std::optional<TColourValue> brush) override {
        Pen(pen, width);
        Brush(brush);
        m_painter.drawEllipse(box);
    }
    void ShapeText(const QPointF& topLeft, const std::string& text, const std::string& family, double cellHeight,
                   TColourValue colour) override {
        TFontSpec wanted;
        wanted.family = family;
        // The cell is rounded and clamped to 1..4096 pixels.
        wanted.cellHeight = static_cast<int>(std::clamp(std::lround(cellHeight), 1L, 4096L));
        const TTextExtent extent = m_fonts.Measure(text, wanted);
        m_painter.setFont(m_fonts.Font(wanted));
        m_painter.setPen(QColor::fromRgb(ToArgb(colour)));
        // QPainter places text by its base line, so the ascent is added to the top edge.
        m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + extent.ascent), QString::fromStdString(text));
    }

private:
    void Pen(std::optional<TColourValue> pen, double width) {
        // Round caps and joins are used, and no colour means no outline.
        if (pen) m_painter.setPen(QPen(QColor::fromRgb(ToArgb(*pen)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else m_painter.setPen(Qt::NoPen);
    }
    void Brush(std::optional<TColourValue> brush) {
        m_painter.setBrush(brush ? QBrush(QColor::fromRgb(ToArgb(*brush))) : QBrush(Qt::NoBrush));
    }

    QPainter& m_painter;
    TCellFonts m_fonts;
};

}  // namespace

void PaintMetafile(const TMetafilePicture& picture, QPainter& painter, int left, int top, int right, int bottom) {
    // save and restore keep the clip, pen, brush and font from leaking to later painting.
    // IntersectClip keeps any clip already set, and the clip rectangle's corners are inclusive.
    painter.save();
    painter.setClipRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), Qt::IntersectClip);
    TPainterTarget target(painter);
    PlayMetafile(picture, target, left, top, right, bottom);
    painter.restore();
}

std::shared_ptr<const TMetafilePicture> ParseMetafile(const unsigned char* data, std::size_t size) {
    // Anything under 18 bytes, over the byte cap, or null is rejected.
    if (!data || size < 18 || size > MaxMetafileBytes) return nullptr;
    // Records are read from a copy aligned for 32-bit fields.
    std::vector<uint32_t> aligned((size + 3) / 4, 0);
    // The copy is zero-padded to whole words, but the parsers still get the true size.
    std::memcpy(aligned.data(), data, size);
    const char* bytes = reinterpret_cast<const char*>(aligned.data());
    // An EMF needs the header record type and the signature at byte 40.
    if (size >= 44 && Read<uint32_t>(bytes) == U_EMR_HEADER && Read<uint32_t>(bytes + 40) == EmfSignature)
        return ParseEmf(bytes, size);
    const uint32_t key = Read<uint32_t>(bytes);
    const uint16_t type = Read<uint16_t>(bytes), headerWords = Read<uint16_t>(bytes + 2);
    // A WMF needs either the placeable key or a header of type 1 or 2 that is 9 words long.
    // Anything else is null.
    if (key == PlaceableKey || ((type == 1 || type == 2) && headerWords == 9)) return ParseWmf(bytes, size);
    return nullptr;
}

}  // namespace qv
