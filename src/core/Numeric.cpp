// Shared numeric helpers.
#include "Numeric.h"

#include <cerrno>
#include <cfenv>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <utf8.h>

namespace qv {

// The comparison is strict: a difference of exactly Eps counts as unequal.
bool Eq(Real a, Real b) { return fabsl(b - a) < Eps; }

bool WithinTolerance(Real tolerance, Real a, Real b) { return fabsl(b - a) < tolerance; }

// Values within Eps of zero count as 0. For example, SignEps(5e-9) is 0 and SignEps(-2e-8) is -1.
int SignEps(Real x) {
    if (Eq(x, 0.0L)) return 0;
    return x > 0 ? 1 : -1;
}

// Works from floorl, so ties go to the even neighbour under any rounding mode. For 2.5: floor 2,
// diff 0.5, 2 is even, so the result is 2. For -2.5: floor -3, fmodl(-3, 2) is -1, so the result
// is -2.
Real RoundHalfEven(Real x) {
    if (!std::isfinite(x)) return x;
    // nearbyintl follows the current rounding mode; make the tie rule independent of it.
    Real r = floorl(x);
    Real diff = x - r;
    if (diff > 0.5L) return r + 1;
    if (diff < 0.5L) return r;
    return fmodl(r, 2.0L) == 0 ? r : r + 1;
}

std::optional<std::int64_t> RoundToInt64(Real x) {
    Real r = RoundHalfEven(x);
    // 2^63 is exactly representable; the valid range is [-2^63, 2^63).
    constexpr Real Limit = 9223372036854775808.0L;
    // Written as a negated range test so that NaN, which fails both comparisons, also returns
    // empty.
    if (!(r >= -Limit && r < Limit)) return std::nullopt;
    return static_cast<std::int64_t>(r);
}

// Clamps decimals to 0…30 and width to 0…200. It measures the output with a null snprintf, formats
// into a buffer one byte longer for the terminator, then pops that byte off.
std::string FormatFixed(int width, int decimals, Real x) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    if (width < 0) width = 0;
    if (width > 200) width = 200;
    int n = std::snprintf(nullptr, 0, "%*.*Lf", width, decimals, x);
    if (n < 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%*.*Lf", width, decimals, x);
    out.pop_back();
    // A value that rounds to zero prints without the sign of a tiny negative.
    auto first = out.find_first_not_of(' ');
    // For example, -0.0004 with 2 decimals prints "-0.00", which has no nonzero digit. The minus
    // is dropped, and if the text fell below width a leading space restores the alignment.
    // Infinities and NaN keep their sign.
    if (first != std::string::npos && out[first] == '-' &&
        out.find_first_of("123456789", first) == std::string::npos && std::isfinite(x)) {
        out.erase(first, 1);
        if (static_cast<int>(out.size()) < width) out.insert(0, 1, ' ');
    }
    return out;
}

std::string FormatNumber(int width, int decimals, Real x) {
    // Integral within Eps means no decimals: 3.000000001 prints "3", while 3.5 with 2 decimals
    // prints "3.50".
    return FormatFixed(width, Eq(truncl(x), x) ? 0 : decimals, x);
}

std::string IntToText(std::int64_t n) { return std::to_string(n); }

std::optional<int> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops once the magnitude passes 2147483648, the largest that can still end up as
        // INT_MIN. This keeps long digit strings from overflowing long long; the final range check
        // then rejects +2147483648.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

int TextToInt(const std::string& text) { return ParseInt(text).value_or(0); }

std::string ReverseText(const std::string& text) {
    // Invalid UTF-8 is reversed byte by byte. Valid text is reversed by code point, so multi-byte
    // characters stay whole.
    if (!utf8::is_valid(text.begin(), text.end())) return std::string(text.rbegin(), text.rend());
    std::u32string wide = utf8::utf8to32(text);
    std::string out;
    utf8::utf32to8(wide.rbegin(), wide.rend(), std::back_inserter(out));
    return out;
}

}  // namespace qv
