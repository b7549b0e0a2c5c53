// The label markup: a stack of levels (the text, its groups and indices), each with its own
// position, size step and style, read once from left to right.
#include "render/LayoutText.h"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <iterator>
#include <cmath>
#include <vector>

#include "core/Numeric.h"
#include "script/TextScan.h"

namespace qv {
namespace {

// Levels nest this deep at most; deeper braces and index marks are plain characters, so
// that a text of many thousand "{" lays out in linear time.
constexpr std::size_t MaxLevels = 32;
// Size steps: the text, its indices, and the indices of those.
constexpr int MaxStep = 3;
// «\+» and «\-» move a level's font by at most this many points.
constexpr int MaxAdjust = 100;

enum class TLevelKind { Root, Group, Lower, Upper };

struct TLevel {
    TLevelKind kind = TLevelKind::Root;
    int x = 0, y = 0;
    int step = 1;
    bool greek = false;       // every character of the level is Greek
    bool greekNext = false;   // the next character is Greek ("@")
    bool bold = false, italic = false, underline = false;
    int adjust = 0;           // points added by «\+» and «\-»
    int upperX = 0, lowerX = 0;
    int lastHeight = 0;       // cell height of the last character drawn
    std::size_t end = 0;      // byte position at which the level ends
    bool closes = false;      // the level ends at a "}" that belongs to it
    bool drew = false;
};

// The code point at byte [pos] of [text] and the position after it; an invalid byte reads
// as U+FFFD and is passed alone.
char32_t NextChar(std::string_view text, std::size_t& pos) {
    auto it = text.begin() + static_cast<std::ptrdiff_t>(pos);
    try {
        const auto c = static_cast<char32_t>(utf8::next(it, text.end()));
        pos = static_cast<std::size_t>(it - text.begin());
        return c;
    } catch (const utf8::exception&) {
        ++pos;
        return 0xFFFD;
    }
}

std::string Utf8Of(char32_t c) {
    std::string out;
    utf8::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
    return out;
}

// The byte just after the unit a one-character index covers: one character, or "@" or "\"
// with the character after it.
std::size_t UnitEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return pos;
    const char c = text[pos];
    NextChar(text, pos);
    if ((c == '@' || c == '\\') && pos < text.size()) NextChar(text, pos);
    return pos;
}

class TLayout {
public:
    TLayout(TCanvas& canvas, std::string_view text, const TLayoutFonts& fonts, Real pixelsPerCm)
        : m_canvas(canvas), m_text(text), m_fonts(fonts), m_ppcm(pixelsPerCm) {
        m_cells.fill(0);
    }

    TTextLayout Run() {
        TLevel root;
        root.end = m_text.size();
        root.lastHeight = CellHeight(root, false);
        // At most one glyph per byte: the list grows once.
        m_layout.glyphs.reserve(m_text.size());
        m_levels.push_back(root);
        std::size_t pos = 0;
        while (true) {
            while (m_levels.size() > 1 && pos >= m_levels.back().end) {
                if (m_levels.back().closes && pos == m_levels.back().end) ++pos;  // its "}"
                EndLevel();
            }
            if (pos >= m_text.size()) break;
            TLevel& level = m_levels.back();
            const char c = m_text[pos];
            const bool canNest = m_levels.size() < MaxLevels;
            if ((c == '_' || c == '^') && canNest) {
                OpenIndex(pos, c == '_' ? TLevelKind::Lower : TLevelKind::Upper);
            } else if (c == '{' && canNest) {
                TLevel group = Child(level, TLevelKind::Group);
                group.step = level.step;
                group.greek = level.greek || level.greekNext;
                level.greekNext = false;
                group.x = level.x, group.y = level.y;
                group.upperX = level.upperX, group.lowerX = level.lowerX;
                group.lastHeight = level.lastHeight;
                Enclose(group, pos);
                m_levels.push_back(group);
            } else if (c == '@') {
                level.greekNext = true;
                ++pos;
            } else if (c == '\\' && pos + 1 < m_text.size()) {
                ++pos;
                const char e = m_text[pos];
                if (e == 'b') level.bold = true, ++pos;
                else if (e == 'i') level.italic = true, ++pos;
                else if (e == 'u') level.underline = true, ++pos;
                else if (e == '+') level.adjust = std::min(level.adjust + 1, MaxAdjust), ++pos;
                else if (e == '-') level.adjust = std::max(level.adjust - 1, -MaxAdjust), ++pos;
                else Character(NextChar(m_text, pos));
            } else {
                Character(NextChar(m_text, pos));
            }
        }
        while (m_levels.size() > 1) EndLevel();

        m_layout.box.width = m_levels.front().x;
        if (m_drew) {
            m_layout.box.top = m_top;
            m_layout.box.height = m_bottom - m_top;
        }
        return std::move(m_layout);
    }

private:
    TLevel Child(const TLevel& parent, TLevelKind kind) const {
        TLevel child;
        child.kind = kind;
        child.bold = parent.bold, child.italic = parent.italic, child.underline = parent.underline;
        child.adjust = parent.adjust;
        return child;
    }

    // Sets the end of [level] opened by the "{" at [brace]: its matching "}", or the end of
    // the text when there is none, never beyond the end of its parent.
    void Enclose(TLevel& level, std::size_t& brace) {
        const std::size_t parentEnd = m_levels.back().end;
        int position = static_cast<int>(brace) + 1;
        // The search stops at the parent's end, so nested searches stay linear in the text.
        const TBracketMatch match = FindMatching(m_text.substr(0, parentEnd), position, '{', '}');
        if (match.found) {
            level.end = static_cast<std::size_t>(match.close - 1);
            level.closes = true;
        } else {
            level.end = parentEnd;
        }
        ++brace;
    }

    void OpenIndex(std::size_t& pos, TLevelKind kind) {
        TLevel& parent = m_levels.back();
        TLevel index = Child(parent, kind);
        index.step = std::min(parent.step + 1, MaxStep);
        const Real h = parent.lastHeight;
        if (kind == TLevelKind::Lower) {
            index.x = parent.lowerX;
            index.y = parent.y + static_cast<int>(RoundHalfEven(h * m_fonts.indexLower / 100));
        } else {
            index.x = parent.upperX;
            index.y = parent.y - static_cast<int>(RoundHalfEven(h * m_fonts.indexUpper / 100));
        }
        index.upperX = index.lowerX = index.x;
        index.lastHeight = CellHeight(index, false);
        ++pos;
        if (pos < m_text.size() && m_text[pos] == '{') {
            Enclose(index, pos);
        } else {
            index.end = std::min(UnitEnd(m_text, pos), parent.end);
        }
        m_levels.push_back(index);
    }

    void EndLevel() {
        const TLevel child = m_levels.back();
        m_levels.pop_back();
        TLevel& parent = m_levels.back();
        parent.x = std::max(parent.x, child.x);
        switch (child.kind) {
            case TLevelKind::Lower: parent.lowerX = child.x; break;
            case TLevelKind::Upper: parent.upperX = child.x; break;
            default:
                // A group's characters are the parent's: indices follow its last one.
                if (child.drew) {
                    parent.upperX = child.upperX, parent.lowerX = child.lowerX;
                    parent.lastHeight = child.lastHeight;
                    parent.drew = true;
                }
                break;
        }
    }

    // The cell height of [level]'s normal or Greek font, in pixels; each size is worked out
    // once per text.
    int CellHeight(const TLevel& level, bool greek) {
        int& cell = m_cells[static_cast<std::size_t>(((greek ? 1 : 0) * MaxStep + level.step - 1) * (2 * MaxAdjust + 1) +
                                                     level.adjust + MaxAdjust)];
        if (cell == 0) {
            Real cm = greek ? m_fonts.greekSize : m_fonts.size;
            for (int s = 1; s < level.step; ++s) cm *= m_fonts.indexScale;
            const Real pointPx = m_ppcm * 2.54L / 72;
            const Real adjust = RoundHalfEven(level.adjust * pointPx);
            cell = std::clamp(FontHeight(cm, m_ppcm) + static_cast<int>(adjust), 1, 4096);
        }
        return cell;
    }

    TFontSpec Font(const TLevel& level, bool greek) {
        TFontSpec font;
        font.family = greek ? m_fonts.greek : m_fonts.normal;
        font.cellHeight = CellHeight(level, greek);
        font.bold = level.bold, font.italic = level.italic, font.underline = level.underline;
        return font;
    }

    void Character(char32_t c) {
        TLevel& level = m_levels.back();
        bool greek = level.greek || level.greekNext;
        level.greekNext = false;
        // Control characters take no room and draw nothing.
        if (c < 0x20 || c == 0x7F) return;
        std::string glyph;
        if (greek) {
            const char32_t letter = GreekLetter(c);
            glyph = Utf8Of(letter);
            // The Greek font draws the letter when it has it; otherwise the normal font does.
            greek = letter != c && m_canvas.HasGlyph(glyph, Font(level, true));
        } else {
            glyph = Utf8Of(c);
        }
        const TFontSpec font = Font(level, greek);
        const TTextExtent extent = m_canvas.MeasureText(glyph, font);
        m_layout.glyphs.push_back({std::move(glyph), font, level.x, level.y, extent.width, extent.height});
        m_top = m_drew ? std::min(m_top, level.y) : level.y;
        m_bottom = m_drew ? std::max(m_bottom, level.y + extent.height) : level.y + extent.height;
        m_drew = true;
        level.drew = true;
        level.x += extent.width;
        level.upperX = level.lowerX = level.x;
        level.lastHeight = extent.height;
    }

    TCanvas& m_canvas;
    std::string_view m_text;
    const TLayoutFonts& m_fonts;
    Real m_ppcm;
    std::array<int, 2 * MaxStep * (2 * MaxAdjust + 1)> m_cells;  // 0: not worked out yet
    TTextLayout m_layout;
    std::vector<TLevel> m_levels;
    bool m_drew = false;
    int m_top = 0, m_bottom = 0;
};

}  // namespace

int FontHeight(Real cm, Real pixelsPerCm) {
    const Real cell = RoundHalfEven(cm * pixelsPerCm);
    return cell >= 1 && cell <= 4096 ? static_cast<int>(cell) : cell > 4096 ? 4096 : 1;
}

char32_t GreekLetter(char32_t c) {
    // The Greek letters of the symbol font's Latin positions, A … Z and a … z.
    static constexpr char32_t Upper[26] = {
        U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι', U'ϑ', U'Κ', U'Λ', U'Μ',
        U'Ν', U'Ο', U'Π', U'Θ', U'Ρ', U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ'};
    static constexpr char32_t Lower[26] = {
        U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι', U'ϕ', U'κ', U'λ', U'μ',
        U'ν', U'ο', U'π', U'θ', U'ρ', U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ'};
    if (c >= U'A' && c <= U'Z') return Upper[c - U'A'];
    if (c >= U'a' && c <= U'z') return Lower[c - U'a'];
    return c;
}

TTextLayout LayoutGlyphs(TCanvas& canvas, std::string_view text, const TLayoutFonts& fonts, Real pixelsPerCm) {
    return TLayout(canvas, text, fonts, pixelsPerCm).Run();
}

void DrawGlyphs(TCanvas& canvas, const TTextLayout& layout, const TLayoutInk& ink, int x, int y) {
    const int c = ink.fast ? 0 : std::clamp(ink.contour, 0, 10);
    for (const TPlacedGlyph& g : layout.glyphs) {
        const int gx = x + g.x, gy = y + g.y;
        // What lies wholly off the canvas is not drawn at all: a long text stays cheap.
        if (gx + g.width + c < 0 || gy + g.height + c < 0 || gx - c > canvas.Width() || gy - c > canvas.Height())
            continue;
        if (ink.fast) canvas.DrawText(gx, gy, g.text, g.font, ink.colour, ink.paper);
        else canvas.DrawHaloText(gx, gy, g.text, g.font, ink.colour, ink.paper, c);
    }
}

TTextBox LayoutText(TCanvas& canvas, std::string_view text, const TLayoutFonts& fonts, Real pixelsPerCm,
                    const TLayoutInk* ink, int x, int y) {
    const TTextLayout layout = LayoutGlyphs(canvas, text, fonts, pixelsPerCm);
    if (ink) DrawGlyphs(canvas, layout, *ink, x, y);
    return layout.box;
}

}  // namespace qv
