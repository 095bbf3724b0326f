# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes Windows device-independent bitmaps (BITMAPINFOHEADER, uncompressed, bottom-up rows)."""
import struct


def _row_stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def _write(path, width, height, bits, palette, row_bytes):
    stride = _row_stride(width, bits)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    header_size = 14 + 40 + len(table)
    image = bytearray()
    for y in range(height - 1, -1, -1):  # bottom row first
        row = row_bytes(y)
        image += row + bytes(stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(image), 2835, 2835,
                       len(palette), 0)
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(image), 0, 0, header_size)
    with open(path, "wb") as f:
        f.write(file_header + info + table + bytes(image))


def write_indexed(path, width, height, bits, palette, indices):
    """indices: list of rows (top to bottom) of palette indices; bits is 8 or 4."""
    assert bits in (4, 8) and len(palette) == 1 << bits
    assert all(0 <= i < len(palette) for row in indices for i in row)

    def row_bytes(y):
        row = indices[y]
        if bits == 8:
            return bytes(row)
        padded = list(row) + [0] * (len(row) % 2)
        return bytes((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2))

    _write(path, width, height, bits, palette, row_bytes)


def write_rgb32(path, width, height, pixels):
    """pixels: list of rows (top to bottom) of (r, g, b); stored as B, G, R, 0."""
    def row_bytes(y):
        return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in pixels[y])

    _write(path, width, height, 32, [], row_bytes)
