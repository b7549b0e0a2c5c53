// Object files: writing the snapshot of a construction and reading it back, never trusting
// a count further than the bytes that are really there.
#include "script/ObjectFile.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "core/TextFile.h"
#include "script/Block.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The record type codes.
constexpr std::int16_t TypeOther = 0;
constexpr std::int16_t TypePoint = 1;
constexpr std::int16_t TypeLine = 2;
constexpr std::int16_t TypeNumber = 3;

// The style slot states.
constexpr std::uint8_t StateDefault = 1;
constexpr std::uint8_t StateHidden = 2;
constexpr std::uint8_t StateOwn = 3;
constexpr std::uint8_t StateShared = 4;

// The 80-bit format: exponent bias, and the shift that puts the lowest significand bit of
// a normal number at 2^0 (bias + 63) or of a denormal one (bias - 1 + 63).
constexpr int ExponentBias = 16383;
constexpr int MaxExponentField = 0x7FFF;
constexpr int DenormalShift = ExponentBias - 1 + 63;
constexpr std::uint64_t LeadingBit = std::uint64_t{1} << 63;

// The constants every runtime makes itself: a file's copies of them are not restored.
bool IsConstantName(std::string_view name) {
    return name == "nek" || name == "?" || name == "vse" || name == "pi";
}

class TByteWriter {
public:
    void Byte(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void Int16(std::int16_t value) { Unsigned(static_cast<std::uint16_t>(value), 2); }
    void Int32(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
    void Unsigned(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Extended(Real value) {
        std::uint8_t bytes[ExtendedSize];
        EncodeExtended(value, bytes);
        m_bytes.append(reinterpret_cast<const char*>(bytes), ExtendedSize);
    }
    void Point(const TVec3& v) {
        Extended(v.x);
        Extended(v.y);
        Extended(v.z);
    }
    void Name(std::string_view name) {
        // A 0 byte would end the name early: the name is cut there.
        m_bytes.append(name.substr(0, name.find('\0')));
        Byte(0);
    }

    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Reads the file's parts in order; every read checks the bytes left and fails (empty)
// past the end.
class TByteReader {
public:
    explicit TByteReader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Left() const { return m_bytes.size() - m_pos; }

    std::optional<std::uint8_t> Byte() {
        if (Left() < 1) return std::nullopt;
        return static_cast<std::uint8_t>(m_bytes[m_pos++]);
    }
    std::optional<std::int16_t> Int16() {
        auto v = Unsigned(2);
        if (!v) return std::nullopt;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(*v));
    }
    std::optional<std::int32_t> Int32() {
        auto v = Unsigned(4);
        if (!v) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
    }
    std::optional<std::uint64_t> Unsigned(int bytes) {
        if (Left() < static_cast<std::size_t>(bytes)) return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{static_cast<std::uint8_t>(m_bytes[m_pos++])} << (8 * i);
        return value;
    }
    std::optional<Real> Extended() {
        if (Left() < ExtendedSize) return std::nullopt;
        std::uint8_t bytes[ExtendedSize];
        std::memcpy(bytes, m_bytes.data() + m_pos, ExtendedSize);
        m_pos += ExtendedSize;
        return DecodeExtended(bytes);
    }
    std::optional<TVec3> Point() {
        auto x = Extended(), y = Extended(), z = Extended();
        if (!x || !y || !z) return std::nullopt;
        return TVec3{*x, *y, *z};
    }
    // The name up to its 0 byte; empty when the file ends before it.
    std::optional<std::string_view> Name() {
        const std::size_t end = m_bytes.find('\0', m_pos);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view name = m_bytes.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        return name;
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// ---- Writing ----------------------------------------------------------------------------

std::int16_t TypeOf(const TQVObject& object) {
    switch (object.Kind()) {
        case TObjectKind::Number: return TypeNumber;
        case TObjectKind::Point: return TypePoint;
        case TObjectKind::Line: return TypeLine;
        default: return TypeOther;
    }
}

std::uint8_t StateOf(TStyleMode mode) {
    switch (mode) {
        case TStyleMode::Hidden: return StateHidden;
        case TStyleMode::Own: return StateOwn;
        case TStyleMode::Shared: return StateShared;
        default: return StateDefault;
    }
}

void WriteSlot(TByteWriter& out, const TStyleSlot& slot) {
    out.Byte(slot.flag ? 1 : 0);
    const std::uint8_t state = StateOf(slot.mode);
    out.Byte(state);
    const TStyleList* styles = state == StateOwn ? slot.styleList.get() : nullptr;
    out.Int32(styles ? static_cast<std::int32_t>(styles->size()) : 0);
    if (!styles) return;
    for (const TDrawStyle& style : *styles) {
        out.Unsigned(style.colour, 4);
        out.Unsigned(static_cast<std::uint8_t>(style.penStyle), 4);
        out.Int32(style.width);
        out.Extended(style.pointSize);
        out.Byte(static_cast<std::uint8_t>(style.pointType));
        out.Byte(style.hidden ? 1 : 0);
        out.Byte(static_cast<std::uint8_t>(style.region));
    }
}

void WriteRecord(TByteWriter& out, const TQVObject& object) {
    const std::int16_t type = TypeOf(object);
    out.Int16(type);
    if (type == TypeOther) return;
    const TOwnerLinks& owners = object.Owners();
    out.Int32(owners.Size());
    for (int i = 0; i < owners.Size(); ++i) {
        const TQVS& list = *owners[i].list;
        out.Name(list.IsTemporary() ? std::string_view() : std::string_view(list.Name()));
    }
    out.Int32(object.step);
    if (const auto* number = ObjectCast<TQVNumber>(&object)) {
        out.Extended(number->value);
        return;
    }
    if (const auto* point = ObjectCast<TPoint>(&object)) {
        out.Point(point->position);
    } else {
        const auto& line = static_cast<const TLine&>(object);
        out.Point(line.p1);
        out.Point(line.p2);
        out.Byte(static_cast<std::uint8_t>(line.lineKind));
    }
    const TDrawObject& drawable = *object.AsDrawable();
    WriteSlot(out, drawable.Slot(1));
    WriteSlot(out, drawable.Slot(2));
}

// ---- Reading ----------------------------------------------------------------------------

// One style slot as stored; the style records are checked against the file before any is
// read, so a wild count costs nothing.
struct TStoredSlot {
    std::uint8_t flag = 0;
    std::uint8_t state = 0;
    std::int32_t count = 0;
    std::vector<TDrawStyle> styles;
};

std::optional<TStoredSlot> ReadSlot(TByteReader& in, const TDrawStyle& lineStyle) {
    TStoredSlot slot;
    auto flag = in.Byte(), state = in.Byte();
    auto count = in.Int32();
    if (!flag || !state || !count || *state < StateDefault || *state > StateShared || *count < 0)
        return std::nullopt;
    slot.flag = *flag;
    slot.state = *state;
    slot.count = *count;
    if (slot.state != StateOwn) return slot;
    if (static_cast<std::uint64_t>(slot.count) * StyleRecordSize > in.Left()) return std::nullopt;
    slot.styles.reserve(static_cast<std::size_t>(slot.count));
    for (std::int32_t k = 0; k < slot.count; ++k) {
        // Fields the file does not hold (clip edges, descriptions) are the line style's.
        TDrawStyle style = lineStyle;
        style.colour = static_cast<TColourValue>(*in.Unsigned(4));
        style.penStyle = static_cast<TPenStyle>(*in.Unsigned(4) & 0xFF);
        style.width = *in.Int32();
        style.pointSize = *in.Extended();
        style.pointType = static_cast<TPointType>(*in.Byte());
        style.hidden = *in.Byte() != 0;
        style.region = static_cast<TRegion>(*in.Byte());
        slot.styles.push_back(std::move(style));
    }
    return slot;
}

void ApplySlot(TDrawObject& object, int view, const TStoredSlot& stored) {
    TStyleSlot& slot = object.Slot(view);
    slot.flag = stored.flag != 0;
    switch (stored.state) {
        case StateDefault:
            // The default style is one style: a count other than 0 names nothing more.
            slot.mode = TStyleMode::Default;
            slot.styleCount = 1;
            break;
        case StateHidden:
            // Stored with count 0, which draws nothing; a hidden view never needs more than one.
            slot.mode = TStyleMode::Hidden;
            slot.styleCount = stored.count == 0 ? 0 : 1;
            break;
        case StateOwn:
            for (std::size_t k = 0; k < stored.styles.size(); ++k)
                SetStyle(object, view, static_cast<int>(k) + 1, stored.styles[k]);
            slot.mode = TStyleMode::Own;
            slot.styleCount = stored.count;
            break;
        default:
            // The shared list is not stored: the view draws with its default style.
            slot.mode = TStyleMode::Default;
            slot.styleCount = 1;
            break;
    }
}

// The data of one number, point or line record after its owners.
struct TStoredData {
    std::int32_t step = 0;
    Real value = 0;
    TVec3 p1, p2;
    std::uint8_t lineKind = 0;
    std::array<TStoredSlot, 2> slots;
};

std::optional<TStoredData> ReadData(TByteReader& in, std::int16_t type, const TDrawStyle& lineStyle) {
    TStoredData data;
    auto step = in.Int32();
    if (!step) return std::nullopt;
    data.step = *step;
    if (type == TypeNumber) {
        auto value = in.Extended();
        if (!value) return std::nullopt;
        data.value = *value;
        return data;
    }
    auto p1 = in.Point();
    if (!p1) return std::nullopt;
    data.p1 = *p1;
    if (type == TypeLine) {
        auto p2 = in.Point();
        auto kind = in.Byte();
        if (!p2 || !kind) return std::nullopt;
        data.p2 = *p2;
        data.lineKind = *kind;
    }
    for (TStoredSlot& slot : data.slots) {
        auto stored = ReadSlot(in, lineStyle);
        if (!stored) return std::nullopt;
        slot = std::move(*stored);
    }
    return data;
}

// The variable [name] designates for a restored object; null for none and for the
// constants.
TQVS* OwnerList(TRuntime& runtime, std::string_view name) {
    if (IsConstantName(name)) return nullptr;
    return LookupVariable(runtime, name);
}

TQVObject* MakeRestored(TRuntime& runtime, std::int16_t type, const TStoredData& data) {
    switch (type) {
        case TypeNumber: {
            auto* number = new (runtime) TQVNumber(runtime);
            number->value = data.value;
            return number;
        }
        case TypePoint: {
            auto* point = new (runtime) TPoint(runtime);
            point->position = data.p1;
            return point;
        }
        default: {
            auto* line = new (runtime) TLine(runtime);
            line->p1 = data.p1;
            line->p2 = data.p2;
            line->lineKind = static_cast<TLineKind>(data.lineKind);
            return line;
        }
    }
}

// Reads one record; false when the file ends inside it or it is damaged.
bool ReadRecord(TRuntime& runtime, TByteReader& in) {
    auto type = in.Int16();
    if (!type || *type < TypeOther || *type > TypeNumber) return false;
    if (*type == TypeOther) return true;
    auto ownerCount = in.Int32();
    if (!ownerCount || *ownerCount < 0) return false;
    // Every name takes at least its 0 byte: the count is bounded by the bytes left.
    if (static_cast<std::uint64_t>(*ownerCount) > in.Left()) return false;
    std::vector<std::string_view> owners;
    owners.reserve(static_cast<std::size_t>(*ownerCount));
    for (std::int32_t i = 0; i < *ownerCount; ++i) {
        auto name = in.Name();
        if (!name) return false;
        owners.push_back(*name);
    }
    auto data = ReadData(in, *type, runtime.defaultStyles.line);
    if (!data) return false;

    // An object held by no variable would be held by nothing at all: it is not made.
    if (owners.empty() || IsConstantName(owners.front())) return true;
    std::vector<TQVS*> lists;
    lists.reserve(owners.size());
    if (TQVS* first = OwnerList(runtime, owners.front())) lists.push_back(first);
    // Without its first owner the object is in no list first; the others still take it.
    for (std::size_t i = 1; i < owners.size(); ++i)
        if (TQVS* list = OwnerList(runtime, owners[i])) lists.push_back(list);
    if (lists.empty()) return true;

    TQVObject* object = MakeRestored(runtime, *type, *data);
    for (TQVS* list : lists) list->Add(object);
    object->step = data->step;
    if (TDrawObject* drawable = object->AsDrawable()) {
        ApplySlot(*drawable, 1, data->slots[0]);
        ApplySlot(*drawable, 2, data->slots[1]);
    }
    return true;
}

// Why [path] cannot be read, in the system's words.
std::string ReadFailureReason(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (static_cast<unsigned long long>(st.st_size) > MaxObjectFileSize) return std::strerror(EFBIG);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::strerror(errno);
    return std::strerror(EIO);
}

}  // namespace

void EncodeExtended(Real value, std::uint8_t out[ExtendedSize]) {
    std::uint64_t significand = 0;
    int exponent = 0;
    if (std::isnan(value)) {
        exponent = MaxExponentField;
        significand = LeadingBit | (LeadingBit >> 1);  // the quiet NaN
    } else if (std::isinf(value)) {
        exponent = MaxExponentField;
        significand = LeadingBit;
    } else if (value != 0) {
        int e = 0;
        const Real fraction = std::frexp(std::fabs(value), &e);  // |value| = fraction · 2^e
        exponent = e - 1 + ExponentBias;
        if (exponent >= 1) {
            significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        } else {
            // Denormal: the exponent field is 0 and the significand has no leading bit.
            exponent = 0;
            significand = static_cast<std::uint64_t>(std::ldexp(std::fabs(value), DenormalShift));
        }
    }
    const std::uint16_t signAndExponent =
        static_cast<std::uint16_t>((std::signbit(value) ? 0x8000 : 0) | exponent);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    out[8] = static_cast<std::uint8_t>(signAndExponent);
    out[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
}

Real DecodeExtended(const std::uint8_t in[ExtendedSize]) {
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i) significand |= std::uint64_t{in[i]} << (8 * i);
    const int signAndExponent = in[8] | (in[9] << 8);
    const int exponent = signAndExponent & MaxExponentField;
    Real magnitude;
    if (exponent == MaxExponentField) {
        magnitude = (significand << 1) == 0 ? std::numeric_limits<Real>::infinity()
                                            : std::numeric_limits<Real>::quiet_NaN();
    } else if (exponent == 0) {
        magnitude = std::ldexp(static_cast<Real>(significand), -DenormalShift);
    } else {
        magnitude = std::ldexp(static_cast<Real>(significand), exponent - ExponentBias - 63);
    }
    return (signAndExponent & 0x8000) ? -magnitude : magnitude;
}

std::string EncodeObjectFile(const TRuntime& runtime) {
    TByteWriter out;
    const auto& named = runtime.Lists().Named();
    out.Int32(static_cast<std::int32_t>(named.Size()));
    for (const TQVS* list : named) out.Name(list->Name());
    out.Int32(runtime.Objects().Count());
    for (const TQVObject* object : runtime.Objects().All()) WriteRecord(out, *object);
    return out.Take();
}

bool DecodeObjectFile(TRuntime& runtime, std::string_view bytes) {
    TByteReader in(bytes);
    auto nameCount = in.Int32();
    if (!nameCount || *nameCount < 0) return false;
    for (std::int32_t i = 0; i < *nameCount; ++i) {
        auto name = in.Name();
        if (!name) return false;
        if (!IsConstantName(*name)) MakeVariable(runtime, std::string(*name));
    }
    auto objectCount = in.Int32();
    if (!objectCount || *objectCount < 0) return false;
    for (std::int32_t i = 0; i < *objectCount; ++i)
        if (!ReadRecord(runtime, in)) return false;
    return true;
}

std::optional<std::string> ReadObjectFileBytes(const std::string& path, std::string& reason) {
    std::optional<std::string> bytes = ReadFileBytes(path, MaxObjectFileSize);
    if (!bytes) reason = ReadFailureReason(path);
    return bytes;
}

TObjectFileRead ReadObjectFile(TRuntime& runtime, const std::string& path) {
    TObjectFileRead result;
    std::optional<std::string> bytes = ReadObjectFileBytes(path, result.reason);
    if (!bytes) return result;
    result.opened = true;
    result.complete = DecodeObjectFile(runtime, *bytes);
    return result;
}

std::string WriteObjectFile(const TRuntime& runtime, const std::string& path) {
    return WriteFileAtomic(path, EncodeObjectFile(runtime));
}

}  // namespace qv
