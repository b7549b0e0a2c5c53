// The settings table: every key with its section, stored form, default and safe range.
#include "Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <variant>

#include "Numeric.h"

namespace qv {

namespace {

// How a value is stored: a decimal integer; an integer holding the value times 100 or 1000;
// 1 or 0; a decimal real ("." or "," read, "." written); an RGB integer; a string.
enum class TForm { Int, Int100, Int1000, Bool, Float, Colour, Text };

// Which values are safe: anything; at least lo; more than lo; lo … hi; lo … hi by clamping.
enum class TCheck { Any, AtLeast, Above, Within, Clamp };

using TValue = std::variant<int, Real, bool, std::string, TColour>;
using TFieldRef = std::variant<int*, Real*, bool*, std::string*, TColour*>;

// The member type of each form; a row whose member has another type does not compile.
template <TForm F> struct TFormType { using type = Real; };
template <> struct TFormType<TForm::Int> { using type = int; };
template <> struct TFormType<TForm::Bool> { using type = bool; };
template <> struct TFormType<TForm::Colour> { using type = TColour; };
template <> struct TFormType<TForm::Text> { using type = std::string; };

template <TForm F>
TFieldRef FieldOf(typename TFormType<F>::type* member) { return member; }

constexpr bool ReadOnly = false;

// One key: where it lives, how it is stored, its default as stored, its member, its safe
// range, and whether the program writes it back.
struct TKey {
    const char* section;
    const char* key;
    TForm form;
    const char* stored;
    TFieldRef (*field)(TSettings&);
    TCheck check = TCheck::Any;
    Real lo = 0, hi = 0;
    bool written = true;
};

// A row for key [key] of section [section], held in the member TSettings::section.key.
#define QV_KEY(section, key, form, stored, ...)                                          \
    {#section, #key, TForm::form, stored,                                                \
     [](TSettings& s) -> TFieldRef { return FieldOf<TForm::form>(&s.section.key); }      \
     __VA_OPT__(, ) __VA_ARGS__}

using enum TCheck;

// ORDER WRITE: the rows run in the order the program writes the keys at exit, so a new file
// gets its sections in this order and every key at the end of its section.
const TKey Keys[] = {
    QV_KEY(QV, MaxCoor, Int, "100", AtLeast, 1),
    QV_KEY(QV, SolveStep, Float, "0.02", Above, 0),  // and see KeepScanBounded
    QV_KEY(QV, DefLang, Int, "0"),
    QV_KEY(QV, RunCount, Int, "0"),
    QV_KEY(QV, LastFile, Text, ""),

    QV_KEY(Description, FontName, Text, "Arial"),
    QV_KEY(Description, FontSize, Int100, "50", Above, 0),
    QV_KEY(Description, PrinterFontSize, Int100, "50", Above, 0),
    QV_KEY(Description, FontGreekName, Text, "Symbol"),
    QV_KEY(Description, FontGreekSize, Int100, "50", Above, 0),
    QV_KEY(Description, PrinterFontGreekSize, Int100, "50", Above, 0),
    QV_KEY(Description, FontIndexSize, Int100, "30", Above, 0),
    QV_KEY(Description, IndexUpper, Int100, "2000"),
    QV_KEY(Description, IndexLower, Int100, "5000"),
    QV_KEY(Description, MaxDist, Int100, "100"),
    QV_KEY(Description, Precision, Int, "3", AtLeast, 1, 0, ReadOnly),
    QV_KEY(Description, FontContour, Int, "1", Within, 0, 10, ReadOnly),

    QV_KEY(Drawing, StdPointType, Int, "0"),
    QV_KEY(Drawing, StdPointSize, Int1000, "50"),
    QV_KEY(Drawing, StdPointColor, Colour, "0"),
    QV_KEY(Drawing, StdLineType, Int, "0"),
    QV_KEY(Drawing, StdLineSize, Int1000, "1000"),  // 1 px, so that lines show without a file
    QV_KEY(Drawing, StdLineColor, Colour, "0"),
    QV_KEY(Drawing, StdLinePointType, Int, "0"),
    QV_KEY(Drawing, StdLinePointSize, Int1000, "50"),
    QV_KEY(Drawing, StdLinePointColor, Colour, "0"),
    QV_KEY(Drawing, StdPlaneType, Int, "0"),
    QV_KEY(Drawing, StdPlaneSize, Int1000, "1000"),
    QV_KEY(Drawing, StdPlaneColor, Colour, "0"),
    QV_KEY(Drawing, StdOtherType, Int, "0"),
    QV_KEY(Drawing, StdOtherSize, Int1000, "1000"),
    QV_KEY(Drawing, StdOtherColor, Colour, "0"),
    QV_KEY(Drawing, PrinterWidth, Int, "1", AtLeast, 1),
    QV_KEY(Drawing, clSelectedObjects, Colour, "0"),
    QV_KEY(Drawing, BigTitleSize, Int100, "80", Above, 0),
    QV_KEY(Drawing, SmallTitleSize, Int100, "50", Above, 0),

    QV_KEY(Paper, PixelsPerCm, Int, "20", Clamp, 1, 120),
    QV_KEY(Paper, BorderTop, Int100, "100"),
    QV_KEY(Paper, BorderBottom, Int100, "100"),
    QV_KEY(Paper, BorderLeft, Int100, "100"),
    QV_KEY(Paper, BorderRight, Int100, "100"),
    QV_KEY(Paper, DrawBorder, Int100, "100"),
    QV_KEY(Paper, BorderLineWidth, Int, "1", AtLeast, 0),

    QV_KEY(Numbers, FmtLogL, Int, "10", Within, 0, 40),
    QV_KEY(Numbers, FmtLogF, Int, "5", Within, 0, 18),
    QV_KEY(Numbers, FmtOIL, Int, "5", Within, 0, 40),
    QV_KEY(Numbers, FmtOIF, Int, "1", Within, 0, 18),

    QV_KEY(Editor, Font, Text, "Fixedsys"),
    QV_KEY(Editor, FontSize, Int, "10", Above, 0),

    QV_KEY(Paper, SizeSmallPaper, Int100, "70", Within, 0.05L, 0.95L),
    QV_KEY(Paper, SizeBigPaper, Int100, "40", Within, 0.05L, 0.95L),

    QV_KEY(Editor, ColorNormalLine, Colour, "0"),
    QV_KEY(Editor, ColorSelectedLine, Colour, "16777215"),
    QV_KEY(Editor, ColorSelectedLineBack, Colour, "255"),
    QV_KEY(Editor, ColorBreakPointLine, Colour, "16777215"),
    QV_KEY(Editor, ColorBreakPointLineBack, Colour, "255"),
    QV_KEY(Editor, ShowCompInfo, Bool, "1"),
    QV_KEY(Editor, HideCompInfo, Bool, "1"),
    QV_KEY(Editor, AutoIndent, Bool, "1"),
    QV_KEY(Editor, CodeCompl, Bool, "1"),
    QV_KEY(Editor, CodeComplInt, Int, "1000"),

    QV_KEY(Hash, MaxInHash1, Int, "2777"),
    QV_KEY(Hash, MaxInHash2, Int, "2777"),
    QV_KEY(Hash, MaxInFceHash, Int, "2777"),

    QV_KEY(QV, RunAfterOpen, Bool, "0"),
    QV_KEY(QV, OpenLastFile, Bool, "1"),

    QV_KEY(Hand, GridOn, Bool, "1"),
    QV_KEY(Hand, GridSize, Int100, "50", Above, 0),
    QV_KEY(Hand, GridNumber, Int100, "10", Above, 0),
    QV_KEY(Hand, clHandObjects, Colour, "0"),
    QV_KEY(Hand, AutoHandDraw, Bool, "1"),

    QV_KEY(Grid, On, Bool, "1"),
    QV_KEY(Grid, Print, Bool, "0"),
    QV_KEY(Grid, L10, Bool, "1"),
    QV_KEY(Grid, L5, Bool, "1"),
    QV_KEY(Grid, L1, Bool, "1"),
    QV_KEY(Grid, P1, Bool, "0"),
    QV_KEY(Grid, clL10, Colour, "0"),
    QV_KEY(Grid, clL5, Colour, "0"),
    QV_KEY(Grid, clL1, Colour, "0"),
    QV_KEY(Grid, clP1, Colour, "0"),
    QV_KEY(Grid, GridWidthL1, Int, "1"),
    QV_KEY(Grid, GridWidthL5, Int, "1"),
    QV_KEY(Grid, GridWidthL10, Int, "2"),

    // Calibration is edited by hand; a correction beyond 10 cm is a typing error.
    QV_KEY(Printer, LCorX, Float, "0", Within, -100, 100, ReadOnly),
    QV_KEY(Printer, LCorY, Float, "0", Within, -100, 100, ReadOnly),
    QV_KEY(Printer, LCorPosX, Float, "0", Within, -100, 100, ReadOnly),
    QV_KEY(Printer, LCorPosY, Float, "0", Within, -100, 100, ReadOnly),
    QV_KEY(Printer, PCorX, Float, "0", Within, -100, 100, ReadOnly),
    QV_KEY(Printer, PCorY, Float, "0", Within, -100, 100, ReadOnly),
    QV_KEY(Printer, PCorPosX, Float, "0", Within, -100, 100, ReadOnly),
    QV_KEY(Printer, PCorPosY, Float, "0", Within, -100, 100, ReadOnly),
};

#undef QV_KEY

// A decimal real with "." or "," as the separator; empty for anything else, infinities
// and NaN included.
std::optional<Real> ParseReal(std::string text) {
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    for (char& c : text)
        if (c == ',') c = '.';
    Real value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// [text] in [form]; empty when it is not a value of that form.
std::optional<TValue> Parse(TForm form, const std::string& text) {
    if (form == TForm::Text) {
        // Windows drops one pair of enclosing quotes.
        if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0])
            return text.substr(1, text.size() - 2);
        return text;
    }
    if (form == TForm::Float) {
        auto real = ParseReal(text);
        if (!real) return std::nullopt;
        return *real;
    }
    auto number = ParseInt(text);
    if (!number) return std::nullopt;
    switch (form) {
        case TForm::Int100: return Real(*number) / 100;
        case TForm::Int1000: return Real(*number) / 1000;
        case TForm::Bool: return *number != 0;
        case TForm::Colour: return TColour{static_cast<std::uint32_t>(*number)};
        default: return *number;
    }
}

// [value] scaled to the stored integer, or empty when it does not fit 32 bits.
std::optional<std::string> StoredInteger(Real value, Real scale) {
    auto rounded = RoundToInt64(value * scale);
    if (!rounded || *rounded < std::numeric_limits<std::int32_t>::min() ||
        *rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return IntToText(*rounded);
}

// [value] as [form] stores it; empty for a real that has no stored form (NaN, too big).
std::optional<std::string> Format(TForm form, const TValue& value) {
    switch (form) {
        case TForm::Int: return IntToText(std::get<int>(value));
        case TForm::Int100: return StoredInteger(std::get<Real>(value), 100);
        case TForm::Int1000: return StoredInteger(std::get<Real>(value), 1000);
        case TForm::Bool: return std::get<bool>(value) ? "1" : "0";
        case TForm::Colour:
            return IntToText(static_cast<std::int32_t>(std::get<TColour>(value).rgb));
        case TForm::Text: {
            // Quoted when reading would otherwise strip blanks or a pair of quotes.
            const auto& text = std::get<std::string>(value);
            bool quoted = text.size() >= 2 && (text[0] == '"' || text[0] == '\'') &&
                          text.back() == text[0];
            bool padded = !text.empty() && (std::isblank(static_cast<unsigned char>(text[0])) ||
                                             std::isblank(static_cast<unsigned char>(text.back())));
            return quoted || padded ? '"' + text + '"' : text;
        }
        case TForm::Float: {
            Real real = std::get<Real>(value);
            if (!std::isfinite(real)) return std::nullopt;
            // The shortest text that reads back the same, without an exponent when it fits.
            char buffer[64];
            char* end = buffer + sizeof buffer;
            auto result = std::to_chars(buffer, end, real, std::chars_format::fixed);
            if (result.ec != std::errc()) result = std::to_chars(buffer, end, real);
            return std::string(buffer, result.ptr);
        }
    }
    return std::nullopt;
}

// Whether [value] is safe for [key]; a clamped key brings it into range instead.
bool Admit(const TKey& key, TValue& value) {
    Real x;
    if (auto* i = std::get_if<int>(&value)) x = *i;
    else if (auto* r = std::get_if<Real>(&value)) x = *r;
    else return true;
    switch (key.check) {
        case TCheck::Any: return true;
        case TCheck::AtLeast: return x >= key.lo;
        case TCheck::Above: return x > key.lo;
        case TCheck::Within: return x >= key.lo && x <= key.hi;
        case TCheck::Clamp:
            if (x < key.lo) x = key.lo;
            if (x > key.hi) x = key.hi;
            if (std::holds_alternative<int>(value)) value = static_cast<int>(x);
            else value = x;
            return true;
    }
    return true;
}

TValue Get(const TKey& key, const TSettings& settings) {
    // Only read through the pointer; the row's accessor is shared with Set.
    return std::visit([](auto* member) -> TValue { return *member; },
                      key.field(const_cast<TSettings&>(settings)));
}

void Set(const TKey& key, TSettings& settings, const TValue& value) {
    std::visit(
        [&value](auto* member) {
            using T = std::remove_pointer_t<decltype(member)>;
            *member = std::get<T>(value);
        },
        key.field(settings));
}

// The conic scan takes 2·MaxCoor/SolveStep samples; more than ten million would make it
// hang for minutes, so a pair read beyond that falls back: first the step, then the range,
// then both to the defaults.
void KeepScanBounded(TQVSettings& qv, int oldMaxCoor, Real oldSolveStep) {
    auto bounded = [&qv] { return qv.SolveStep > 0 && 2 * qv.MaxCoor / qv.SolveStep <= 1e7L; };
    if (bounded()) return;
    qv.SolveStep = oldSolveStep;
    if (bounded()) return;
    qv.MaxCoor = oldMaxCoor;
    if (bounded()) return;
    TSettings defaults;
    qv.MaxCoor = defaults.QV.MaxCoor;
    qv.SolveStep = defaults.QV.SolveStep;
}

}  // namespace

TSettings::TSettings() {
    for (const TKey& key : Keys)
        if (auto value = Parse(key.form, key.stored)) Set(key, *this, *value);
}

bool TSettings::Load(const std::string& path) {
    auto file = TIniFile::Load(path);
    if (!file) return false;
    Read(*file);
    return true;
}

void TSettings::Read(const TIniFile& file) {
    int oldMaxCoor = QV.MaxCoor;
    Real oldSolveStep = QV.SolveStep;
    for (const TKey& key : Keys) {
        auto text = file.Get(key.section, key.key);
        if (!text) continue;
        auto value = Parse(key.form, *text);
        if (value && Admit(key, *value)) Set(key, *this, *value);
    }
    KeepScanBounded(QV, oldMaxCoor, oldSolveStep);
    m_file.Merge(file);
}

TIniFile TSettings::ToIni() const {
    TIniFile file = m_file;
    for (const TKey& key : Keys) {
        if (!key.written) continue;
        auto text = Format(key.form, Get(key, *this));
        file.Set(key.section, key.key, text ? *text : std::string(key.stored));
    }
    return file;
}

std::string TSettings::Save(const std::string& path) const {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    return ToIni().Save(path);
}

bool operator==(const TSettings& a, const TSettings& b) {
    for (const TKey& key : Keys)
        if (Get(key, a) != Get(key, b)) return false;
    return true;
}

std::string UserSettingsPath(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/qv/qv.ini";
    if (home && home[0] != '\0') return std::string(home) + "/.config/qv/qv.ini";
    return {};
}

std::string UserSettingsPath() {
    return UserSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace qv
