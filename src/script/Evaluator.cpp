// The expression evaluator: shunting-yard over tokens read in place.
#include "Evaluator.h"

#include <optional>
#include <string>

#include "script/Block.h"
#include "script/Faults.h"
#include "script/Functions.h"
#include "script/Lexer.h"
#include "script/MessageIds.h"
#include "script/ObjectKinds.h"
#include "script/Operators.h"
#include "script/Runtime.h"
#include "script/TextScan.h"

namespace qv {
namespace {

// Binding levels, tightest first; 0 for tokens that are not operators on the stack.
// ORDER TOKEN: follows the precedence table of the language.
int Level(TToken kind) {
    switch (kind) {
        case TToken::Index: return 1;
        case TToken::Member: return 2;
        case TToken::Not: case TToken::UnaryMinus: return 3;
        case TToken::Power: return 4;
        case TToken::Times: case TToken::Divide: case TToken::Remainder: case TToken::Cross: return 5;
        case TToken::Plus: case TToken::Minus: case TToken::Range: return 6;
        case TToken::Equal: case TToken::NotEqual: case TToken::Less: case TToken::Greater:
        case TToken::LessEqual: case TToken::GreaterEqual: case TToken::And: case TToken::Or: return 7;
        case TToken::Assign: case TToken::AssignValues: return 8;
        default: return 0;
    }
}

bool IsUnary(TToken kind) { return kind == TToken::Not || kind == TToken::UnaryMinus; }

// Whether [a] and [b] are the same name. Names are short: comparing in place beats a call
// of memcmp.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

char At(std::string_view text, int i) {
    return i >= 1 && static_cast<size_t>(i) <= text.size() ? text[static_cast<size_t>(i) - 1] : '\0';
}

// One evaluation: its stacks (borrowed from the runtime's pool), history and error flag.
class TEvaluation {
public:
    TEvaluation(TRuntime& runtime, std::string_view text, int& position, bool skip,
                TResultUse use = TResultUse::Kept)
        : m_rt(runtime), m_text(text), m_position(position), m_skip(skip), m_use(use),
          m_line(runtime.CurrentBlock() ? runtime.CurrentBlock()->line : m_noBlockLine),
          m_buffers(runtime.evaluatorPool.Acquire()),
          m_quiet(runtime.run.error) {}

    ~TEvaluation() {
        m_buffers.values.clear();
        m_buffers.operators.clear();
        m_rt.evaluatorPool.Release(m_buffers);
    }

    TQVSRef Run();

private:
    void Record(TToken kind) {
        m_history[1] = m_history[0];
        m_history[0] = kind;
        ++m_historyCount;
    }
    bool PreviousIsValue() const {
        TToken p = m_history[1];
        return m_historyCount >= 2 && (p == TToken::Number || p == TToken::Close || p == TToken::Word);
    }

    // Whether a fatal error has been reported since the evaluation began, by a call or an
    // operator that still gave a value. The next operator then ends the evaluation, with no
    // value and no further message: the report has said all there is, and the values left
    // on the stack are no syntax error.
    bool FailedMeanwhile() const { return !m_quiet && m_rt.run.error; }
    void EndQuietly() {
        m_buffers.values.clear();
        m_failed = true;
    }

    void PopWhileLevelAtMost(int level);
    void ApplyOperator(TToken op);
    void PushValue(TQVSRef&& value);
    void ReadWord();
    void ReadQuote();
    void SyntaxError(std::optional<TMsg> message = {}, const std::string& argument = {});
    TQVSRef LetterNameShortcut(std::string_view name);

    TRuntime& m_rt;
    std::string_view m_text;
    int& m_position;
    bool m_skip;
    TResultUse m_use;        // what the caller does with the value
    bool m_finishing = false;  // the operators left at the end are being applied
    int m_noBlockLine = 0;
    int& m_line;
    TEvaluatorBuffers& m_buffers;
    TToken m_history[2] = {TToken::End, TToken::End};
    int m_historyCount = 0;
    bool m_failed = false;
    // A run that is already unwinding still reads its statements; their leftovers
    // are not worth a report.
    bool m_quiet;
};

void TEvaluation::PopWhileLevelAtMost(int level) {
    auto& ops = m_buffers.operators;
    while (!m_failed && !ops.empty()) {
        int top = Level(ops.back());
        if (top == 0 || top > level) return;
        TToken op = ops.back();
        ops.pop_back();
        ApplyOperator(op);
    }
}

void TEvaluation::ApplyOperator(TToken op) {
    if (m_failed) return;
    if (m_rt.run.error) {
        // A run that was already failing drops the operator and reads on; a failure of this
        // evaluation ends it.
        if (FailedMeanwhile()) EndQuietly();
        return;
    }
    auto& values = m_buffers.values;
    TQVSRef result;
    if (IsUnary(op)) {
        if (values.empty()) return SyntaxError(TMsg::MissingOperand);
        TQVSRef operand = std::move(values.back());
        values.pop_back();
        if (!operand) return SyntaxError();
        result = m_skip ? MakeNothing(m_rt) : Operate(m_rt, operand.Get(), op, nullptr);
    } else {
        if (values.size() < 2) return SyntaxError(TMsg::MissingOperands);
        TQVSRef right = std::move(values.back());
        values.pop_back();
        TQVSRef left = std::move(values.back());
        values.pop_back();
        if (!left || !right) return SyntaxError();
        // The outermost operator, applied last, gives the value of the whole expression.
        const bool outermost = m_finishing && values.empty() && m_buffers.operators.empty();
        result = m_skip ? MakeNothing(m_rt)
                        : Operate(m_rt, left.Get(), op, right.Get(), outermost ? m_use : TResultUse::Kept);
    }
    if (!result) return SyntaxError();
    if (FailedMeanwhile()) return EndQuietly();  // a fatal report about some pair of elements
    values.push_back(std::move(result));
    // A reduced operator counts as a value for the unary-minus test.
    if (m_historyCount >= 2) m_history[1] = TToken::Word;
}

void TEvaluation::PushValue(TQVSRef&& value) {
    // A call that gave nothing has reported already: the evaluation ends quietly.
    if (!value) return EndQuietly();
    m_buffers.values.push_back(std::move(value));
}

void TEvaluation::SyntaxError(std::optional<TMsg> message, const std::string& argument) {
    m_buffers.values.clear();
    if (!m_failed && !m_quiet) {
        int line = m_rt.CurrentLine();
        if (message) m_rt.ReportError(line, m_rt.Messages().Format(*message, {argument}), true);
        // The rest starts with the character last read, which the error is about.
        size_t from = static_cast<size_t>(std::max(m_position - 1, 0));
        std::string_view rest = from < m_text.size() ? m_text.substr(from) : std::string_view();
        rest = rest.substr(0, rest.find('\r'));
        m_rt.ReportError(line, m_rt.Messages().Format(TMsg::RestOfLine, {std::string(rest)}), true);
    }
    m_failed = true;
}

void TEvaluation::ReadQuote() {
    int start = m_position + 1;
    int end = start;
    while (static_cast<size_t>(end) <= m_text.size() && At(m_text, end) != '"') {
        if (At(m_text, end) == '\r') ++m_line;
        ++end;
    }
    TQVSRef list = MakeTemporary(m_rt);
    auto& text = Make<TQVText>(*list);
    text.text.assign(m_text.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(end - start)));
    m_position = std::min(end, static_cast<int>(m_text.size()));
    PushValue(std::move(list));
}

// "AB" stands for the segment from A to B and "ABC" for the plane through A, B and C when
// no variable has that name. A failed attempt leaves no trace in the error list.
TQVSRef TEvaluation::LetterNameShortcut(std::string_view name) {
    const char* builtin = name.size() == 2 ? "usecka" : name.size() == 3 ? "rovina" : nullptr;
    TFunction* function = builtin ? m_rt.functions.Find(builtin) : nullptr;
    if (!function || function->IsUser() || !function->handler) return {};
    std::string arguments = " ";
    for (size_t i = 0; i < name.size(); ++i) {
        if (i) arguments += ", ";
        arguments += name[i];
    }
    size_t errorCount = m_rt.ErrorList().size();
    bool error = m_rt.run.error;
    TQVSRef result = CallFunction(m_rt, *function, arguments);
    if (!result || m_rt.run.error) {
        m_rt.TruncateErrorList(errorCount);
        m_rt.run.error = error;
        return {};
    }
    return result;
}

void TEvaluation::ReadWord() {
    // A list literal: "[ … ]" is the built-in "m" of its contents.
    if (At(m_text, m_position) == '[') {
        int p = m_position;
        TBracketMatch m = FindMatching(m_text, p, '[', ']');
        if (!m.found) return SyntaxError(TMsg::Bracket);
        int lineBefore = m_line;
        if (m_skip) {
            PushValue(MakeNothing(m_rt));
        } else if (TFunction* list = m_rt.functions.Find("m")) {
            PushValue(CallFunction(m_rt, *list, m_text.substr(static_cast<size_t>(m.open) - 1,
                                                              static_cast<size_t>(m.close - m.open))));
        } else {
            return SyntaxError(TMsg::UnknownFunction, "m");
        }
        m_line = lineBefore + m.breaksTotal;
        m_position = m.close;
        return;
    }

    std::string_view name = ReadIdentifier(m_text, m_position);
    if (name.empty()) return SyntaxError(TMsg::Bracket);
    // The first character after the name and its spaces; the name lies inside the text.
    const char* const textEnd = m_text.data() + m_text.size();
    const char* after = name.data() + name.size();
    while (after < textEnd && *after == ' ') ++after;
    const int next = static_cast<int>(after - m_text.data()) + 1;
    const char c = after < textEnd ? *after : '\0';

    if (c != '(') {
        m_position = next - 1;
        if (m_skip) return PushValue(MakeNothing(m_rt));
        TQVS* variable = LookupVariable(m_rt, name);
        if (variable && !SameName(variable->Name(), name)) variable = nullptr;  // bound to a parameter
        if (variable) return PushValue(TQVSRef(variable));
        TQVSRef shortcut;
        if (c != '=' && (name.size() == 2 || name.size() == 3)) shortcut = LetterNameShortcut(name);
        PushValue(shortcut ? std::move(shortcut) : MakeUnbound(m_rt, std::string(name)));
        return;
    }

    TFunction* function = m_rt.functions.Find(name);
    if (!function) return SyntaxError(TMsg::UnknownFunction, std::string(name));
    int p = next;
    TBracketMatch m = FindMatching(m_text, p, '(', ')');
    if (!m.found) return SyntaxError(TMsg::Bracket);
    int lineBefore = m_line;
    if (m_skip) {
        PushValue(MakeNothing(m_rt));
    } else {
        std::string_view arguments =
            m_text.substr(static_cast<size_t>(m.open) - 1, static_cast<size_t>(m.close - m.open));
        PushValue(CallFunction(m_rt, *function, arguments));
    }
    // The block counts the line breaks of the whole call, whatever the call read.
    m_line = lineBefore + m.breaksTotal;
    m_position = m.close;
}

TQVSRef TEvaluation::Run() {
    auto& ops = m_buffers.operators;
    auto& values = m_buffers.values;
    for (;;) {
        // Made in place every time: a token holds an extended real, costly to copy.
        const TTokenRead token = ReadToken(m_text, m_position, m_line);
        if (!token.more) break;
        TToken kind = token.kind;
        Record(kind);
        switch (kind) {
            case TToken::Not:
            case TToken::UnaryMinus:
                PopWhileLevelAtMost(3);
                ops.push_back(kind);
                break;
            case TToken::Quote:
                ReadQuote();
                break;
            case TToken::Number: {
                TQVSRef list = MakeTemporary(m_rt);
                Make<TQVNumber>(*list).value = token.number;
                PushValue(std::move(list));
                break;
            }
            case TToken::Minus:
                PopWhileLevelAtMost(6);
                ops.push_back(PreviousIsValue() && !values.empty() ? TToken::Minus : TToken::UnaryMinus);
                break;
            case TToken::Open:
                ops.push_back(TToken::Open);
                break;
            case TToken::Close:
                PopWhileLevelAtMost(8);
                if (m_failed) break;
                if (ops.empty() || ops.back() != TToken::Open) {
                    SyntaxError();
                    break;
                }
                ops.pop_back();
                break;
            case TToken::Word:
                ReadWord();
                break;
            default: {
                int level = Level(kind);
                if (level == 0) break;  // NUL and CR: never applied
                PopWhileLevelAtMost(std::min(level, 7));
                ops.push_back(kind);
                break;
            }
        }
        if (m_failed) break;
    }
    if (m_failed) return {};
    m_finishing = true;
    PopWhileLevelAtMost(8);
    if (m_failed) return {};
    if (!ops.empty()) {
        SyntaxError();
        return {};
    }
    if (values.size() > 1) {
        SyntaxError();
        return {};
    }
    if (values.empty()) return {};
    TQVSRef result = std::move(values.back());
    values.pop_back();
    return result;
}

}  // namespace

TQVSRef EvaluateExpression(TRuntime& runtime, std::string_view text, int& position, bool skip) {
    TEvaluation evaluation(runtime, text, position, skip);
    return evaluation.Run();
}

bool EvaluateForEffect(TRuntime& runtime, std::string_view text, int& position) {
    TEvaluation evaluation(runtime, text, position, false, TResultUse::Discarded);
    return static_cast<bool>(evaluation.Run());
}

}  // namespace qv
