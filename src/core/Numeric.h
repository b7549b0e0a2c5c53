// Shared numeric helpers: tolerance comparisons, signs, rounding and number formatting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Real.h"

namespace qv {

// True when |b - a| < Eps (strict).
bool Eq(Real a, Real b);

// True when |b - a| < tolerance (strict).
bool WithinTolerance(Real tolerance, Real a, Real b);

// 0 when x is within Eps of 0, otherwise the sign of x (1 or -1).
int SignEps(Real x);

// Nearest integer with halves to even (2.5 -> 2, 3.5 -> 4); NaN and infinities pass through.
Real RoundHalfEven(Real x);

// Rounds x halves to even into a 64-bit integer; empty for NaN and values beyond the range.
std::optional<std::int64_t> RoundToInt64(Real x);

// x in fixed-point notation with [decimals] digits, or with none when x is integral within
// Eps; right-aligned in at least [width] characters, "." as the decimal separator.
std::string FormatNumber(int width, int decimals, Real x);

// x in fixed-point notation with exactly [decimals] digits, right-aligned in [width].
std::string FormatFixed(int width, int decimals, Real x);

// Plain decimal, a minus sign for negatives.
std::string IntToText(std::int64_t n);

// The decimal value of [text] (an optional sign and digits, nothing else); 0 when it is not
// a number or does not fit 32 bits.
int TextToInt(const std::string& text);

// Like TextToInt, but empty instead of 0 for a text that is not a number.
std::optional<int> ParseInt(const std::string& text);

// The characters of [text] (UTF-8) in reverse order.
std::string ReverseText(const std::string& text);

}  // namespace qv
