"""Reading 8-bit PNG files (what Chromium's screenshots and the game's own screenshots are) into
RGB rows, and comparing two frames, with the standard library alone."""
import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(data):
    """(width, height, rows): each row a bytes of R, G, B per pixel (alpha dropped)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    idat = b""
    width = height = depth = colour = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
        previous = line
        if channels == 4:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            rows.append(bytes(rgb))
        else:
            rows.append(bytes(line))
    return width, height, rows


def compare(first, second, close=24):
    """How two frames of the same size differ: the share of pixels with any channel more than
    `close` levels apart, and the mean difference per channel (0-255)."""
    w1, h1, rows1 = first
    w2, h2, rows2 = second
    if (w1, h1) != (w2, h2):
        raise ValueError(f"frames of different sizes: {w1}x{h1} and {w2}x{h2}")
    far = 0
    total = 0
    for row1, row2 in zip(rows1, rows2):
        for x in range(0, len(row1), 3):
            d = max(abs(row1[x] - row2[x]), abs(row1[x + 1] - row2[x + 1]), abs(row1[x + 2] - row2[x + 2]))
            total += abs(row1[x] - row2[x]) + abs(row1[x + 1] - row2[x + 1]) + abs(row1[x + 2] - row2[x + 2])
            if d > close:
                far += 1
    pixels = w1 * h1
    return far / pixels, total / (pixels * 3)
