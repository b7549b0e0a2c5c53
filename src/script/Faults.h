// Faults that end a run from wherever they happen: arithmetic faults of the floating-point
// unit, detected from its status flags, and failures that are not arithmetic.
#pragma once

#include <cfenv>
#include <stdexcept>
#include <string>

namespace qv {

enum class TArithmeticFault {
    DivisionByZero,    // message 8
    Overflow,          // message 9
    InvalidOperation,  // message 98, also a NaN or huge real converted to an integer
    MathArgument,      // message 99: the invalid flag raised inside a mathematical function
};

// An arithmetic fault; caught once, at the top of a run.
class EArithmeticFault : public std::runtime_error {
public:
    explicit EArithmeticFault(TArithmeticFault kind)
        : std::runtime_error("arithmetic fault"), m_kind(kind) {}
    TArithmeticFault Kind() const { return m_kind; }

private:
    TArithmeticFault m_kind;
};

// A failure that is not arithmetic (an integer division by zero, …); the run reports it as
// "any other failure".
class EScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The flags among invalid operation, division by zero and overflow that are raised, in the
// <cfenv> bits. On x86-64 both status registers are read here: the library's fetestexcept
// stores the x87 status word to memory and reads it back at once, a stall that took several
// per cent of a tight script loop, where this runs twice per operator. The memory clobber
// keeps the results of the arithmetic before it stored before the flags are read.
inline int RaisedFaultFlags() {
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned short x87;
    unsigned int sse;
    __asm__ volatile("fnstsw %0" : "=a"(x87) : : "memory");
    __asm__ volatile("stmxcsr %0" : "=m"(sse) : : "memory");
    // The exception bits of both registers are the FE_* values of glibc on x86-64.
    return static_cast<int>((x87 | sse) & (FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
#else
    return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#endif
}

// Clears the floating-point status flags before an operator or a built-in is applied, so that
// CheckFloatFlags sees only what is raised from now on. Clearing stores and reloads the whole
// x87 environment, which costs far more than the operator itself, while reading the flags is
// cheap; and only the three flags CheckFloatFlags reads matter. So they are cleared only when
// one of those is set; inexact and underflow may stay raised, nobody reads them.
inline void ClearFloatFlags() {
    if (RaisedFaultFlags()) std::feclearexcept(FE_ALL_EXCEPT);
}

// Throws EArithmeticFault when the invalid-operation, division-by-zero or overflow flag was
// raised since ClearFloatFlags; underflow and inexact are ignored. [mathFunction] reports an
// invalid operation as an invalid argument of a mathematical function.
inline void CheckFloatFlags(bool mathFunction = false) {
    int raised = RaisedFaultFlags();
    if (!raised) return;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_DIVBYZERO) throw EArithmeticFault(TArithmeticFault::DivisionByZero);
    if (raised & FE_INVALID)
        throw EArithmeticFault(mathFunction ? TArithmeticFault::MathArgument : TArithmeticFault::InvalidOperation);
    throw EArithmeticFault(TArithmeticFault::Overflow);
}

}  // namespace qv
