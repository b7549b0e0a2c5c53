// Label texts and the label table of a pass.
#include "render/Descriptions.h"

#include <array>
#include <climits>
#include <cmath>

namespace qv {
namespace {

// The Greek names, capitals first, each with the Latin letter the Greek font shows for it.
struct TGreekName {
    std::string_view name;
    char letter;
};
constexpr std::array<TGreekName, 34> GreekNames = {{
    {"Alfa", 'A'},    {"Alpha", 'A'},   {"Beta", 'B'},    {"Gama", 'G'},    {"Gamma", 'G'},
    {"Delta", 'D'},   {"Epsilon", 'E'}, {"Dzeta", 'Z'},   {"Zeta", 'Z'},    {"Eta", 'H'},
    {"Theta", 'Q'},   {"Iota", 'I'},    {"Kappa", 'K'},   {"Lambda", 'L'},  {"Mi", 'M'},
    {"Mu", 'M'},      {"Ny", 'N'},      {"Nu", 'N'},      {"Xi", 'X'},      {"Ksi", 'X'},
    {"Omikron", 'O'}, {"Omicron", 'O'}, {"Pi", 'P'},      {"Ro", 'R'},      {"Rho", 'R'},
    {"Sigma", 'S'},   {"Tau", 'T'},     {"Ypsilon", 'U'}, {"Upsilon", 'U'}, {"Fi", 'F'},
    {"Phi", 'F'},     {"Chi", 'C'},     {"Psi", 'Y'},     {"Omega", 'W'},
}};

struct TReplacement {
    std::string from;
    std::string to;
};

// The Greek names in the order they are tried (the capital names, then the same in lower
// case), each with its replacement, grouped by their first letter in that order.
using TGreekTable = std::array<std::vector<TReplacement>, 128>;
const TGreekTable& GreekReplacements() {
    static const TGreekTable table = [] {
        TGreekTable t;
        for (const TGreekName& g : GreekNames)
            t[static_cast<unsigned char>(g.name[0])].push_back({std::string(g.name), std::string("@") + g.letter});
        for (const TGreekName& g : GreekNames) {
            std::string lower(g.name);
            for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            t[static_cast<unsigned char>(lower[0])].push_back(
                {lower, std::string("@") + static_cast<char>(g.letter - 'A' + 'a')});
        }
        return t;
    }();
    return table;
}

// The placeholders, tried after the Greek names.
std::array<TReplacement, 6> Placeholders(const TLabelParts& parts) {
    const std::string& name = parts.name;
    return {{{"#^", parts.upper},
             {"#_", parts.lower},
             {"#(", parts.coordinate},
             {"#N", name},
             {"#n", name.empty() ? name : name.substr(0, name.size() - 1)},
             {"#m", name.empty() ? name : name.substr(1)}}};
}

}  // namespace

TLabelParts LabelParts(std::string_view name, int index, int count, int view, int views, int viewMode,
                       bool isPlane, bool isPoint, const std::string& height) {
    TLabelParts parts;
    parts.name = std::string(name);
    for (char& c : parts.name)
        if (c == '_') c = ' ';
    // Primes for two or three points of one name, numbers for more; an index of several
    // digits is one group.
    const int c = count - 1, k = index;
    if (c >= 1 && c <= 2) {
        if (k == 1) parts.upper = "|";
        else if (k == 2) parts.upper = "{||}";
    } else if (c > 2 && k > 0) {
        parts.upper = std::to_string(k);
        if (parts.upper.size() > 1) parts.upper = "{" + parts.upper + "}";
    }
    if (viewMode == 0 && !isPlane) parts.lower = views == 2 ? std::to_string(view) : "{12}";
    if (viewMode == 2 && isPoint) {
        parts.lower = "1";
        // The number format pads on the left; a label starts at its first digit.
        const std::size_t first = height.find_first_not_of(' ');
        parts.coordinate = first == std::string::npos ? std::string() : height.substr(first);
    }
    return parts;
}

std::string SubstituteLabel(std::string_view text, const TLabelParts& parts) {
    const TGreekTable& greek = GreekReplacements();
    const std::array<TReplacement, 6> placeholders = Placeholders(parts);
    // The text still to scan is pending[p …] (the rest of the last inserted text) followed
    // by text[i …]; inserted texts are short, so the scan stays linear in the text.
    std::string out, pending;
    std::size_t p = 0, i = 0;
    auto at = [&](std::size_t k) -> int {
        if (p + k < pending.size()) return static_cast<unsigned char>(pending[p + k]);
        k -= pending.size() - p;
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : -1;
    };
    auto startsWith = [&](const std::string& word) {
        for (std::size_t k = 0; k < word.size(); ++k)
            if (at(k) != static_cast<unsigned char>(word[k])) return false;
        return true;
    };
    auto drop = [&](std::size_t n) {
        const std::size_t fromPending = std::min(n, pending.size() - p);
        p += fromPending;
        i += n - fromPending;
    };
    out.reserve(text.size());
    for (int c = at(0); c >= 0; c = at(0)) {
        const TReplacement* hit = nullptr;
        // Every placeholder starts with "#"; the names are grouped by their first letter.
        const std::vector<TReplacement>* candidates = nullptr;
        if (c == '#') {
            for (const TReplacement& r : placeholders)
                if (startsWith(r.from)) {
                    hit = &r;
                    break;
                }
        } else if (c < 128) {
            candidates = &greek[static_cast<std::size_t>(c)];
        }
        if (candidates)
            for (const TReplacement& r : *candidates)
                if (startsWith(r.from)) {
                    hit = &r;
                    break;
                }
        if (!hit) {
            out += static_cast<char>(c);
            drop(1);
            continue;
        }
        drop(hit->from.size());
        if (hit->to.empty()) continue;
        out += hit->to[0];
        pending = hit->to.substr(1) + pending.substr(p);
        p = 0;
    }
    return out;
}

std::string LabelText(std::string_view own, const TLabelParts& parts, bool isPlane, int view) {
    std::string text = own.empty() ? std::string() : SubstituteLabel(own, parts);
    if (!text.empty()) return text;
    text = parts.name;
    if (!parts.upper.empty()) text += "^" + parts.upper;
    if (!parts.lower.empty()) text += "_" + parts.lower;
    if (!parts.coordinate.empty()) text += "(" + parts.coordinate + ")";
    text = SubstituteLabel(text, parts);
    if (isPlane) text = (view == 2 ? "n_2^{" : "p_1^{") + text + "}";
    return text;
}

TDescriptionTable::TDescriptionTable(int drawables)
    : m_table(static_cast<int>(std::min<long long>(2LL * std::max(drawables, 0) + 2, INT_MAX)), 1) {}

std::string TDescriptionTable::Key(Real x, Real y, bool asPoint) {
    auto whole = [](Real v) {
        const Real t = std::trunc(v);
        return std::to_string(t > -1e9L && t < 1e9L ? static_cast<long long>(t) : 0LL);
    };
    return whole(x) + "," + whole(y) + (asPoint ? "p" : "");
}

void TDescriptionTable::Add(const std::string& key, TDescription description) {
    const int bucket = m_table.IndexOf(key);
    if (bucket >= 0) {
        m_lists[static_cast<std::size_t>(m_table.At(bucket).item.value)].push_back(std::move(description));
        return;
    }
    if (!m_table.Insert(Item::Int(static_cast<std::int32_t>(m_lists.size())), key)) return;
    m_lists.emplace_back().push_back(std::move(description));
}

std::vector<const std::vector<TDescription>*> TDescriptionTable::Entries() const {
    std::vector<const std::vector<TDescription>*> entries;
    entries.reserve(m_lists.size());
    for (int b = 0; b < m_table.BucketCount(); ++b) {
        const THashTable::Bucket& bucket = m_table.At(b);
        if (!bucket.name.empty()) entries.push_back(&m_lists[static_cast<std::size_t>(bucket.item.value)]);
    }
    return entries;
}

}  // namespace qv
