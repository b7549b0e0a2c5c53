// The calling pattern shared by the built-ins that make objects from their arguments:
// reading the arguments, choosing a form by their number, running through every
// combination of their values, the messages of one call and the result list.
//
// A typical handler is a table of forms and one line:
//
//     // bod(x, y, z) and bod(x, y): points from coordinates.
//     void PointFromCoordinates(TCallPattern& call, const TCombination& v) {
//         call.Make<TPoint>().position = {v.Number(0), v.Number(1), v.Count() > 2 ? v.Number(2) : 0};
//     }
//     const TForm PointForms[] = {
//         {{Accepts::Number, Accepts::Number, Accepts::Number}, PointFromCoordinates},
//         {{Accepts::Number, Accepts::Number}, PointFromCoordinates},
//     };
//     TQVSRef BuiltinBod(TRuntime& rt, const TBuiltinCall& c) { return RunForms(rt, c, PointForms, TMsg::NoPoint); }
//
// RunForms reads as many arguments as the longest form has, keeps the forms whose length
// equals the number actually supplied, and runs through every combination of one value of
// each argument (the first argument outermost, each list in its own order). Each
// combination goes to the first form of the group whose kinds it fits; one that fits none
// is skipped silently. A form maker appends what it makes to the result list, may report a
// message for its combination (the handler goes on with the next one) and destroys an
// object it made and then found invalid. When nothing at all was made, the call reports
// its failure message and gives no value.
//
// Handlers that need another shape (all values of all arguments, a list taken as a whole,
// a first argument read on its own) use the pieces below directly: ReadArguments or
// ReadAllArguments, ForEachCombination, the result and message helpers, and Finish.
#pragma once

#include <array>
#include <cfenv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Real.h"
#include "geometry/Plane.h"
#include "script/Functions.h"
#include "script/Messages.h"
#include "script/Object.h"
#include "script/ObjectKinds.h"
#include "script/ValueList.h"

namespace qv {

class TRuntime;

// The kinds of value a form accepts at one argument position: a set of object kinds, one
// bit per TObjectKind.
using TKindSet = std::uint32_t;

constexpr TKindSet KindBit(TObjectKind kind) { return TKindSet{1} << static_cast<unsigned>(kind); }

// The kind sets forms are written with; combine them with "|" (Number | Text).
namespace Accepts {
inline constexpr TKindSet Nothing = KindBit(TObjectKind::Nothing);
inline constexpr TKindSet Number = KindBit(TObjectKind::Number);
inline constexpr TKindSet Group = KindBit(TObjectKind::Group);
inline constexpr TKindSet Text = KindBit(TObjectKind::Text);
inline constexpr TKindSet Vector = KindBit(TObjectKind::Vector);
inline constexpr TKindSet Style = KindBit(TObjectKind::Style);
inline constexpr TKindSet Point = KindBit(TObjectKind::Point);
inline constexpr TKindSet Line = KindBit(TObjectKind::Line);  // segments and half-lines too
inline constexpr TKindSet Fill = KindBit(TObjectKind::Fill);
inline constexpr TKindSet Plane = KindBit(TObjectKind::Plane);
inline constexpr TKindSet Circle = KindBit(TObjectKind::Circle);
inline constexpr TKindSet Ellipse = KindBit(TObjectKind::Ellipse);
inline constexpr TKindSet Conic = KindBit(TObjectKind::Conic);
inline constexpr TKindSet Image = KindBit(TObjectKind::Image);
inline constexpr TKindSet Label = KindBit(TObjectKind::Label);
inline constexpr TKindSet Polyline = KindBit(TObjectKind::Polyline);
inline constexpr TKindSet Any = ~TKindSet{0};
}  // namespace Accepts

// One combination of argument values: value [i] comes from argument i of the form. The
// typed readers assume the form has already checked the kind at [i].
class TCombination {
public:
    explicit TCombination(std::span<TQVObject* const> values) : m_values(values) {}

    int Count() const { return static_cast<int>(m_values.size()); }
    std::span<TQVObject* const> Values() const { return m_values; }
    TQVObject* operator[](int i) const { return m_values[static_cast<std::size_t>(i)]; }

    // Value [i] as a T.
    template <class T>
    const T& As(int i) const { return static_cast<const T&>(*(*this)[i]); }

    Real Number(int i) const { return As<TQVNumber>(i).value; }
    const std::string& Text(int i) const { return As<TQVText>(i).text; }
    TVec3 Vector(int i) const { return As<TQVVector>(i).components; }
    TVec3 Point(int i) const { return As<TPoint>(i).position; }
    const TLine& Line(int i) const { return As<TLine>(i); }
    const TPlaneCoef& Plane(int i) const { return As<TPlane>(i).coef; }

private:
    std::span<TQVObject* const> m_values;
};

class TCallPattern;

// Makes the objects of one combination that fits its form.
using TFormMaker = void (*)(TCallPattern& call, const TCombination& values);

// One form of a handler: the kinds accepted at each argument position and the maker.
struct TForm {
    static constexpr int MaxArity = 8;
    std::array<TKindSet, MaxArity> kinds{};  // the first 0 ends the form
    TFormMaker make = nullptr;

    // The number of arguments of the form.
    constexpr int Arity() const {
        int n = 0;
        while (n < MaxArity && kinds[static_cast<std::size_t>(n)] != 0) ++n;
        return n;
    }

    // Whether [values] (exactly Arity() of them) have the kinds of the form.
    bool Fits(std::span<TQVObject* const> values) const;
};

// One call of a built-in that follows the pattern: its arguments, its result list and its
// messages. Lives on the handler's stack for the duration of the call; the argument lists
// are released when it goes.
class TCallPattern {
public:
    TCallPattern(TRuntime& runtime, const TBuiltinCall& call);
    TCallPattern(const TCallPattern&) = delete;
    TCallPattern& operator=(const TCallPattern&) = delete;

    TRuntime& Runtime() const { return m_runtime; }
    // The canonical name the built-in was called by ("usecka", "hyperbola", …).
    std::string_view Name() const { return m_call.name; }
    int Variant() const { return m_call.variant; }

    // --- Arguments --------------------------------------------------------------------

    // Reads at most [most] arguments from the argument text, one value list each; an empty
    // argument gives an empty list. Further arguments are left unread. Returns false when
    // the run failed while an argument was evaluated (it has reported; the handler then
    // gives no value and reports nothing more).
    bool ReadArguments(int most);
    // Reads every argument; false as for ReadArguments.
    bool ReadAllArguments();

    // The number of arguments supplied: up to the last one that was not empty text.
    int Supplied() const { return m_supplied; }
    // Argument [i] (0-based, below Supplied()); empty text gives an empty list.
    const TQVS& Argument(int i) const;

    // Every value of arguments [first] … Supplied() - 1, in order.
    std::vector<TQVObject*> ValuesFrom(int first) const;
    // The positions of the point values among ValuesFrom([first]), in order.
    std::vector<TVec3> PointsFrom(int first) const;

    // --- Combinations -----------------------------------------------------------------

    // Calls [visit] with every combination of one value from each of the arguments
    // [first] … [first] + [count] - 1 (the first of them outermost, each list in its own
    // order). Nothing when one of them is empty or missing. Stops early when the run has
    // been ended (the error box's Cancel, the end command, qvc's timeout): every few
    // thousand combinations the host may handle its events, so a huge product can still be
    // stopped by the user.
    template <class Visit>
    void ForEachCombination(int first, int count, Visit&& visit);

    // Runs every combination of the supplied arguments through the first fitting form of
    // [forms] whose arity equals Supplied().
    void ApplyForms(std::span<const TForm> forms);

    // --- Results ----------------------------------------------------------------------

    // The result list, made on first use.
    TQVS& Result();
    // Whether anything has been made.
    bool MadeAny() const { return m_result && !m_result->Empty(); }

    // A new T appended to the result.
    template <class T>
    T& Make() { return qv::Make<T>(Result()); }

    // A new line from [p1] to [p2] of [kind] appended to the result. Segments and
    // half-lines are not described by default: the describe flags of both views are
    // cleared.
    TLine& MakeLine(TVec3 p1, TVec3 p2, TLineKind kind);

    // A new point at [position] appended to the result.
    TPoint& MakePoint(TVec3 position);

    // Destroys [object], made by this call and then found invalid.
    void Discard(TQVObject* object);

    // --- Messages ---------------------------------------------------------------------

    // The argument text as written between the brackets.
    std::string ArgumentText() const;
    // The function's name as the script's current language writes it.
    std::string DisplayName() const;

    // Reports message [message] formatted with the argument text, as an error at the
    // current line. The handler goes on with its next combination.
    void Report(TMsg message);
    // Reports the generic failure (the name and the argument text).
    void ReportGeneric();
    // Reports the fixed [text] as an error at the current line.
    void ReportText(const std::string& text);
    // Adds message [message] formatted with [args] as a warning (listed unless messages
    // are suppressed; the run goes on).
    void Warn(TMsg message, std::initializer_list<TMessageArg> args);

    // Shows the error box [text] (OK and Cancel) through the host. Cancel ends the run as
    // the end command does, and no further combination is tried. Returns false after a
    // Cancel.
    bool ErrorBox(const std::string& text);

    // Whether the run was ended during this call.
    bool Stopped() const { return m_stopped; }

    // --- The end of the call ----------------------------------------------------------

    // The result of the call: the result list when anything was made. Otherwise reports
    // [failureMessage] (TMsg::BuiltinFailed: the generic failure, with the name) and gives no value; so it
    // does, silently, when the run was ended.
    TQVSRef Finish(TMsg failureMessage);
    // The same with a fixed failure text.
    TQVSRef FinishWithText(const std::string& failureText);

private:
    // Once every this many combinations the host may handle its events.
    static constexpr unsigned EventInterval = 4096;

    bool ReadUpTo(int most);
    bool CheckHostStop();

    TRuntime& m_runtime;
    TBuiltinCall m_call;  // views into the caller's argument text, which outlives the call
    std::vector<TQVSRef> m_arguments;  // empty text gives an empty temporary
    int m_supplied = 0;
    TQVSRef m_result;
    unsigned m_combinations = 0;
    bool m_stopped = false;
};

// Reads at most as many arguments as the longest of [forms] has, applies the forms and
// finishes with [failureMessage] (TMsg::BuiltinFailed for the generic failure): the whole work of a handler
// that is only a table of forms.
TQVSRef RunForms(TRuntime& runtime, const TBuiltinCall& call, std::span<const TForm> forms,
                 TMsg failureMessage);

// --- Conversions of argument numbers ---------------------------------------------------

// [x] rounded to the nearest integer, halves to even; empty when it does not fit 32 bits.
std::optional<std::int32_t> RoundToInt32(Real x);

// [x] rounded as RoundToInt32, clamped to the 32-bit range: for fields that only store it.
std::int32_t RoundClamped(Real x);

// A colour given as a number (0x00BBGGRR): rounded, and clamped to the 32 bits of a colour.
TColourValue ColourFromNumber(Real x);

// A flag given as a number: true when [x] truncated toward zero is not 0.
inline bool IsFlag(Real x) { return truncl(x) != 0; }

// Ends the run as the end command does: the statement loop unwinds, and the error list
// will hold only the closing line.
void EndRunLikeUser(TRuntime& runtime);

// Keeps the floating-point status flags of the run out of reach of a host call and the
// host's flags out of the run: a picture decoder or a dialog may raise flags that are no
// fault of the script.
class THostCallGuard {
public:
    THostCallGuard() { std::feholdexcept(&m_env); }
    ~THostCallGuard() { std::fesetenv(&m_env); }
    THostCallGuard(const THostCallGuard&) = delete;
    THostCallGuard& operator=(const THostCallGuard&) = delete;

private:
    std::fenv_t m_env;
};

// --- Template definitions ---------------------------------------------------------------

// [n] slots, one per argument: inline up to the longest form, on the heap beyond, so that
// the usual call walks its combinations without allocating.
template <class T>
class TArgumentSlots {
public:
    explicit TArgumentSlots(std::size_t n) : m_size(n) {
        if (n > m_inline.size()) m_heap.resize(n);
        m_data = n > m_inline.size() ? m_heap.data() : m_inline.data();
    }
    TArgumentSlots(const TArgumentSlots&) = delete;
    TArgumentSlots& operator=(const TArgumentSlots&) = delete;

    T& operator[](std::size_t i) { return m_data[i]; }
    std::size_t Size() const { return m_size; }
    std::span<T> Span() { return {m_data, m_size}; }

private:
    std::array<T, TForm::MaxArity> m_inline{};
    std::vector<T> m_heap;
    T* m_data;
    std::size_t m_size;
};

template <class Visit>
void TCallPattern::ForEachCombination(int first, int count, Visit&& visit) {
    if (count <= 0 || first < 0 || first + count > m_supplied || m_stopped) return;
    const auto n = static_cast<std::size_t>(count);
    TArgumentSlots<const TQVS*> lists(n);
    for (std::size_t k = 0; k < n; ++k) {
        const TQVS& list = Argument(first + static_cast<int>(k));
        if (list.Empty()) return;
        lists[k] = &list;
    }
    TArgumentSlots<int> index(n);
    TArgumentSlots<TQVObject*> values(n);
    for (;;) {
        // Makers leave the argument lists alone; should one shrink all the same, stop.
        for (std::size_t k = 0; k < n; ++k) {
            if (index[k] >= lists[k]->Count()) return;
            values[k] = lists[k]->At(index[k]);
        }
        visit(TCombination(values.Span()));
        if (m_stopped || CheckHostStop()) return;
        // The last argument varies fastest.
        int k = count - 1;
        while (k >= 0 && ++index[static_cast<std::size_t>(k)] >= lists[static_cast<std::size_t>(k)]->Count()) {
            index[static_cast<std::size_t>(k)] = 0;
            --k;
        }
        if (k < 0) return;
    }
}

}  // namespace qv
