// The base objects every task starts with: the ground line, the origin and the three
// planes of projection.
#pragma once

namespace qv {

class TRuntime;

// Rebuilds the default styles of [runtime] and makes the variables "x" (the ground line
// x12), "_O" (the origin), "Pi" (z = 0), "Ny" (y = 0) and "Tau" (x = 0) outside any run, so
// that they belong to step 0 and survive every re-run. Called once after each runtime reset
// (not when an object file is opened instead).
void InitPlanes(TRuntime& runtime);

}  // namespace qv
