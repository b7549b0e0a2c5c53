// A runtime with default program data, a quiet host and a fixed seed, for one test.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "script/Object.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"
#include "script/ValueList.h"

namespace qv::test {

struct RuntimeFixture {
    TProgramData program;
    TQuietHost host;
    std::mt19937_64 random{1};
    TRuntime rt{host, program, random};

    // A point at ([x], [y], [z]) appended to [list].
    TPoint& Point(TQVS& list, Real x, Real y = 0, Real z = 0) {
        TPoint& p = Make<TPoint>(list);
        p.position = {x, y, z};
        return p;
    }

    // A number [value] appended to [list].
    TQVNumber& Number(TQVS& list, Real value) {
        TQVNumber& n = Make<TQVNumber>(list);
        n.value = value;
        return n;
    }
};

// A block frame for pushing by hand: line [line] of function [function], scope [scope]
// (null: the scope below).
struct TestBlock : TBlockFrame {
    TestBlock(int lineNumber, std::string functionName, TNameTree* ownScope) {
        line = lineNumber;
        function = std::move(functionName);
        scope = ownScope;
    }
};

// The entries of [list] in order.
inline std::vector<TQVObject*> EntriesOf(const TQVS& list) {
    return {list.begin(), list.end()};
}

}  // namespace qv::test
