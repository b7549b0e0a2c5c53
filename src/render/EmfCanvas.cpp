// The enhanced-metafile backend: EMF records made by libUEMF, one logical unit per pixel.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <uemf.h>
}

#include "render/MetafileCanvas.h"

namespace qv {
namespace {

// colorref3_set takes red, green and blue, so the lowest byte is red and the highest byte is
// dropped; for example 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
U_COLORREF ColourRef(TColourValue colour) {
    return colorref3_set(static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
                         static_cast<uint8_t>((colour >> 16) & 0xFF));
}

// QRect's right() and bottom() are the last pixel inside (left + width - 1), so these bounds
// include both edges.
U_RECTL RectOf(const QRect& r) { return rectl_set(point32_set(r.left(), r.top()), point32_set(r.right(), r.bottom())); }

U_RECTL Bounds(const QPolygon& points) { return RectOf(points.boundingRect()); }

// A box as GDI draws rectangles and ellipses: right and bottom edges past the last pixel.
U_RECTL BoxOf(const QRect& r) {
    // For QRect(10, 10, 5, 5), right() is 14 and the box ends at 15.
    return rectl_set(point32_set(r.left(), r.top()), point32_set(r.right() + 1, r.bottom() + 1));
}

// Records are built with the libUEMF setters and appended to m_track. Start must succeed before
// any Write call, and WriteEnd finishes the file. A failure is recorded through Fail and makes
// every later Append discard its record.
class TEmfCanvas final : public TMetafileCanvas {
public:
    TEmfCanvas(int width, int height) : TMetafileCanvas(width, height) {}

    // Frees the track and handle table only when they are still held.
    ~TEmfCanvas() override {
        if (m_track) emf_free(&m_track);
        if (m_handles) emf_htable_free(&m_handles);
    }

    // Returns "" or the reason. The paper size is in centimetres, as the conversions below assume.
    std::string Start(const std::string& path, double paperW, double paperH) {
        m_path = path;
        errno = 0;
        // The record buffer starts at 1 MiB and grows in 1 MiB steps. If errno was not set, EIO
        // supplies the text of the reason.
        if (emf_start(path.c_str(), 1 << 20, 1 << 20, &m_track) != 0) {
            m_track = nullptr;
            return std::strerror(errno ? errno : EIO);
        }
        if (emf_htable_create(128, 128, &m_handles) != 0) return "out of memory";
        const int w = Width(), h = Height();
        // The bounds include both edges in pixels, so an 800-pixel-wide sheet gives 0 … 799. With
        // 21 cm of paper, the frame runs 0 … 20999 hundredths of a millimetre and the reference
        // size is 210 mm.
        const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(w - 1, h - 1));
        // The frame in hundredths of a millimetre is the paper; the reference device is the
        // sheet in pixels over the paper in millimetres.
        const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(static_cast<int32_t>(std::lround(paperW * 1000)) - 1,
                                                                       static_cast<int32_t>(std::lround(paperH * 1000)) - 1));
        const U_SIZEL device = sizel_set(w, h);
        const U_SIZEL millimetres = sizel_set(static_cast<int32_t>(std::lround(paperW * 10)),
                                              static_cast<int32_t>(std::lround(paperH * 10)));
        // The header must be the first record; the state records after it apply to all drawing
        // that follows.
        Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0));
        // In MM_TEXT one logical unit is one device pixel, with y growing downwards, which matches
        // the sheet's pixel coordinates.
        Append(U_EMRSETMAPMODE_set(U_MM_TEXT));
        // A transparent background keeps text from painting its cell behind the glyphs.
        Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        Append(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
        Append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
        Append(U_EMRSETSTRETCHBLTMODE_set(U_STRETCH_HALFTONE));
        // Failed() reflects any Append above that could not be made or stored.
        return Failed() ? "the metafile cannot be started" : "";
    }

protected:
    // A null pen selects the stock null pen. A pen wider than 1 is geometric with round ends and
    // joins, and a thinner pen is cosmetic and solid. Each call makes a new pen object, and Select
    // deletes the one it replaces.
    void WritePen(const TPen& pen) override {
        if (pen.null) {
            Select(U_NULL_PEN, m_pen);
            return;
        }
        uint32_t handle = 0;
        const U_LOGPEN logpen = logpen_set(pen.width > 1 ? U_PS_SOLID | U_PS_GEOMETRIC | U_PS_ENDCAP_ROUND | U_PS_JOIN_ROUND
                                                         : U_PS_SOLID,
                                           point_set(pen.width, 0), ColourRef(pen.colour));
        Append(createpen_set(&handle, m_handles, logpen));
        Select(handle, m_pen);
    }

    void WriteBrush(const TBrush& brush) override {
        if (brush.null) {
            Select(U_NULL_BRUSH, m_brush);
            return;
        }
        uint32_t handle = 0;
        Append(createbrushindirect_set(&handle, m_handles, logbrush_set(U_BS_SOLID, ColourRef(brush.colour), U_HS_SOLIDCLR)));
        Select(handle, m_brush);
    }

    void WriteFont(const TFileFont& font) override {
        // A positive height asks for the character cell, as the layout measured it.
        std::vector<uint16_t> face(32, 0);
        const QString family = QString::fromStdString(font.family).left(31);
        for (qsizetype i = 0; i < family.size(); ++i) face[static_cast<std::size_t>(i)] = family.utf16()[i];
        const U_LOGFONT logfont = logfont_set(font.cellHeight, 0, 0, 0, font.bold ? U_FW_BOLD : U_FW_NORMAL,
                                              font.italic ? 1 : 0, font.underline ? 1 : 0, 0, U_DEFAULT_CHARSET,
                                              U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_ANTIALIASED_QUALITY,
                                              U_DEFAULT_PITCH, face.data());
        uint32_t handle = 0;
        char* record = extcreatefontindirectw_set(&handle, m_handles, reinterpret_cast<const char*>(&logfont), nullptr);
        Append(record);
        Select(handle, m_font);
    }

    void WriteTextColour(TColourValue colour) override { Append(U_EMRSETTEXTCOLOR_set(ColourRef(colour))); }

    void WritePolyline(const QPolygon& points) override {
        std::vector<U_POINTL> list;
        list.reserve(static_cast<std::size_t>(points.size()));
        for (const QPoint& p : points) list.push_back(point32_set(p.x(), p.y()));
        Append(U_EMRPOLYLINE_set(Bounds(points), static_cast<uint32_t>(list.size()), list.data()));
    }

    void WritePolygon(const QPolygon& points) override {
        std::vector<U_POINTL> list;
        list.reserve(static_cast<std::size_t>(points.size()));
        for (const QPoint& p : points) list.push_back(point32_set(p.x(), p.y()));
        Append(U_EMRPOLYGON_set(Bounds(points), static_cast<uint32_t>(list.size()), list.data()));
    }

    void WriteEllipse(const QRect& box) override { Append(U_EMRELLIPSE_set(BoxOf(box))); }

    void WriteRectangle(const QRect& box) override { Append(U_EMRRECTANGLE_set(BoxOf(box))); }

    void WriteText(int x, int y, const QString& text, const std::vector<int>& advances) override {
        // The advances become the per-character spacing array, in the order of the UTF-16 units of
        // the text.
        std::vector<uint32_t> dx(advances.begin(), advances.end());
        std::vector<uint16_t> units(text.utf16(), text.utf16() + text.size());
        char* text_record = emrtext_set(point32_set(x, y), static_cast<U_NUM_STR>(units.size()), 2, units.data(),
                                        U_ETO_NONE, rectl_set(point32_set(0, 0), point32_set(-1, -1)), dx.data());
        // This record is a separate allocation, freed here once the text-out record is built.
        if (!text_record) {
            Fail("out of memory");
            return;
        }
        int width = 0;
        for (int a : advances) width += a;
        // The bounds reach from the start point across the sum of the advances and are one pixel
        // tall.
        const U_RECTL bounds = rectl_set(point32_set(x, y), point32_set(x + width, y + 1));
        Append(U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(text_record)));
        std::free(text_record);
    }

    // The copy moves 4 bytes per pixel, so the image must hold 32-bit pixels. A positive DIB
    // height means bottom-up rows, so for h = 3, row 0 goes to the last slot.
    void WriteImage(const QImage& image, const QRect& box) override {
        const int w = image.width(), h = image.height();
        // A bottom-up DIB of 32-bit pixels: QImage's RGB32 rows are already blue, green, red, 0xFF.
        std::vector<char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4,
                        image.constScanLine(y), static_cast<std::size_t>(w) * 4);
        const U_BITMAPINFOHEADER header =
            bitmapinfoheader_set(w, h, 1, U_BCBM_COLOR32, U_BI_RGB, static_cast<uint32_t>(pixels.size()), 0, 0, 0, 0);
        PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
        if (!info) {
            Fail("out of memory");
            return;
        }
        // The whole image, w by h, is stretched onto the destination box.
        Append(U_EMRSTRETCHDIBITS_set(RectOf(box), point32_set(box.left(), box.top()),
                                      point32_set(box.width(), box.height()), point32_set(0, 0), point32_set(w, h),
                                      U_DIB_RGB_COLORS, U_SRCCOPY, info, static_cast<uint32_t>(pixels.size()),
                                      pixels.data()));
        std::free(info);
    }

    // After an earlier failure, the file is not finished and "" is returned; the reason stays
    // recorded through Fail.
    std::string WriteEnd() override {
        if (!m_track) return "the metafile was not started";
        Append(U_EMREOF_set(0, nullptr, m_track));
        if (Failed()) return "";
        // The byte count gathered in memory before finishing is what the finished file's size must
        // equal.
        const std::size_t expected = m_track->used;
        errno = 0;
        if (emf_finish(m_track, m_handles) != 0) return std::strerror(errno ? errno : EIO);
        // The library does not report a failing close: a full disk shows in the size.
        std::error_code ec;
        if (std::filesystem::file_size(m_path, ec) != expected || ec) return "the disk is full or the file cannot be written";
        return "";
    }

private:
    // Takes the record whether or not it is stored: a null record or an earlier failure records
    // the reason, and a record that is not appended is freed here.
    void Append(char* record) {
        if (!record) {
            Fail("a metafile record cannot be made");
            return;
        }
        if (Failed() || !m_track || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), m_track, U_REC_FREE) != 0) {
            std::free(record);
            Fail("out of memory");
        }
    }

    // Selects [handle] and deletes the object it replaces in [current].
    void Select(uint32_t handle, uint32_t& current) {
        Append(selectobject_set(handle, m_handles));
        // Stock objects carry the U_STOCK_OBJECT bit and are never deleted, and 0 means nothing
        // was selected yet. The old object is deleted only after its replacement is selected.
        if (current != 0 && !(current & U_STOCK_OBJECT)) Append(deleteobject_set(&current, m_handles));
        current = handle;
    }

    EMFTRACK* m_track = nullptr;
    EMFHANDLES* m_handles = nullptr;
    // Handles of the objects now selected, 0 until the first selection.
    uint32_t m_pen = 0, m_brush = 0, m_font = 0;
    std::string m_path;
};

}  // namespace

// Returns null with [failure] set when Start fails, otherwise the canvas with [failure] empty.
std::unique_ptr<TMetafileCanvas> OpenEmfCanvas(const std::string& path, int width, int height, double paperW,
                                               double paperH, std::string& failure) {
    auto canvas = std::make_unique<TEmfCanvas>(width, height);
    failure = canvas->Start(path, paperW, paperH);
    if (!failure.empty()) return nullptr;
    return canvas;
}

}  // namespace qv
