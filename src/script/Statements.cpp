// Statements: function definitions and the control statements "kdyz", "jinak", "dokud" and
// "vrat", read from the text each time they run.
#include "Statements.h"

#include "script/Block.h"
#include "script/Evaluator.h"
#include "script/Functions.h"
#include "script/Lexer.h"
#include "script/MessageIds.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"
#include "script/TextScan.h"

namespace qv {
namespace {

// Positions are 1-based throughout; At returns '\0' outside 1..size, so scans may step past either
// end without checks.
char At(std::string_view text, int i) {
    return i >= 1 && static_cast<size_t>(i) <= text.size() ? text[static_cast<size_t>(i) - 1] : '\0';
}

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// Only a number equal to 0 counts; a non-number element selects no branch.
bool IsExactZero(const TQVObject* object) {
    auto* number = ObjectCast<TQVNumber>(object);
    return number && number->value == 0;
}

// The parameter list of a definition whose "(" is at [open] and ")" at [close]:
// names separated by commas, "*" marking a by-reference parameter.
std::vector<std::string> ReadParameters(std::string_view source, int open, int close) {
    std::vector<std::string> parameters;
    int p = open + 1;
    // Reads an optional "*" and a name at p without moving past it; the list ends at an empty name
    // or one at close. Example: "(a, *b)" with "(" at 1 and ")" at 7 yields "a" and "*b"; "()"
    // yields none.
    auto readOne = [&](std::string& out) {
        bool reference = At(source, p) == '*';
        if (reference) ++p;
        std::string_view name = ReadIdentifier(source, p);
        out = reference ? "*" + std::string(name) : std::string(name);
        return !name.empty() && p < close;
    };
    std::string parameter;
    while (readOne(parameter)) {
        parameters.push_back(parameter);
        p += static_cast<int>(ReadIdentifier(source, p).size());
        while (p < close && At(source, p) != ',') ++p;
        if (p >= close) break;
        ++p;
        while (At(source, p) == ' ') ++p;
    }
    return parameters;
}

}  // namespace

// Each round skips spaces and CRs, counting a line per CR, then reads a name, its parenthesised
// parameters and its braced body, adding the line breaks found inside them to [line].
bool ScanFunctions(TRuntime& runtime, std::string_view source) {
    int position = 0;
    int line = 0;
    while (position < Length(source)) {
        ++position;
        while (At(source, position) == '\r' || At(source, position) == ' ') {
            if (At(source, position) == '\r') ++line;
            ++position;
        }
        std::string_view name = ReadIdentifier(source, position);
        if (name.empty()) return true;  // the rest of the text is not read
        TFunction* existing = runtime.functions.Find(name);
        // A name met twice in one compile is fatal; a function from an earlier compile is reused
        // and gets the new body, keeping the old one in previousBody for the change check below.
        if (existing && existing->definedThisCompile) {
            runtime.ReportError(line, runtime.Messages().Format(TMsg::DefinedTwice), true);
            return false;
        }
        position += static_cast<int>(name.size());
        TBracketMatch parameters = FindMatching(source, position, '(', ')');
        if (!parameters.found) {
            runtime.ReportError(line, runtime.Messages().Format(TMsg::ParameterParentheses), true);
            return false;
        }
        line += parameters.breaksTotal;
        TBracketMatch braces = FindMatching(source, position, '{', '}');
        if (!braces.found) {
            runtime.ReportError(line, runtime.Messages().Format(TMsg::BodyBraces), true);
            return false;
        }
        line += braces.breaksBefore;  // the function starts on the line of its "{"

        // The body is the text strictly between the braces without trailing CRs; it is never left
        // empty, so "{}" and "{\r\r}" both become one space.
        std::string body(source.substr(static_cast<size_t>(braces.open), static_cast<size_t>(braces.close - braces.open - 1)));
        if (body.empty()) body = " ";
        while (!body.empty() && body.back() == '\r') body.pop_back();
        if (body.empty()) body = " ";

        TFunction* function = existing;
        if (function) {
            function->previousBody = function->Body();
        } else {
            function = &runtime.functions.Make(std::string(name), TFunctionKind::User);
        }
        function->SetBody(std::move(body));
        function->startLine = line;
        function->definedThisCompile = true;
        if (function->previousBody != function->Body()) {
            if (name == "hlavni") runtime.run.mainChanged = true;
            else runtime.run.otherChanged = true;
        }
        function->parameters = ReadParameters(source, parameters.open, parameters.close);
        // The breaks after "{" are added only now, so [line] reaches the line of "}" before the
        // next definition.
        line += braces.breaksTotal - braces.breaksBefore;
    }
    return true;
}

TStatementResult ExecuteStatement(TRuntime& runtime, TBlock& block) {
    TStatementResult out;
    const std::string_view body = block.body;
    const int entryLine = block.line;
    const int entryPosition = block.position;

    // Spaces and line breaks before the statement, read directly from the text.
    const int length = Length(body);
    // [block.position] is the last character consumed, so reading starts one after it; each CR
    // passed moves the block's line and counts an executed line.
    for (++block.position; block.position <= length; ++block.position) {
        const char c = body[static_cast<size_t>(block.position) - 1];
        if (c == '\r') {
            ++block.line;
            ++runtime.run.executedLines;
        } else if (c != ' ') {
            break;
        }
    }
    const int startLine = block.line;
    std::string_view word = ReadIdentifier(body, block.position);

    // Whether the statement gave a value. The value itself is released at the end of the
    // statement and read by nobody, so the control statements do not make their "nic".
    bool gaveValue = false;
    int stepLine = startLine;

    // Reads the body after a condition or "jinak": reports message 14 when it has no end.
    auto findBody = [&](TStatementEnd& end) {
        end = FindStatementEnd(body, block.position);
        if (!end.found) runtime.Report(TMsg::NoEnd);
        return end.found;
    };
    // Pushes one body block per selected element; the block's line then passes the body.
    auto pushBody = [&](const TStatementEnd& end) {
        // bodyStart and bodyEnd are 1-based and inclusive: 5 and 9 give substr(4, 5); an end
        // before the start gives an empty body.
        MakeBodyBlock(runtime, block,
                      body.substr(static_cast<size_t>(end.bodyStart) - 1,
                                  static_cast<size_t>(std::max(end.bodyEnd - end.bodyStart + 1, 0))),
                      block.line + end.breaksBefore);
    };
    // Evaluates the parenthesised condition after the keyword; null after a report.
    auto readCondition = [&]() -> TQVSRef {
        // Moves onto the keyword's last letter. The line is rebuilt from the bracket's break
        // counts, not from evaluation, ending on the line of ")", and the statement resumes after
        // it.
        block.position += static_cast<int>(word.size()) - 1;
        int p = block.position;
        TBracketMatch m = FindMatching(body, p, '(', ')');
        if (!m.found) {
            runtime.Report(TMsg::ConditionParentheses);
            return {};
        }
        block.line += m.breaksBefore;
        int lineBefore = block.line;
        int q = 0;
        std::string_view inside = body.substr(static_cast<size_t>(m.open), static_cast<size_t>(m.close - m.open - 1));
        TQVSRef condition = EvaluateExpression(runtime, inside, q);
        block.line = lineBefore + (m.breaksTotal - m.breaksBefore);
        block.position = m.close;
        if (!condition && !runtime.run.error) runtime.Report(TMsg::NoCondition);
        return condition;
    };

    // "jinak" is accepted only right after a "kdyz" of this block; setting Else makes a second
    // "jinak" fail. Its body is pushed once per zero that "kdyz" saved, from the last one back.
    if (word == "jinak") {
        if (block.lastKeyword != TLastKeyword::If) {
            runtime.Report(TMsg::ElseWithoutIf);
        } else {
            block.lastKeyword = TLastKeyword::Else;
            TQVSRef conditions = std::move(block.lastConditions);
            block.position += static_cast<int>(word.size()) - 1;
            TStatementEnd end;
            if (findBody(end)) {
                if (conditions)
                    for (int i = conditions->Count() - 1; i >= 0; --i)
                        if (IsExactZero(conditions->At(i))) pushBody(end);
                block.line += end.breaksTotal;
                gaveValue = true;
            }
        }
    } else if (word == "kdyz") {
        // The body is pushed once per nonzero number and the zeros are kept for "jinak". Example:
        // {1, 0, 2} pushes the body twice and saves one 0, so a following "jinak" runs once.
        // Non-numbers are skipped and give no value.
        block.lastKeyword = TLastKeyword::If;
        TQVSRef evaluated = readCondition();
        TQVSRef conditions;
        if (evaluated) conditions = evaluated->Clone({}, true);
        evaluated.Reset();
        // Cleared even when the condition fails, so a "jinak" after a failed "kdyz" runs nothing.
        block.lastConditions.Reset();
        TStatementEnd end;
        if (conditions && findBody(end)) {
            for (TQVObject* element : *conditions) {
                auto* number = ObjectCast<TQVNumber>(element);
                if (!number) continue;
                if (number->value != 0) pushBody(end);
                gaveValue = true;
            }
            TQVSRef zeros = MakeTemporary(runtime);
            for (int i = conditions->Count() - 1; i >= 0; --i)
                if (IsExactZero(conditions->At(i))) conditions->At(i)->CloneInto(*zeros);
            block.lastConditions = std::move(zeros);
            block.line += end.breaksTotal;
        }
    } else if (word == "dokud") {
        // One character before the keyword, so after a rewind the next statement's skip lands on
        // "dokud" and tests again.
        const int loopPosition = block.position - 1;
        const int loopLine = block.line;
        block.lastKeyword = TLastKeyword::While;
        TQVSRef condition = readCondition();
        TStatementEnd end;
        if (condition && findBody(end)) {
            bool goesOn = false;
            for (TQVObject* element : *condition) {
                auto* number = ObjectCast<TQVNumber>(element);
                if (number && number->value != 0) {
                    pushBody(end);
                    goesOn = true;
                }
            }
            condition.Reset();
            block.line += end.breaksTotal;
            // Any nonzero element rewinds the block so its next statement is this "dokud" again;
            // when all elements are zero the line stays past the body and the loop ends.
            if (goesOn) {
                block.position = loopPosition;
                block.line = loopLine;
            }
            gaveValue = true;
        }
    } else if (word == "vrat") {
        // The expression runs from after "vrat"; a result that is not temporary is cloned, and the
        // position moves to the end so the block ends.
        block.position += static_cast<int>(word.size()) - 1;
        TQVSRef result = EvaluateExpression(runtime, body, block.position);
        if (result && !result->IsTemporary()) result = result->Clone({}, true);
        out.result = std::move(result);
        block.position = Length(body);
        runtime.run.redrawAll = true;
        stepLine = startLine;
    } else {
        // ReadIdentifier leaves the position on the word's first letter; stepping back one makes
        // it the last consumed character, as the expression reader expects.
        if (!word.empty()) --block.position;
        // Only spaces and line breaks were left (the end of every body): the expression would
        // be empty and read nothing.
        if (block.position <= Length(body)) gaveValue = EvaluateForEffect(runtime, body, block.position);
        stepLine = block.line;  // an expression counts from the line where it ended
    }

    runtime.run.processedCharacters += block.position - entryPosition;

    // A statement with a value records its end line for stepping when that is past the entry line.
    // The block then finishes on a runtime error, or at the end of its text while still the
    // current block; without a value it finishes at once.
    if (gaveValue || out.result) {
        if (stepLine > entryLine) runtime.run.stepList.push_back(stepLine);
        out.finished = runtime.run.error ||
                       (block.position >= Length(body) && runtime.CurrentBlock() == &block);
    } else {
        out.finished = true;
    }
    return out;
}

}  // namespace qv
