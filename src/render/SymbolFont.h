// Greek letters in the 8-bit Symbol font encoding, the way Windows metafiles carry Greek
// text: α is 'a', ρ is 'r', Ω is 'W', and so on.
#pragma once

namespace qv {

// The Symbol font byte of the Greek letter [c], or 0 when [c] is no Greek letter.
inline char SymbolByte(char16_t c) {
    // Α … Ω and α … ω; 0 where the code point holds no letter (U+03A2).
    static constexpr char Upper[] = "ABGDEZHQIKLMNXOPR\0STUFCYW";
    static constexpr char Lower[] = "abgdezhqiklmnxoprVstufcyw";
    if (c >= u'\u0391' && c <= u'\u03A9') return Upper[c - u'\u0391'];
    if (c >= u'\u03B1' && c <= u'\u03C9') return Lower[c - u'\u03B1'];
    return 0;
}

// The Greek letter of Symbol font byte [b], or 0 when [b] stands for none.
inline char16_t GreekOfSymbol(char b) {
    for (char16_t c = u'\u0391'; c <= u'\u03C9'; ++c)
        if (SymbolByte(c) == b && b != 0) return c;
    return 0;
}

}  // namespace qv
