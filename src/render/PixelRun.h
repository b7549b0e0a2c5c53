// Pixels set one by one on vector surfaces: neighbouring pixels of one colour on one row
// are gathered and drawn as one rectangle.
#pragma once

#include "script/Styles.h"

namespace qv {

struct TPixelRun {
    bool active = false;
    int y = 0, left = 0, right = 0;  // the pixels left … right of row y
    TColourValue colour = 0;

    // Takes the pixel ([x], [atY]) in [c] into the run when it continues it.
    bool Extend(int x, int atY, TColourValue c) {
        if (!active || atY != y || c != colour || x != right + 1) return false;
        right = x;
        return true;
    }

    // Starts a new run at the pixel ([x], [atY]) in [c].
    void Start(int x, int atY, TColourValue c) {
        active = true;
        y = atY, left = right = x, colour = c;
    }
};

}  // namespace qv
