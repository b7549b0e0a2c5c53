// A small streaming JSON writer whose numbers keep every digit of an 80-bit real.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Real.h"

namespace qv::cli {

// Appends JSON text to a string. Commas are placed by the writer; the caller only opens,
// fills and closes containers in a valid order. Strings are escaped, and bytes that are
// not UTF-8 become U+FFFD, so the document always parses.
class TJsonWriter {
public:
    // Opens an object or an array (as a member value after Key, or as an array element).
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // Starts the member [name] of the open object; the next value written is its value.
    void Key(std::string_view name);

    // A real: integral values without decimal point or exponent, others with up to 21
    // significant digits; NaN and infinities as the strings "nan", "inf", "-inf".
    void Number(Real value);
    void Integer(long long value);
    void Bool(bool value);
    void String(std::string_view text);

    // Three reals as [x, y, z].
    void Triple(Real x, Real y, Real z);

    // The text written so far.
    const std::string& Text() const { return m_text; }

private:
    void BeforeValue();

    std::string m_text;
    std::vector<bool> m_first;  // per open container: no element written yet
    bool m_afterKey = false;
};

// [value] as JSON number text, as TJsonWriter::Number writes it (without the quotes of the
// non-finite names).
std::string FormatJsonNumber(Real value);

}  // namespace qv::cli
