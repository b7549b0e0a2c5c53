// The Windows-metafile backend: WMF records made by libUEMF. Coordinates are 16-bit, so a
// sheet wider or taller than 32 767 pixels is stored at a whole fraction of its size.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <uwmf.h>
}

#include "render/MetafileCanvas.h"
#include "render/SymbolFont.h"

namespace qv {
namespace {

// The largest value a signed 16-bit WMF coordinate can hold.
constexpr int MaxCoordinate = 32767;

// Polylines longer than this are written in pieces that share their ends.
constexpr int MaxPolylinePoints = 8000;

// Splits 0x00BBGGRR into red, green and blue bytes, in the order colorref3_set takes them.
U_COLORREF ColourRef(TColourValue colour) {
    return colorref3_set(static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
                         static_cast<uint8_t>((colour >> 16) & 0xFF));
}

// The Central European code page of the file's texts, one byte per character.
class TCodePage {
public:
    // iconv_open gives (iconv_t)-1 on failure; Byte then turns every character outside ASCII into
    // '?'.
    TCodePage() : m_iconv(iconv_open("CP1250", "UTF-16LE")) {}
    ~TCodePage() {
        if (m_iconv != reinterpret_cast<iconv_t>(-1)) iconv_close(m_iconv);
    }
    TCodePage(const TCodePage&) = delete;
    TCodePage& operator=(const TCodePage&) = delete;

    // [c] in the code page, or '?' when it has no such character.
    char Byte(char16_t c) {
        // ASCII is passed through without a conversion.
        if (c < 0x80) return static_cast<char>(c);
        if (m_iconv == reinterpret_cast<iconv_t>(-1)) return '?';
        // Low byte first, matching the UTF-16LE source encoding.
        char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        char out[4] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 2, outLeft = sizeof out;
        // Resets the conversion state so each character is converted on its own.
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        // Only a conversion that produces exactly one byte is accepted; an error or a longer
        // result gives '?'.
        if (iconv(m_iconv, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            outLeft != sizeof out - 1)
            return '?';
        return out[0];
    }

private:
    iconv_t m_iconv;
};

class TWmfCanvas final : public TMetafileCanvas {
public:
    // The divisor is the number of 32 767-pixel pieces the longer side needs: 32 767 gives 1, 40
    // 000 gives 2 and 65 536 gives 3.
    TWmfCanvas(int width, int height)
        : TMetafileCanvas(width, height), m_divisor(std::max(1, (std::max(width, height) + MaxCoordinate - 1) / MaxCoordinate)) {}

    ~TWmfCanvas() override {
        if (m_track) wmf_free(&m_track);
        if (m_handles) wmf_htable_free(&m_handles);
    }

    // Must run before any drawing; returns an empty string on success. Writes the placeable
    // header, then the records that set the window and the default drawing modes.
    std::string Start(const std::string& path, double paperW, double paperH) {
        m_path = path;
        // errno is cleared so the reason reported comes from this call, falling back to EIO when
        // none was set.
        errno = 0;
        if (wmf_start(path.c_str(), 1 << 20, 1 << 20, &m_track) != 0) {
            m_track = nullptr;
            return std::strerror(errno ? errno : EIO);
        }
        if (wmf_htable_create(128, 128, &m_handles) != 0) return "out of memory";
        // The placeable header: the paper in inches at the dots per inch of the sheet.
        const double dpi = Width() / m_divisor / (paperW / 2.54);
        U_PAIRF* size = U_PAIRF_set(static_cast<float>(paperW / 2.54), static_cast<float>(paperH / 2.54));
        char* header = U_WMRHEADER_set(size, static_cast<unsigned>(std::max(1L, std::lround(dpi))));
        std::free(size);
        if (header) {
            // The placeable box is exactly the window, whatever the rounding of the inch.
            const int16_t box[4] = {0, 0, Coord(Width()), Coord(Height())};
            // In the placeable header the bounding box sits at byte 6 and the checksum at byte 20.
            // The checksum is the XOR of the first ten 16-bit words, so it is recomputed after the
            // box is changed.
            std::memcpy(header + 6, box, sizeof box);
            int16_t words[10];
            std::memcpy(words, header, sizeof words);
            const int16_t checksum = U_16_checksum(words, 10);
            std::memcpy(header + 20, &checksum, sizeof checksum);
        }
        if (!header || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), m_track, U_REC_FREE) != 0)
            return "the metafile cannot be started";
        // An anisotropic window of the stored sheet size lets a viewer stretch it to the placeable
        // box.
        Append(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
        Append(U_WMRSETWINDOWEXT_set(point16_set(Coord(Width()), Coord(Height()))));
        Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        // Transparent background mode keeps text from painting a box; top-left alignment matches
        // the cell-corner positions the canvas passes to WriteText.
        Append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        Append(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
        Append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
        Append(U_WMRSETSTRETCHBLTMODE_set(U_STRETCH_HALFTONE));
        // Each failing Append is recorded through Fail, so one check here covers all the records
        // above.
        return Failed() ? "the metafile cannot be started" : "";
    }

protected:
    void WritePen(const TPen& pen) override {
        // The width is scaled like the coordinates but never below 1; a null pen is written with
        // width 0 and PS_NULL style.
        const int width = pen.null ? 0 : std::max(1, static_cast<int>(std::lround(static_cast<double>(pen.width) / m_divisor)));
        const U_PEN logpen = U_PEN_set(pen.null ? U_PS_NULL : U_PS_SOLID, static_cast<uint16_t>(width), ColourRef(pen.colour));
        uint32_t handle = 0;
        Append(wcreatepenindirect_set(&handle, m_handles, logpen));
        Select(handle, m_pen);
    }

    void WriteBrush(const TBrush& brush) override {
        const U_WLOGBRUSH logbrush = U_WLOGBRUSH_set(brush.null ? U_BS_NULL : U_BS_SOLID, ColourRef(brush.colour), U_HS_SOLIDCLR);
        uint32_t handle = 0;
        Append(wcreatebrushindirect_set(&handle, m_handles, logbrush));
        Select(handle, m_brush);
    }

    void WriteFont(const TFileFont& font) override {
        m_font = font;
        SelectFont(false);
    }

    // Selects the file's font in the code page, or its Symbol twin for Greek letters.
    void SelectFont(bool symbol) {
        // Remembers which variant is selected so WriteText reselects only when the text switches
        // between Greek and other text.
        m_symbol = symbol;
        const TFileFont& font = m_font;
        // Face names are cut to 31 bytes, leaving room for the terminator in a 32-byte face field.
        std::string face = symbol ? std::string("Symbol") : font.family.substr(0, 31);
        // The height goes through Coord, so fonts shrink by the same divisor as the coordinates.
        U_FONT* logfont = U_FONT_set(Coord(font.cellHeight), 0, 0, 0, font.bold ? U_FW_BOLD : U_FW_NORMAL,
                                     font.italic ? 1 : 0, font.underline ? 1 : 0, 0,
                                     symbol ? U_SYMBOL_CHARSET : U_EASTEUROPE_CHARSET, U_OUT_DEFAULT_PRECIS,
                                     U_CLIP_DEFAULT_PRECIS, U_ANTIALIASED_QUALITY, U_DEFAULT_PITCH, face.data());
        if (!logfont) {
            Fail("out of memory");
            return;
        }
        uint32_t handle = 0;
        Append(wcreatefontindirect_set(&handle, m_handles, logfont));
        std::free(logfont);
        Select(handle, m_fontHandle);
    }

    void WriteTextColour(TColourValue colour) override { Append(U_WMRSETTEXTCOLOR_set(ColourRef(colour))); }

    void WritePolyline(const QPolygon& points) override {
        // Each piece starts at the previous piece's last point: 10 000 points give points 0 … 7
        // 999 and 7 999 … 9 999. A line of fewer than two points writes nothing.
        for (qsizetype start = 0; start + 1 < points.size(); start += MaxPolylinePoints - 1) {
            const qsizetype count = std::min<qsizetype>(MaxPolylinePoints, points.size() - start);
            std::vector<U_POINT16> list;
            for (qsizetype i = 0; i < count; ++i) list.push_back(Point(points[start + i]));
            Append(U_WMRPOLYLINE_set(static_cast<uint16_t>(list.size()), list.data()));
        }
    }

    void WritePolygon(const QPolygon& points) override {
        std::vector<U_POINT16> list;
        // A polygon is cut off after its first 8 000 points.
        for (qsizetype i = 0; i < std::min<qsizetype>(points.size(), MaxPolylinePoints); ++i) list.push_back(Point(points[i]));
        Append(U_WMRPOLYGON_set(static_cast<uint16_t>(list.size()), list.data()));
    }

    void WriteEllipse(const QRect& box) override { Append(U_WMRELLIPSE_set(Rect(box))); }

    void WriteRectangle(const QRect& box) override { Append(U_WMRRECTANGLE_set(Rect(box))); }

    void WriteText(int x, int y, const QString& text, const std::vector<int>& advances) override {
        // Greek text goes in the Symbol font: the code page has no Greek letters.
        bool greek = !text.isEmpty();
        // Text counts as Greek only when every character has a Symbol byte; mixed text goes
        // through the code page, where Greek letters become '?'.
        for (QChar c : text) greek = greek && SymbolByte(c.unicode()) != 0;
        if (greek != m_symbol) SelectFont(greek);
        std::string bytes;
        std::vector<int16_t> dx;
        long position = 0, placed = 0;
        // At most 8 000 characters are written.
        for (qsizetype i = 0; i < text.size() && i < 8000; ++i) {
            bytes += greek ? SymbolByte(text[i].unicode()) : m_codePage.Byte(text[i].unicode());
            // Advances rounded on the running total, so that the text keeps its width.
            position += advances[static_cast<std::size_t>(i)];
            // Rounding the running total keeps the width: advances 5, 5, 5 with divisor 2 give
            // totals 3, 5, 8 and steps 3, 2, 3, instead of three steps of 3.
            const long next = std::lround(static_cast<double>(position) / m_divisor);
            dx.push_back(static_cast<int16_t>(next - placed));
            placed = next;
        }
        if (bytes.size() % 2 == 1) dx.push_back(0);  // records hold whole 16-bit words
        // An empty rectangle and no options: the text is neither clipped nor drawn over a filled
        // box.
        const U_RECT16 none = U_RECT16_set(point16_set(0, 0), point16_set(0, 0));
        Append(U_WMREXTTEXTOUT_set(Point(QPoint(x, y)), static_cast<int16_t>(bytes.size()), 0, bytes.c_str(), dx.data(), none));
    }

    void WriteImage(const QImage& image, const QRect& box) override {
        const int w = image.width(), h = image.height();
        // A bottom-up DIB of 24-bit pixels, rows padded to whole 32-bit words.
        const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t(3);
        std::vector<char> pixels(stride * static_cast<std::size_t>(h), 0);
        for (int y = 0; y < h; ++y) {
            const uchar* source = image.constScanLine(y);
            char* row = pixels.data() + stride * static_cast<std::size_t>(h - 1 - y);
            // The first three bytes of each four-byte source pixel are copied, with the bottom
            // image row going first.
            for (int x = 0; x < w; ++x) std::memcpy(row + 3 * x, source + 4 * x, 3);
        }
        const U_BITMAPINFOHEADER header =
            bitmapinfoheader_set(w, h, 1, U_BCBM_COLOR24, U_BI_RGB, static_cast<uint32_t>(pixels.size()), 0, 0, 0, 0);
        PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
        if (!info) {
            Fail("out of memory");
            return;
        }
        const QPoint corner = box.topLeft();
        const QPoint extent(box.width(), box.height());
        // The destination corner and size are scaled by the divisor; the source is the whole
        // image, each side capped at 32 767 pixels.
        Append(U_WMRSTRETCHDIB_set(Point(corner), point16_set(Coord(extent.x()), Coord(extent.y())), point16_set(0, 0),
                                   point16_set(static_cast<int16_t>(std::min(w, MaxCoordinate)),
                                               static_cast<int16_t>(std::min(h, MaxCoordinate))),
                                   U_DIB_RGB_COLORS, U_SRCCOPY, info, static_cast<uint32_t>(pixels.size()), pixels.data()));
        std::free(info);
    }

    std::string WriteEnd() override {
        if (!m_track) return "the metafile was not started";
        Append(U_WMREOF_set());
        if (Failed()) return "";
        // The buffer's byte count, compared below with the size of the written file.
        const std::size_t expected = m_track->used;
        errno = 0;
        if (wmf_finish(m_track) != 0) return std::strerror(errno ? errno : EIO);
        // The library does not report a failing close: a full disk shows in the size.
        std::error_code ec;
        if (std::filesystem::file_size(m_path, ec) != expected || ec) return "the disk is full or the file cannot be written";
        return "";
    }

private:
    int16_t Coord(int value) const {
        const long scaled = std::lround(static_cast<double>(value) / m_divisor);
        // Values are rounded after dividing, then held to the int16 range so points outside it
        // land on the edge instead of wrapping.
        return static_cast<int16_t>(std::clamp(scaled, -32768L, 32767L));
    }
    U_POINT16 Point(const QPoint& p) const { return point16_set(Coord(p.x()), Coord(p.y())); }
    // QRect's right and bottom are inclusive, so 1 is added to get the exclusive corner: QRect(10,
    // 10, 5, 5) is written as 10 … 15.
    U_RECT16 Rect(const QRect& r) const {
        return U_RECT16_set(Point(r.topLeft()), Point(QPoint(r.right() + 1, r.bottom() + 1)));
    }

    // Takes ownership of [record]: the library frees it after a successful append, and otherwise
    // it is freed here. Once a failure is recorded, each later record is freed without being
    // written.
    void Append(char* record) {
        if (!record) {
            Fail("a metafile record cannot be made");
            return;
        }
        if (Failed() || !m_track || wmf_append(reinterpret_cast<U_METARECORD*>(record), m_track, U_REC_FREE) != 0) {
            std::free(record);
            Fail("out of memory");
        }
    }

    // Selects [handle] and deletes the object it replaces in [current].
    void Select(uint32_t handle, uint32_t& current) {
        // The slot is chosen by which member [current] is: 0 for the pen, 1 for the brush, 2 for
        // the font. The first selection of each kind deletes nothing. After that, the old object
        // is deleted only once the new one is selected.
        Append(wselectobject_set(handle, m_handles));
        if (m_selected[&current == &m_pen ? 0 : &current == &m_brush ? 1 : 2]) Append(wdeleteobject_set(&current, m_handles));
        m_selected[&current == &m_pen ? 0 : &current == &m_brush ? 1 : 2] = true;
        current = handle;
    }

    WMFTRACK* m_track = nullptr;
    WMFHANDLES* m_handles = nullptr;
    uint32_t m_pen = 0, m_brush = 0, m_fontHandle = 0;
    bool m_selected[3] = {false, false, false};
    TFileFont m_font;
    bool m_symbol = false;
    int m_divisor;
    std::string m_path;
    TCodePage m_codePage;
};

}  // namespace

// Returns null with [failure] set when Start fails; the canvas then goes away with the unique_ptr,
// which frees its track and handle table.
std::unique_ptr<TMetafileCanvas> OpenWmfCanvas(const std::string& path, int width, int height, double paperW,
                                               double paperH, std::string& failure) {
    auto canvas = std::make_unique<TWmfCanvas>(width, height);
    failure = canvas->Start(path, paperW, paperH);
    if (!failure.empty()) return nullptr;
    return canvas;
}

}  // namespace qv
