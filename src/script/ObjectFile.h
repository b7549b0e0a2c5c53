// Object files (".qvo"): a binary snapshot of the variables and of the numbers, points and
// lines they hold, with their owners, steps and per-view styles. Other kinds of objects are
// recorded by a bare type code and not restored.
//
// Layout, all integers little-endian, a real as an 80-bit extended value in 10 bytes
// (significand, then sign and exponent), a name as its bytes and one 0 byte:
//   int32 N, N names (the variables, in creation order);
//   int32 M, M records (the live objects, in creation order), each:
//     int16 type (3 number, 1 point, 2 line, 0 anything else: nothing more follows),
//     int32 K, K owner names (one per list entry holding the object; "" for a temporary),
//     int32 step, the data (number: a real; point: x y z; line: p1, p2, 1 byte kind),
//     for points and lines two style slots (view 1, view 2): 1 byte flag, 1 byte state
//     (1 default, 2 hidden, 3 own list, 4 shared list), int32 count of the records that
//     follow (state 3 only, else 0), records of 25 bytes: uint32 colour, 4 bytes pen style
//     (value in the first), int32 width, real point size, 1 byte each point type, hidden,
//     region.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Real.h"

namespace qv {

class TRuntime;

// Message numbers of the object-file failures: a damaged file read in part (file name), a
// file that cannot be read or written (file name, reason).

// Bytes of one stored real and of one stored style record.
inline constexpr int ExtendedSize = 10;
inline constexpr int StyleRecordSize = 25;

// The largest object file read (bytes); a bigger one counts as unreadable.
inline constexpr std::size_t MaxObjectFileSize = std::size_t{1} << 30;

// [value] as an 80-bit extended real: 64-bit significand with its explicit leading bit,
// then 15-bit biased exponent and the sign. Built from the value's parts, so the bytes do
// not depend on how the compiler stores a long double; exact for every Real.
void EncodeExtended(Real value, std::uint8_t out[ExtendedSize]);
// The value of an 80-bit extended real; a NaN, an infinity and -0 come back as such.
Real DecodeExtended(const std::uint8_t in[ExtendedSize]);

// The object file of [runtime]'s current construction.
std::string EncodeObjectFile(const TRuntime& runtime);

// Fills [runtime], freshly reset and not running, from the object file [bytes]: each name
// becomes a variable of the global scope (except the constants "nek", "?", "vse" and "pi",
// which every runtime makes itself), and each number, point and line joins the variables
// that its owner names designate. Records whose first owner is missing, or that end in no
// variable, are dropped. Reading stops at the first record that is cut short or damaged (an
// unknown type or state, a negative count, a count the file cannot hold) and keeps what
// came before. Returns whether the whole file was read.
bool DecodeObjectFile(TRuntime& runtime, std::string_view bytes);

// The outcome of reading an object file.
struct TObjectFileRead {
    bool opened = false;    // false: the file could not be read at all, see [reason]
    bool complete = false;  // read to its end; false when opened means damaged
    std::string reason;     // the system's reason when not opened
};

// The bytes of the object file [path]; empty with [reason] set to the system's reason when
// it cannot be read.
std::optional<std::string> ReadObjectFileBytes(const std::string& path, std::string& reason);

// Reads the object file [path] into [runtime] (see DecodeObjectFile).
TObjectFileRead ReadObjectFile(TRuntime& runtime, const std::string& path);

// Writes the object file of [runtime] to [path] through a temporary file renamed over it,
// so a failure leaves an earlier file whole. Returns "" or the system's reason.
std::string WriteObjectFile(const TRuntime& runtime, const std::string& path);

}  // namespace qv
