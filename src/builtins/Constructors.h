// The built-ins that make new objects: points, lines, vectors, planes, circles and conics,
// polylines and outlines, fills, pictures and captions. Each follows the calling pattern
// of CallPattern.h; the list built-ins ("m", "skup", "nic", "usp") are in Lists.h.
#pragma once

#include "script/Functions.h"

namespace qv {

// "bod": a point from a plane or a line and coordinates, from coordinates, from a line,
// a point and a distance, from its plan and elevation images, or from a vector.
TQVSRef BuiltinBod(TRuntime& runtime, const TBuiltinCall& call);

// "vektor": a vector from coordinates or from a point.
TQVSRef BuiltinVektor(TRuntime& runtime, const TBuiltinCall& call);

// "primka", "poloprimka", "usecka": full lines, half-lines and segments (the kind follows
// the name called) through two points, a point and a vector, at an angle in a plane, from
// a plan and an elevation image, or copied from a line.
TQVSRef BuiltinPrimka(TRuntime& runtime, const TBuiltinCall& call);

// "rovina": a plane from coefficients, from intercepts, through three points, through a
// line and a point, or through two lines.
TQVSRef BuiltinRovina(TRuntime& runtime, const TBuiltinCall& call);

// "kruz": a circle from its plane, centre and radius.
TQVSRef BuiltinKruz(TRuntime& runtime, const TBuiltinCall& call);

// "elipsa", "hyperbola": a conic from its plane, foci and semi-axis, or from a centre and
// two points (the kind follows the name called).
TQVSRef BuiltinElipsa(TRuntime& runtime, const TBuiltinCall& call);

// "parabola": a parabola from its plane, focus and directrix.
TQVSRef BuiltinParabola(TRuntime& runtime, const TBuiltinCall& call);

// "kuzelosecka": a conic from its plane and six coefficients.
TQVSRef BuiltinKuzelosecka(TRuntime& runtime, const TBuiltinCall& call);

// "lomenice": one polyline through every point of every argument.
TQVSRef BuiltinLomenice(TRuntime& runtime, const TBuiltinCall& call);

// "nuhelnik" (variant 0, closed) and "ncara" (variant 1, open): chains of segments through
// every point of every argument, drawn without end-point symbols.
TQVSRef BuiltinNuhelnik(TRuntime& runtime, const TBuiltinCall& call);

// "bodys" (0), "body" (1), "bodysn" (2), "bodyn" (3): outlines through the points by
// nearest neighbours, measured and drawn in the plan (0, 1) or the elevation (2, 3), closed
// (0, 2) or open (1, 3).
TQVSRef BuiltinBody(TRuntime& runtime, const TBuiltinCall& call);

// "vypln" (variant 0, solid-thin boundary) and "vypln2" (variant 2): fill areas.
TQVSRef BuiltinVypln(TRuntime& runtime, const TBuiltinCall& call);

// "obraz": a picture stretched between two corners, loaded through the host.
TQVSRef BuiltinObraz(TRuntime& runtime, const TBuiltinCall& call);

// "napis": a caption at a point.
TQVSRef BuiltinNapis(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
