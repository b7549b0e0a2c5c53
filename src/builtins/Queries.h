// The built-ins that answer questions about objects or compute numbers: relations,
// measures, list queries, the date and the numeric functions. Truth values are -1 and 0.
#pragma once

#include <ctime>
#include <string>

#include "script/Functions.h"

namespace qv {

// "rovn"(a, b): -1 when two vectors, two lines, a plane and a line, or two planes are
// parallel, else 0; one number per pair.
TQVSRef BuiltinRovn(TRuntime& runtime, const TBuiltinCall& call);

// "odch"(a, b): the acute angle (radians) between two vectors, two lines, a plane's normal
// and a line, or two normals; one number per pair.
TQVSRef BuiltinOdch(TRuntime& runtime, const TBuiltinCall& call);

// "v"(a, b): the distance of two points, of a point from a line or from a plane; "v"(u):
// the length of the vector u.
TQVSRef BuiltinV(TRuntime& runtime, const TBuiltinCall& call);

// "lezi"(a, X): -1 when X lies on the line (by its kind), polyline, plane, circle, ellipse
// or conic a, or the line X lies in the plane a; else 0.
TQVSRef BuiltinLezi(TRuntime& runtime, const TBuiltinCall& call);

// "poloha" (variant 1, the plan), "polohan" (2, the elevation), "polohab" (3, the side
// view): the signed position of a point against a line or a conic in that view, the value
// of a plane's equation at a point, or -1/0 for a line lying in a plane.
TQVSRef BuiltinPoloha(TRuntime& runtime, const TBuiltinCall& call);

// "delka"(values): the number of characters of each text and the width in centimetres of
// each caption, measured through the host.
TQVSRef BuiltinDelka(TRuntime& runtime, const TBuiltinCall& call);

// "pocet"(values): the number of values.
TQVSRef BuiltinPocet(TRuntime& runtime, const TBuiltinCall& call);

// "typ"(values): the kind name of each value, as a text.
TQVSRef BuiltinTyp(TRuntime& runtime, const TBuiltinCall& call);

// "toc"(values, s, d): copies of the values starting at the 0-based position s, forwards,
// or backwards when d is -1, wrapping around the end.
TQVSRef BuiltinToc(TRuntime& runtime, const TBuiltinCall& call);

// "kopie"(values): new copies of the values.
TQVSRef BuiltinKopie(TRuntime& runtime, const TBuiltinCall& call);

// "datum"() today's date, "datum"(n…) the date n days from today, in the short format of
// the user's locale.
TQVSRef BuiltinDatum(TRuntime& runtime, const TBuiltinCall& call);

// [date] in the short date format of the locale of LC_TIME; d.M.yyyy in the C or POSIX
// locale, whose own format writes a two-digit year in the American order.
std::string FormatShortDate(const std::tm& date);

// "moc" … "frac" (variants 0 … 26, one handler): each number gives one number; see the
// variant table in MathFunctions.cpp.
TQVSRef BuiltinMoc(TRuntime& runtime, const TBuiltinCall& call);

}  // namespace qv
