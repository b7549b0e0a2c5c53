// The expression evaluator: reads one expression from raw text and evaluates it at once,
// with operator precedence and no syntax tree.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "script/Lexer.h"
#include "script/ValueList.h"

namespace qv {

class TRuntime;

// The stacks of one evaluation. Evaluations nest (a call evaluates its arguments), so the
// runtime keeps a pool of them and reuses their storage instead of allocating per statement.
struct TEvaluatorBuffers {
    std::vector<TQVSRef> values;
    std::vector<TToken> operators;  // operators and open parentheses
};

class TEvaluatorPool {
public:
    // Buffers for a new evaluation; given back with Release in the reverse order.
    TEvaluatorBuffers& Acquire() {
        if (m_inUse == m_buffers.size()) m_buffers.push_back(std::make_unique<TEvaluatorBuffers>());
        return *m_buffers[m_inUse++];
    }
    void Release(TEvaluatorBuffers& buffers) {
        // Evaluations end in the reverse order of their start.
        if (m_inUse > 0 && m_buffers[m_inUse - 1].get() == &buffers) --m_inUse;
    }

private:
    std::vector<std::unique_ptr<TEvaluatorBuffers>> m_buffers;  // the first m_inUse are in use
    size_t m_inUse = 0;
};

// Evaluates the expression after 1-based [position] in [text], up to a "," or ";" or the
// end. [position] ends on the terminator (or the end). Line breaks read are added to the
// current block's line. With [skip] nothing is computed or called: the text is only read.
// Returns a temporary, a variable (a bare name gives the variable itself), or null: for an
// empty expression, or after a reported error.
TQVSRef EvaluateExpression(TRuntime& runtime, std::string_view text, int& position, bool skip = false);

// Evaluates an expression statement as EvaluateExpression does and releases its value at once:
// true when there was one. Its outermost operator need not make a value that nobody reads.
bool EvaluateForEffect(TRuntime& runtime, std::string_view text, int& position);

}  // namespace qv
