// A small streaming JSON writer whose numbers keep every digit of an 80-bit real.
#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace qv::cli {

std::string FormatJsonNumber(Real value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return "0";  // also -0, which JSON readers turn into an integer anyway
    // Integral values print in full, as the document promises no exponent for them; the
    // buffer is sized for the largest finite long double (4933 digits).
    const bool integral = std::trunc(value) == value;
    std::vector<char> buffer(integral ? 5000 : 64);
    std::snprintf(buffer.data(), buffer.size(), integral ? "%.0Lf" : "%.21Lg", value);
    return buffer.data();
}

void TJsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first.empty()) {
        if (!m_first.back()) m_text += ',';
        m_first.back() = false;
    }
}

void TJsonWriter::BeginObject() {
    BeforeValue();
    m_text += '{';
    m_first.push_back(true);
}

void TJsonWriter::EndObject() {
    m_first.pop_back();
    m_text += '}';
}

void TJsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_first.push_back(true);
}

void TJsonWriter::EndArray() {
    m_first.pop_back();
    m_text += ']';
}

void TJsonWriter::Key(std::string_view name) {
    String(name);
    m_text += ':';
    m_afterKey = true;
}

void TJsonWriter::Number(Real value) {
    if (!std::isfinite(value)) {
        String(FormatJsonNumber(value));
        return;
    }
    BeforeValue();
    m_text += FormatJsonNumber(value);
}

void TJsonWriter::Integer(long long value) {
    BeforeValue();
    m_text += std::to_string(value);
}

void TJsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
}

void TJsonWriter::String(std::string_view text) {
    BeforeValue();
    // The library's escaping, with invalid UTF-8 replaced instead of thrown at.
    m_text += nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                     nlohmann::json::error_handler_t::replace);
}

void TJsonWriter::Triple(Real x, Real y, Real z) {
    BeginArray();
    Number(x);
    Number(y);
    Number(z);
    EndArray();
}

}  // namespace qv::cli
