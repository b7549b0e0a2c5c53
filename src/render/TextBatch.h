// Labels gathered for vector output. Labels arrive glyph by glyph, each over its halo:
// glyphs that continue one another on a line in one font become one text, and the halos
// become boxes (the text's box grown by the contour, touching boxes joined) laid under all
// the gathered texts. A file then holds a few shapes per label instead of one text for
// every offset of every glyph.
#pragma once

#include <string>
#include <vector>

#include <QRect>

#include "render/Canvas.h"

namespace qv {

class TTextBatch {
public:
    struct TRun {
        TFontSpec font;
        int x = 0, y = 0;     // the top-left corner of the first glyph's cell
        std::string text;
        TColourValue colour = 0;
        int end = 0;          // where a following glyph continues the run
    };
    struct THalo {
        QRect box;
        TColourValue colour = 0;
    };

    // Adds [text] of [extent] in [font] and [colour] at ([x], [y]) over a halo of [contour]
    // pixels in [halo].
    void Add(int x, int y, const std::string& text, const TFontSpec& font, const TTextExtent& extent,
             TColourValue colour, TColourValue halo, int contour) {
        if (contour > 0) {
            const QRect box(x - contour, y - contour, extent.width + 2 * contour, extent.height + 2 * contour);
            if (!m_halos.empty() && m_halos.back().colour == halo && m_halos.back().box.adjusted(-1, -1, 1, 1).intersects(box))
                m_halos.back().box = m_halos.back().box.united(box);
            else
                m_halos.push_back({box, halo});
        }
        if (!m_runs.empty()) {
            TRun& run = m_runs.back();
            if (run.font == font && run.colour == colour && run.y == y && run.end == x) {
                run.text += text;
                run.end = x + extent.width;
                return;
            }
        }
        m_runs.push_back({font, x, y, text, colour, x + extent.width});
    }

    bool Empty() const { return m_runs.empty() && m_halos.empty(); }
    const std::vector<TRun>& Runs() const { return m_runs; }
    const std::vector<THalo>& Halos() const { return m_halos; }
    void Clear() {
        m_runs.clear();
        m_halos.clear();
    }

private:
    std::vector<TRun> m_runs;
    std::vector<THalo> m_halos;
};

}  // namespace qv
