// The numeric functions "moc" … "frac": one handler, the variant chooses the function.
#include "Queries.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>

#include "CallPattern.h"
#include "core/Numeric.h"
#include "script/Faults.h"
#include "script/MessageIds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The variants that are more than a function of one real.
constexpr int VariantPower = 0;
constexpr int VariantRoot = 1;
constexpr int VariantRandom = 19;

// 2^63: the first real beyond the 64-bit integers.
constexpr Real TwoTo63 = 9223372036854775808.0L;

// A result that must pass through a 64-bit integer and does not fit: the invalid operation
// the conversion would raise, so that the flag check reports it as an invalid argument.
Real OutOfIntegerRange(Real x) {
    std::feraiseexcept(FE_INVALID);
    return x;
}

Real Square(Real x) { return x * x; }
Real Cotangent(Real x) { return 1 / tanl(x); }
Real Degrees(Real x) { return x * 180 / Pi; }
Real Radians(Real x) { return x * Pi / 180; }

// "round" and "trunc" give integers, so their results are 64-bit integers; "int" and
// "frac" stay reals and take any value.
Real RoundToInteger(Real x) {
    std::optional<std::int64_t> n = RoundToInt64(x);
    return n ? static_cast<Real>(*n) : OutOfIntegerRange(x);
}
Real TruncToInteger(Real x) {
    const Real t = truncl(x);
    return t >= -TwoTo63 && t < TwoTo63 ? t : OutOfIntegerRange(x);
}
Real IntegerPart(Real x) { return truncl(x); }
Real FractionalPart(Real x) { return x - truncl(x); }

using TUnary = Real (*)(Real);

// ORDER MATH VARIANTS: the function of one argument of each variant; null where the
// handler computes it itself ("odm" checks its sign, "nahoda" draws from the runtime).
constexpr TUnary OneArgument[] = {
    Square,          // 0 moc
    nullptr,         // 1 odm
    sinl,            // 2 sin
    cosl,            // 3 cos
    tanl,            // 4 tan
    Cotangent,       // 5 cotan
    sinhl,           // 6 sinh
    coshl,           // 7 cosh
    tanhl,           // 8 tanh
    asinl,           // 9 arcsin
    acosl,           // 10 arccos
    atanl,           // 11 arctan
    asinhl,          // 12 arcsinh
    acoshl,          // 13 arccosh
    atanhl,          // 14 arctanh
    log10l,          // 15 log10
    log2l,           // 16 log2
    logl,            // 17 ln
    expl,            // 18 exp
    nullptr,         // 19 nahoda
    Degrees,         // 20 stupne
    Radians,         // 21 radiany
    fabsl,           // 22 abs
    RoundToInteger,  // 23 round
    TruncToInteger,  // 24 trunc
    IntegerPart,     // 25 int
    FractionalPart,  // 26 frac
};
constexpr int VariantCount = static_cast<int>(std::size(OneArgument));

// A pseudo-random integer k with 0 <= k < round(x) from one 64-bit draw u of [random]:
// k = (u * n) >> 64, exact in 128 bits, the same on every build. round(x) <= 0 gives 0
// without a draw.
__extension__ typedef unsigned __int128 TWideProduct;  // the 128 bits of a 64 x 64 product
Real RandomBelow(std::mt19937_64& random, Real x) {
    std::optional<std::int64_t> n = RoundToInt64(x);
    if (!n) return OutOfIntegerRange(x);
    if (*n <= 0) return 0;
    const TWideProduct product = static_cast<TWideProduct>(random()) * static_cast<std::uint64_t>(*n);
    return static_cast<Real>(static_cast<std::uint64_t>(product >> 64));
}

void MakeNumber(TCallPattern& call, Real value) { call.Make<TQVNumber>().value = value; }

// The result of [variant] for the one argument [x]; empty when no number is made.
std::optional<Real> OfOne(TCallPattern& call, int variant, Real x) {
    if (variant == VariantRoot) {
        if (x < 0) {
            call.Runtime().Report(TMsg::NegativeRoot);
            return std::nullopt;
        }
        return sqrtl(x);
    }
    if (variant == VariantRandom) return RandomBelow(call.Runtime().Random(), x);
    return OneArgument[variant](x);
}

// The result of [variant] for the two arguments [x] and [y]: only the powers have one.
Real OfTwo(int variant, Real x, Real y) {
    if (variant == VariantPower) return powl(x, y);
    if (variant == VariantRoot) return powl(x, 1 / y);
    return 0;
}

}  // namespace

TQVSRef BuiltinMoc(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(2)) return {};
    const int variant = call.variant;
    if (variant < 0 || variant >= VariantCount) return pattern.Finish(TMsg::BuiltinFailed);
    // The flags of the argument evaluation are not the function's; an invalid operation
    // inside it is an invalid argument (message 99), the others keep their own messages.
    ClearFloatFlags();
    if (pattern.Supplied() == 1) {
        pattern.ForEachCombination(0, 1, [&](const TCombination& v) {
            const auto* x = ObjectCast<TQVNumber>(v[0]);
            if (!x) return;
            std::optional<Real> value = OfOne(pattern, variant, x->value);
            CheckFloatFlags(true);
            if (value) MakeNumber(pattern, *value);
        });
    } else if (pattern.Supplied() == 2) {
        pattern.ForEachCombination(0, 2, [&](const TCombination& v) {
            const auto* x = ObjectCast<TQVNumber>(v[0]);
            const auto* y = ObjectCast<TQVNumber>(v[1]);
            if (!x || !y) return;
            const Real value = OfTwo(variant, x->value, y->value);
            CheckFloatFlags(true);
            MakeNumber(pattern, value);
        });
    }
    return pattern.Finish(TMsg::BuiltinFailed);
}

}  // namespace qv
