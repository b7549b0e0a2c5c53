// Operate: assignment, ":=", indexing, the unary operators, and the binary operators applied
// to every pair of elements, with the number table here and the other kinds in
// OperatorTables.cpp.
#include "script/Operators.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/Numeric.h"
#include "script/Faults.h"
#include "script/OperatorTables.h"
#include "script/Runtime.h"

namespace qv {

namespace {

// «a..b» may not ask for more numbers than this: a typo such as 1..1e12 must not exhaust
// memory.
constexpr std::uint64_t MaxRangeLength = 1000000;

// 2^63: the first real that no longer fits a signed 64-bit integer.
constexpr Real TwoPow63 = 9223372036854775808.0L;

// trunc([x]) as a 64-bit integer. A NaN or a value outside the 64-bit range would be
// undefined in C++; the hardware calls it an invalid operation, and so do we.
std::int64_t TruncToInt64(Real x) {
    if (std::isnan(x)) throw EArithmeticFault(TArithmeticFault::InvalidOperation);
    Real t = truncl(x);
    if (!(t >= -TwoPow63 && t < TwoPow63)) throw EArithmeticFault(TArithmeticFault::InvalidOperation);
    return static_cast<std::int64_t>(t);
}

// [l] to the power [r]. Integral exponents multiply, so a negative base is allowed there;
// every other exponent goes through the logarithm, where a negative base raises the
// invalid-operation flag.
Real Power(Real l, Real r) {
    if (r == 0) return 1;
    if (l == 0 && r > 0) return 0;
    if (truncl(r) == r && fabsl(r) <= 2147483647.0L) {
        auto n = static_cast<std::uint64_t>(fabsl(r));
        Real result = 1, base = l;
        // Square only while bits remain: a last squaring could overflow for nothing.
        for (;;) {
            if (n & 1) result *= base;
            n >>= 1;
            if (n == 0) break;
            base *= base;
        }
        return r < 0 ? 1 / result : result;
    }
    return expl(r * logl(l));
}

// Appends trunc([l]) … trunc([r]) ascending to [out].
void AppendRange(TRuntime& runtime, TQVS& out, Real l, Real r) {
    std::int64_t from = TruncToInt64(l), to = TruncToInt64(r);
    if (to < from) return;
    // Unsigned difference: exact for every from <= to, where the signed one can overflow.
    std::uint64_t span = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
    if (span >= MaxRangeLength) {
        runtime.Report(TMsg::RangeTooLong);
        return;
    }
    for (std::uint64_t k = 0; k <= span; ++k)
        AddNumber(out, static_cast<Real>(from + static_cast<std::int64_t>(k)));
}

// The number table: [op] on the values [l] and [r].
void ApplyNumbers(TRuntime& runtime, TQVS& out, Real l, TToken op, Real r) {
    switch (op) {
        case TToken::Plus: AddNumber(out, l + r); break;
        case TToken::Minus: AddNumber(out, l - r); break;
        case TToken::Times: AddNumber(out, l * r); break;
        case TToken::Divide: AddNumber(out, l / r); break;
        case TToken::Remainder: {
            std::int64_t a = TruncToInt64(l), b = TruncToInt64(r);
            if (b == 0) throw EScriptFailure("integer division by zero");
            // INT64_MIN % -1 traps on x86; its remainder is 0.
            AddNumber(out, b == -1 ? 0.0L : static_cast<Real>(a % b));
            break;
        }
        case TToken::Power: AddNumber(out, Power(l, r)); break;
        case TToken::Less: AddTruth(out, l < r); break;
        case TToken::Greater: AddTruth(out, l > r); break;
        case TToken::LessEqual: AddTruth(out, l < r || Eq(l, r)); break;
        case TToken::GreaterEqual: AddTruth(out, l > r || Eq(l, r)); break;
        case TToken::Equal: AddTruth(out, Eq(l, r)); break;
        case TToken::NotEqual: AddTruth(out, !Eq(l, r)); break;
        case TToken::And: AddTruth(out, l != 0 && r != 0); break;
        case TToken::Or: AddTruth(out, l != 0 || r != 0); break;
        case TToken::Range: AppendRange(runtime, out, l, r); break;
        default: break;
    }
}

// "=": a new name takes a copy of the value; a variable of the same function gains the
// value's objects; a variable of another function is shadowed by a local copy.
TQVSRef Assign(TRuntime& runtime, TQVS& left, TQVS& right) {
    if (left.IsUnbound()) {
        if (right.IsUnbound()) {
            runtime.Report(TMsg::UnknownName, {right.Name()});
            return nullptr;
        }
        return right.Clone(left.Name(), false);
    }
    if (left.IsTemporary() || left.IsDerived()) {
        runtime.Report(TMsg::AssignToNonVariable);
        return nullptr;
    }
    if (&left == &right) {
        // «A = A» doubles A; the count is taken first because the copies land in A itself.
        int count = left.Count();
        for (int i = 0; i < count; ++i) {
            TQVObject* object = left.At(i);
            object->CloneInto(left);
            // Constants and base objects (step 0) must never join a step that a later run
            // clears, so only objects made by the script are re-stamped.
            if (object->step != 0) object->Stamp();
        }
        return TQVSRef(&left);
    }
    if (left.OwnerFunction() == right.OwnerFunction()) {
        for (TQVObject* object : right) {
            if (object->step != 0) {
                left.Add(object);
                object->Stamp();
            } else {
                object->CloneInto(left);
            }
        }
        return TQVSRef(&left);
    }
    return right.Clone(left.Name(), false);
}

// ":=": every element of [left] takes the data of the right element at the same position
// (the right list repeats); the objects keep identity, style and step. The value is a copy of
// [left]; when it is discarded a variable stands for it, which is as little empty as the copy
// would be (an empty result is an error).
TQVSRef AssignValues(TRuntime& runtime, TQVS& left, TQVS& right, TResultUse use) {
    int rightCount = right.Count();
    for (int i = 0; i < left.Count(); ++i) {
        TQVObject* target = left.At(i);
        const TQVObject* source = right.At(i % rightCount);
        if (target->Kind() == source->Kind())
            target->AssignFrom(*source);
        else
            runtime.Report(TMsg::DifferentKinds, {left.Name()});
    }
    if (use == TResultUse::Discarded && !left.IsTemporary() && !left.Empty()) return TQVSRef(&left);
    return left.Clone({}, true);
}

// ":": the elements of [left] at the positions [right] holds; a group at such a position
// stands for its items.
TQVSRef Index(TRuntime& runtime, TQVS& left, TQVS& right) {
    TQVSRef result = MakeTemporary(runtime);
    for (TQVObject* element : right) {
        const TQVNumber* number = ObjectCast<TQVNumber>(element);
        if (number && std::isnan(number->value)) throw EArithmeticFault(TArithmeticFault::InvalidOperation);
        // Compared as a real, so a huge index is out of range rather than a conversion fault.
        Real position = number ? truncl(number->value) : -1;
        if (!number || position < 0 || position >= static_cast<Real>(left.Count())) {
            runtime.Report(TMsg::IndexOutOfRange);
            continue;
        }
        TQVObject* picked = left.At(static_cast<int>(position));
        if (const TQVQVS* group = ObjectCast<TQVQVS>(picked)) {
            result = group->Items() ? group->Items()->Share({}, true) : MakeTemporary(runtime);
        } else {
            result->Add(picked);
        }
        result->MarkDerived();
    }
    return result;
}

// "!" and unary minus on every element of [left].
TQVSRef Unary(TRuntime& runtime, TQVS& left, TToken op) {
    TQVSRef result = MakeTemporary(runtime);
    for (const TQVObject* element : left) {
        if (const TQVNumber* number = ObjectCast<TQVNumber>(element)) {
            if (op == TToken::Not) AddTruth(*result, number->value == 0);
            else if (op == TToken::UnaryMinus) AddNumber(*result, -number->value);
        } else if (const TQVVector* vector = ObjectCast<TQVVector>(element)) {
            if (op == TToken::UnaryMinus) {
                const TVec3& c = vector->components;
                AddVector(*result, {-c.x, -c.y, -c.z});
            }
        }
    }
    return result;
}

// Every left element (outer) with every right element (inner), in order.
TQVSRef Binary(TRuntime& runtime, TQVS& left, TToken op, TQVS& right) {
    TQVSRef result = MakeTemporary(runtime);
    for (const TQVObject* l : left) {
        for (const TQVObject* r : right) {
            const TQVNumber* ln = ObjectCast<TQVNumber>(l);
            const TQVNumber* rn = ln ? ObjectCast<TQVNumber>(r) : nullptr;
            if (rn)
                ApplyNumbers(runtime, *result, ln->value, op, rn->value);
            else
                ApplyObjectPair(runtime, *result, *l, op, *r);
        }
    }
    return result;
}

// The rules in the order they are tried; null when there is no result.
TQVSRef Dispatch(TRuntime& runtime, TQVS& left, TToken op, TQVS* right, TResultUse use) {
    if (op == TToken::Assign && right) return Assign(runtime, left, *right);
    if (op == TToken::AssignValues && right && right->Count() > 0) return AssignValues(runtime, left, *right, use);
    if (left.IsUnbound()) {
        runtime.Report(TMsg::UnknownName, {left.Name()});
        return nullptr;
    }
    if (right && right->IsUnbound()) {
        runtime.Report(TMsg::UnknownName, {right->Name()});
        return nullptr;
    }
    if (op == TToken::Index && right) return Index(runtime, left, *right);
    if (!right) return Unary(runtime, left, op);
    return Binary(runtime, left, op, *right);
}

}  // namespace

TQVSRef Operate(TRuntime& runtime, TQVS* left, TToken op, TQVS* right, TResultUse use) {
    ClearFloatFlags();
    TQVSRef result = left ? Dispatch(runtime, *left, op, right, use) : nullptr;
    CheckFloatFlags();
    if (result && result->IsTemporary() && result->Empty()) result.Reset();
    if (!result) runtime.Report(TMsg::OperatorUndefined, {std::string(TokenDisplayName(op))});
    return result;
}

}  // namespace qv
