// The list and value queries: "delka", "pocet", "typ", "toc", "kopie" and "datum".
#include "Queries.h"

#include <clocale>
#include <cmath>
#include <optional>
#include <string_view>

#include "CallPattern.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// "datum" takes day offsets within this many days of today; the calendar arithmetic of
// the C library is only sure within int, and no date farther away means anything.
constexpr Real MaxDayOffset = 10'000'000;

// The number of characters of the UTF-8 text [text]: every byte that does not continue a
// character starts one.
Real CharacterCount(std::string_view text) {
    Real count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// The first value of argument [i] as a number, or empty.
std::optional<Real> FirstNumber(const TCallPattern& call, int i) {
    if (i >= call.Supplied() || call.Argument(i).Empty()) return std::nullopt;
    if (const auto* number = ObjectCast<TQVNumber>(call.Argument(i).At(0))) return number->value;
    return std::nullopt;
}

// The local date [days] days from today, at noon so that a change of daylight saving time
// cannot move it to another day.
std::tm DateFromToday(long days) {
    const std::time_t now = std::time(nullptr);
    std::tm date{};
    localtime_r(&now, &date);
    date.tm_mday += static_cast<int>(days);
    date.tm_hour = 12;
    date.tm_min = date.tm_sec = 0;
    date.tm_isdst = -1;
    std::mktime(&date);
    return date;
}

void MakeText(TCallPattern& call, std::string text) { call.Make<TQVText>().text = std::move(text); }

// Whether [locale] names the C locale: "C", "POSIX", or "C" with an encoding ("C.UTF-8").
bool IsCLocale(const char* locale) {
    if (!locale) return true;
    const std::string_view name(locale);
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

}  // namespace

std::string FormatShortDate(const std::tm& date) {
    if (IsCLocale(std::setlocale(LC_TIME, nullptr)))
        return std::to_string(date.tm_mday) + "." + std::to_string(date.tm_mon + 1) + "." +
               std::to_string(date.tm_year + 1900);
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%x", &date);
    return std::string(buffer, length);
}

TQVSRef BuiltinDelka(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(1)) return {};
    for (TQVObject* object : pattern.ValuesFrom(0)) {
        if (const auto* text = ObjectCast<TQVText>(object)) {
            pattern.Make<TQVNumber>().value = CharacterCount(text->text);
        } else if (const auto* caption = ObjectCast<TQVLabel>(object)) {
            Real width;
            {
                THostCallGuard guard;
                width = runtime.Host().MeasureCaption(*caption);
            }
            pattern.Make<TQVNumber>().value = width;
        }
    }
    return pattern.Finish(TMsg::BuiltinFailed);
}

TQVSRef BuiltinPocet(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(1)) return {};
    if (pattern.Supplied() >= 1) pattern.Make<TQVNumber>().value = pattern.Argument(0).Count();
    return pattern.Finish(TMsg::BuiltinFailed);
}

TQVSRef BuiltinTyp(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(1)) return {};
    for (TQVObject* object : pattern.ValuesFrom(0)) MakeText(pattern, std::string(KindName(object)));
    return pattern.Finish(TMsg::BuiltinFailed);
}

// The start and the direction are whole numbers; the positions are taken modulo the
// count, so any start reaches a value of the list.
TQVSRef BuiltinToc(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(3)) return {};
    const std::optional<Real> start = FirstNumber(pattern, 1);
    const std::optional<Real> direction = FirstNumber(pattern, 2);
    if (pattern.Supplied() < 3 || !start || !direction) return pattern.Finish(TMsg::BuiltinFailed);
    const TQVS& values = pattern.Argument(0);
    const int n = values.Count();
    if (n == 0) return MakeTemporary(runtime);
    Real first = fmodl(truncl(*start), n);
    if (first < 0) first += n;
    const int base = static_cast<int>(first);
    const bool backwards = truncl(*direction) == -1;
    for (int k = 0; k < n; ++k) {
        const int step = backwards ? n - 1 - k : k;
        values.At((base + step) % n)->CloneInto(pattern.Result());
    }
    return pattern.Finish(TMsg::BuiltinFailed);
}

TQVSRef BuiltinKopie(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(1)) return {};
    if (pattern.Supplied() < 1) return pattern.Finish(TMsg::BuiltinFailed);
    return pattern.Argument(0).Clone({}, true);
}

TQVSRef BuiltinDatum(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(1)) return {};
    if (pattern.Supplied() == 0) {
        MakeText(pattern, FormatShortDate(DateFromToday(0)));
    } else {
        for (TQVObject* object : pattern.ValuesFrom(0)) {
            const auto* days = ObjectCast<TQVNumber>(object);
            // Part days count from the start of today: -0.5 is yesterday.
            if (!days || !(fabsl(days->value) <= MaxDayOffset)) continue;
            MakeText(pattern, FormatShortDate(DateFromToday(static_cast<long>(floorl(days->value)))));
        }
    }
    return pattern.Finish(TMsg::BuiltinFailed);
}

}  // namespace qv
