"""Pictures of the manual: the part of a drawn sheet that holds the drawing, as PNG.

qvc draws the sheet into a 24-bit BMP; the picture keeps the drawing area (inside the border
and the inner margin, as the run left them) cut down to what is drawn there, with a margin.
Grid lines and the light edges of letters count as paper, so the grid does not widen the cut.
"""

import struct
import zlib

MARGIN_CM = 0.5
PAPER_LEVEL = 0xC8  # channels at or above this are paper (the grid is 0xC8C8C8 and lighter)


def read_bmp(path):
    """(width, height, rows top to bottom as BGR bytes) of an uncompressed 24-bit BMP."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError("%s is not a BMP file" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 24:
        raise ValueError("%s has %d bits per pixel, not 24" % (path, bits))
    stride = (width * 3 + 3) & ~3
    rows = [data[offset + r * stride: offset + r * stride + width * 3] for r in range(abs(height))]
    if height > 0:
        rows.reverse()
    return width, abs(height), rows


def write_png(path, width, rows):
    """Writes BGR [rows] of [width] pixels as an RGB PNG."""
    raw = bytearray()
    for row in rows:
        rgb = bytearray(len(row))
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        raw += b"\x00" + rgb

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


INK = bytes(0xFF if b >= PAPER_LEVEL else 0x00 for b in range(256))


def crop_to_drawing(bmp_path, png_path, drawing, resolution, whole_sheet):
    """Writes [png_path] from [bmp_path]: the whole sheet, or the drawn part of the drawing
    area that [drawing] (the "drawing" member of qvc's document) describes."""
    width, height, rows = read_bmp(bmp_path)
    if whole_sheet:
        write_png(png_path, width, rows)
        return
    top, bottom, left, right = drawing["borders"]
    inner = drawing["innerMargin"]
    area = (max(0, round((left + inner) * resolution)), max(0, round((top + inner) * resolution)),
            min(width, width - round((right + inner) * resolution)),
            min(height, height - round((bottom + inner) * resolution)))
    x0, y0, x1, y1 = area[2], area[3], area[0], area[1]
    for y in range(area[1], area[3]):
        ink = rows[y][area[0] * 3: area[2] * 3].translate(INK)
        first = ink.find(b"\x00")
        if first < 0:
            continue
        last = ink.rfind(b"\x00")
        x0, x1 = min(x0, area[0] + first // 3), max(x1, area[0] + last // 3 + 1)
        y0, y1 = min(y0, y), max(y1, y + 1)
    if x0 >= x1:  # nothing drawn: the whole area
        x0, y0, x1, y1 = area
    margin = round(MARGIN_CM * resolution)
    x0, y0 = max(area[0], x0 - margin), max(area[1], y0 - margin)
    x1, y1 = min(area[2], x1 + margin), min(area[3], y1 + margin)
    write_png(png_path, x1 - x0, [row[x0 * 3: x1 * 3] for row in rows[y0:y1]])
