// The calling pattern shared by the built-ins that make objects from their arguments.
#include "CallPattern.h"

#include <algorithm>
#include <climits>

#include "core/Numeric.h"
#include "script/Evaluator.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv {
// The length check comes first, so the loop never reads kinds past the zero that ends the form. A
// value fits position i when its kind's bit is in kinds[i]. For example, kinds {Plane, Point,
// Number} given a plane, a point and a text fails at i = 2.
bool TForm::Fits(std::span<TQVObject* const> values) const {
    if (static_cast<int>(values.size()) != Arity()) return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if ((kinds[i] & KindBit(values[i]->Kind())) == 0) return false;
    return true;
}

TCallPattern::TCallPattern(TRuntime& runtime, const TBuiltinCall& call)
    : m_runtime(runtime), m_call(call) {}

// A negative [most] means no limit, and 0 reads nothing. Each argument adds one list, so
// m_arguments lines up with the argument positions.
bool TCallPattern::ReadUpTo(int most) {
    const std::string_view text = m_call.arguments;
    const int size = static_cast<int>(text.size());
    // The argument text starts with its bracket: reading starts after it.
    int position = 1;
    if (most > 0) m_arguments.reserve(static_cast<std::size_t>(most));
    while (position < size && (most < 0 || static_cast<int>(m_arguments.size()) < most)) {
        const int before = position;
        TQVSRef value = EvaluateExpression(m_runtime, text, position);
        // An argument that failed has reported; the call gives nothing more.
        if (m_runtime.run.error) return false;
        // Only an argument that gave a value moves m_supplied, so trailing empty arguments are not
        // counted. For a, empty, b, empty, m_supplied goes 1, 1, 3, 3.
        if (value) {
            m_arguments.push_back(std::move(value));
            m_supplied = static_cast<int>(m_arguments.size());
        } else {
            // An empty argument still takes its position with an empty list, so later arguments
            // keep their indices.
            m_arguments.push_back(MakeTemporary(m_runtime));
        }
        // If the evaluator did not advance, looping again would spin on the same text.
        if (position <= before) break;  // never read the same text twice
    }
    return true;
}

// Clamping keeps a negative count from turning into ReadUpTo's unlimited reading.
bool TCallPattern::ReadArguments(int most) { return ReadUpTo(std::max(most, 0)); }

bool TCallPattern::ReadAllArguments() { return ReadUpTo(-1); }

const TQVS& TCallPattern::Argument(int i) const { return *m_arguments.at(static_cast<std::size_t>(i)); }

std::vector<TQVObject*> TCallPattern::ValuesFrom(int first) const {
    std::vector<TQVObject*> values;
    // Empty arguments beyond m_supplied are never visited, and a negative [first] starts at 0.
    for (int i = std::max(first, 0); i < m_supplied; ++i)
        for (TQVObject* object : Argument(i)) values.push_back(object);
    return values;
}

std::vector<TVec3> TCallPattern::PointsFrom(int first) const {
    std::vector<TVec3> points;
    // Values that are not points are dropped silently.
    for (TQVObject* object : ValuesFrom(first))
        if (const auto* point = ObjectCast<TPoint>(object)) points.push_back(point->position);
    return points;
}

void TCallPattern::ApplyForms(std::span<const TForm> forms) {
    // The group of forms as long as the call: the first of them that fits takes a combination.
    auto inGroup = [&](const TForm& form) { return form.Arity() == m_supplied; };
    // When no form has the supplied length, no combination is walked and Finish later sees nothing
    // made.
    if (std::none_of(forms.begin(), forms.end(), inGroup)) return;
    ForEachCombination(0, m_supplied, [&](const TCombination& values) {
        for (const TForm& form : forms)
            if (inGroup(form) && form.Fits(values.Values())) {
                form.make(*this, values);
                return;
            }
    });
}

bool TCallPattern::CheckHostStop() {
    // The counter grows once per combination, so the host runs its events on the 4096th, 8192nd
    // and so on.
    if (++m_combinations % EventInterval != 0) return false;
    {
        THostCallGuard guard;
        m_runtime.Host().ProcessEvents();
    }
    // Only ending a run suppresses its messages: the end command, "konec", the timeout.
    if (m_runtime.run.suppressMessages) m_stopped = true;
    return m_stopped;
}

TQVS& TCallPattern::Result() {
    // The list is made lazily, so MadeAny stays false until a maker appends something.
    if (!m_result) m_result = MakeTemporary(m_runtime);
    return *m_result;
}

TLine& TCallPattern::MakeLine(TVec3 p1, TVec3 p2, TLineKind kind) {
    TLine& line = Make<TLine>();
    line.p1 = p1;
    line.p2 = p2;
    line.lineKind = kind;
    // Only a full line keeps the describe flags of both slots.
    if (kind != TLineKind::Full) {
        line.Slot(1).flag = false;
        line.Slot(2).flag = false;
    }
    return line;
}

TPoint& TCallPattern::MakePoint(TVec3 position) {
    TPoint& point = Make<TPoint>();
    point.position = position;
    return point;
}

void TCallPattern::Discard(TQVObject* object) { DestroyObject(object); }

std::string TCallPattern::ArgumentText() const {
    std::string_view text = m_call.arguments;
    // This drops the opening bracket. An empty text stays empty rather than calling substr on it.
    return std::string(text.empty() ? text : text.substr(1));
}

std::string TCallPattern::DisplayName() const {
    return m_runtime.Languages().TranslateFunctionBack(m_runtime.Program().language, std::string(m_call.name));
}

void TCallPattern::Report(TMsg message) { m_runtime.Report(message, {ArgumentText()}, true); }

void TCallPattern::ReportGeneric() {
    m_runtime.Report(TMsg::BuiltinFailed, {DisplayName(), ArgumentText()}, true);
}

void TCallPattern::ReportText(const std::string& text) {
    m_runtime.ReportError(m_runtime.CurrentLine(), text, true);
}

void TCallPattern::Warn(TMsg message, std::initializer_list<TMessageArg> args) {
    m_runtime.Report(message, args, false);
}

bool TCallPattern::ErrorBox(const std::string& text) {
    TBoxAnswer answer;
    {
        THostCallGuard guard;
        answer = m_runtime.Host().ErrorBox(text, true);
    }
    // Any answer but Cancel lets the handler go on.
    if (answer != TBoxAnswer::Cancel) return true;
    EndRunLikeUser(m_runtime);
    m_stopped = true;
    return false;
}

TQVSRef TCallPattern::Finish(TMsg failureMessage) {
    if (MadeAny()) return std::move(m_result);
    // After the run was ended, the failure stays silent.
    if (!m_stopped) {
        if (failureMessage == TMsg::BuiltinFailed) ReportGeneric();
        else Report(failureMessage);
    }
    return {};
}

TQVSRef TCallPattern::FinishWithText(const std::string& failureText) {
    if (MadeAny()) return std::move(m_result);
    if (!m_stopped) ReportText(failureText);
    return {};
}

TQVSRef RunForms(TRuntime& runtime, const TBuiltinCall& call, std::span<const TForm> forms,
                 TMsg failureMessage) {
    int longest = 0;
    // With forms of arity 4 and 3, four arguments are read, and ApplyForms then picks the group by
    // the number actually supplied.
    for (const TForm& form : forms) longest = std::max(longest, form.Arity());
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(longest)) return {};
    pattern.ApplyForms(forms);
    return pattern.Finish(failureMessage);
}

std::optional<std::int32_t> RoundToInt32(Real x) {
    std::optional<std::int64_t> n = RoundToInt64(x);
    // An empty result from RoundToInt64 and a value outside the 32-bit range both give empty.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*n);
}

std::int32_t RoundClamped(Real x) {
    // NaN gives 0. Otherwise the result is clamped after rounding halves to even: 2.5 gives 2, and
    // 3e9 gives INT32_MAX.
    if (std::isnan(x)) return 0;
    Real r = RoundHalfEven(x);
    if (r <= INT32_MIN) return INT32_MIN;
    if (r >= INT32_MAX) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

TColourValue ColourFromNumber(Real x) {
    if (std::isnan(x)) return 0;
    Real r = RoundHalfEven(x);
    // Negative values give 0, and 4294967295 or more gives 0xFFFFFFFF.
    if (r <= 0) return 0;
    if (r >= 4294967295.0L) return 0xFFFFFFFFu;
    return static_cast<TColourValue>(r);
}

void EndRunLikeUser(TRuntime& runtime) {
    TRunState& run = runtime.run;
    run.error = true;
    // CheckHostStop treats suppressMessages as the run having ended.
    run.suppressMessages = true;
    run.paused = false;
    run.stepMode = false;
}

}  // namespace qv
