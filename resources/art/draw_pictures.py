#!/usr/bin/env python3
"""Draws the program's pictures and writes them beside this folder:

  coil.ico          the program's icon: a green mosquito coil with a glowing tip
  monitor.ico       the frequency window's picture: a monitor with a sine wave
  warning_sign.bmp  the settings dialog's caution symbol
  spray_can.bmp     the spray window's can

Every picture is drawn from shapes, sampled several times per pixel for smooth
edges, and reduced to a palette where the file format asks for one. Plain
Python 3, standard library only; the output is the same on every run.
"""

import math
import os
import struct

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
SAMPLES = 4  # samples per pixel along each axis


# ---------------------------------------------------------------- drawing


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rgb(hex_text):
    return tuple(int(hex_text[i : i + 2], 16) / 255 for i in (0, 2, 4))


def over(top, bottom):
    """Composites two straight-alpha RGBA colours."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    c = tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3))
    return c + (a,)


def render(size_w, size_h, scene, samples=SAMPLES):
    """Samples scene(x, y) -> RGBA at points in pixel units; returns rows of RGBA."""
    rows = []
    n = samples * samples
    for py in range(size_h):
        row = []
        for px in range(size_w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    c = scene(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples)
                    acc[0] += c[0] * c[3]
                    acc[1] += c[1] * c[3]
                    acc[2] += c[2] * c[3]
                    acc[3] += c[3]
            a = acc[3] / n
            if a > 0:
                row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        rows.append(row)
    return rows


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside_polygon(px, py, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def polygon_distance(px, py, points):
    """Signed distance to a polygon's outline: negative inside."""
    d = min(
        segment_distance(px, py, *points[i], *points[(i + 1) % len(points)])
        for i in range(len(points))
    )
    return -d if inside_polygon(px, py, points) else d


def rounded_box_distance(px, py, left, top, right, bottom, radius):
    """Signed distance to a rectangle with rounded corners: negative inside."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


# ---------------------------------------------------------------- palettes


def median_cut(colours, count):
    """Reduces a list of RGB byte triples to at most count representative colours."""
    boxes = [sorted(set(colours))]
    while len(boxes) < count:
        boxes.sort(key=lambda b: max(max(c[i] for c in b) - min(c[i] for c in b) for i in range(3)))
        box = boxes.pop()
        if len(box) < 2:
            boxes.append(box)
            break
        axis = max(range(3), key=lambda i: max(c[i] for c in box) - min(c[i] for c in box))
        box.sort(key=lambda c: c[axis])
        half = len(box) // 2
        boxes += [box[:half], box[half:]]
    return [tuple(round(sum(c[i] for c in b) / len(b)) for i in range(3)) for b in boxes]


def nearest(palette, colour):
    return min(
        range(len(palette)),
        key=lambda i: sum((palette[i][k] - colour[k]) ** 2 for k in range(3)),
    )


def to_bytes(colour):
    return tuple(max(0, min(255, round(c * 255))) for c in colour[:3])


def index_image(rows, palette_size, fixed=()):
    """Maps an opaque or masked image to palette indices.

    Transparent pixels (alpha below one half) become index 0, black, so that an
    icon's colour layer adds nothing where its mask lets the background through.
    Returns (palette, index rows, opaque rows)."""
    opaque = [[c[3] >= 0.5 for c in row] for row in rows]
    colours = [to_bytes(c) for row, mask in zip(rows, opaque) for c, o in zip(row, mask) if o]
    palette = [(0, 0, 0)] + list(fixed)
    distinct = sorted(set(colours) - set(palette))
    room = palette_size - len(palette)
    if room > 0:
        palette += distinct if len(distinct) <= room else median_cut(colours, room)
    cache = {}
    indices = []
    for row, mask in zip(rows, opaque):
        line = []
        for c, o in zip(row, mask):
            if not o:
                line.append(0)
                continue
            b = to_bytes(c)
            if b not in cache:
                cache[b] = nearest(palette, b)
            line.append(cache[b])
        indices.append(line)
    return palette, indices, opaque


# ---------------------------------------------------------------- file formats


def pack_bits(values, bpp):
    """Packs one row of small integers, most significant bits first, padded to 4 bytes."""
    out = bytearray()
    per_byte = 8 // bpp
    for i in range(0, len(values), per_byte):
        byte = 0
        for j in range(per_byte):
            v = values[i + j] if i + j < len(values) else 0
            byte |= v << (8 - bpp * (j + 1))
        out.append(byte)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def dib_header(width, height, bpp, colours_used, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, image_size, 0, 0, colours_used, 0)


def palette_bytes(palette, entries):
    padded = list(palette) + [(0, 0, 0)] * (entries - len(palette))
    return b"".join(bytes((b, g, r, 0)) for r, g, b in padded)


def and_mask(opaque):
    return b"".join(pack_bits([0 if o else 1 for o in row], 1) for row in reversed(opaque))


def icon_frame_indexed(rows, bpp, fixed=()):
    palette, indices, opaque = index_image(rows, 1 << bpp, fixed)
    h, w = len(rows), len(rows[0])
    pixels = b"".join(pack_bits(row, bpp) for row in reversed(indices))
    mask = and_mask(opaque)
    body = dib_header(w, 2 * h, bpp, 0, len(pixels) + len(mask))
    return w, h, bpp, body + palette_bytes(palette, 1 << bpp) + pixels + mask


def icon_frame_rgba(rows):
    h, w = len(rows), len(rows[0])
    pixels = bytearray()
    for row in reversed(rows):
        for c in row:
            r, g, b = to_bytes(c)
            a = max(0, min(255, round(c[3] * 255)))
            pixels += bytes((b, g, r, a)) if a else bytes(4)
    mask = and_mask([[c[3] > 0 for c in row] for row in rows])
    body = dib_header(w, 2 * h, 32, 0, len(pixels) + len(mask))
    return w, h, 32, body + bytes(pixels) + mask


def write_icon(name, frames):
    header = struct.pack("<HHH", 0, 1, len(frames))
    offset = len(header) + 16 * len(frames)
    entries, images = b"", b""
    for w, h, bpp, data in frames:
        colours = 1 << bpp if bpp < 8 else 0
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, colours, 0, 1, bpp, len(data), offset)
        images += data
        offset += len(data)
    with open(os.path.join(OUT_DIR, name), "wb") as f:
        f.write(header + entries + images)


def write_bitmap(name, rows, bpp):
    """Writes an opaque picture as a bottom-up BMP file, 8-bit indexed or 24-bit."""
    h, w = len(rows), len(rows[0])
    if bpp == 8:
        palette, indices, _ = index_image(rows, 256)
        pixels = b"".join(pack_bits(row, 8) for row in reversed(indices))
        head = dib_header(w, h, 8, len(palette), len(pixels)) + palette_bytes(palette, len(palette))
    else:
        pixels = bytearray()
        for row in reversed(rows):
            line = bytearray()
            for c in row:
                r, g, b = to_bytes(c)
                line += bytes((b, g, r))
            while len(line) % 4:
                line.append(0)
            pixels += line
        pixels = bytes(pixels)
        head = dib_header(w, h, 24, 0, len(pixels))
    offset = 14 + len(head)
    with open(os.path.join(OUT_DIR, name), "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + head + pixels)


def flatten(rows, background):
    bg = background + (1.0,)
    return [[over(c, bg) for c in row] for row in rows]


# ---------------------------------------------------------------- the coil


COIL_GREEN_LIGHT = rgb("8fd64f")
COIL_GREEN = rgb("3f9a2a")
COIL_GREEN_DARK = rgb("1d5a14")
ASH = rgb("9a958c")
EMBER = rgb("e01808")
EMBER_HOT = rgb("ffd040")
GLOW = rgb("ff5010")


def coil_scene(size):
    """A flat spiral strip seen from above, burning at its outer end (top right).

    The strip is shaded as a rounded ridge lit from the top left."""
    small = size < 20
    turns = 1.75 if small else 2.25 if size < 32 else 2.75
    centre_x = size * (0.53 if small else 0.5)
    centre_y = size * (0.52 if small else 0.5)
    outer = size * (0.43 if small else 0.42)
    inner = size * (0.12 if small else 0.08)
    end = turns * 2 * math.pi
    pitch = (outer - inner) / turns  # radial distance between neighbouring turns
    half_width = pitch * (0.34 if small else 0.33)
    end_angle = -math.radians(40)  # where the outer end lies, screen angle
    tip_x = centre_x + outer * math.cos(end_angle)
    tip_y = centre_y + outer * math.sin(end_angle)
    ember = half_width * (2.2 if small else 2.0)  # length of the glowing part
    ash = half_width * 1.6
    light = (-0.5, -0.6, 0.62)  # towards the light: left, up, out of the picture
    # At the smallest size a softer shadow keeps the strip from breaking up,
    # and the glow would only smear the tip.
    dark = mix(COIL_GREEN_DARK, COIL_GREEN, 0.3) if small else COIL_GREEN_DARK
    glow_reach = 0 if small else half_width * 3.2

    def strip(x, y):
        """Signed distance from the strip's centre line (positive outwards),
        the outward direction, and the length along the strip from its outer end."""
        dx, dy = x - centre_x, y - centre_y
        rho = math.hypot(dx, dy) or 1e-9
        # Angle measured backwards from the outer end: going inwards, the
        # spiral turns anticlockwise on screen.
        phi = (end_angle - math.atan2(dy, dx)) % (2 * math.pi)
        best = (float("inf"), 0.0, 0.0, 0.0)
        s = phi
        while s <= end:
            radius = outer - pitch * s / (2 * math.pi)
            d = rho - radius
            if abs(d) < abs(best[0]):
                best = (d, dx / rho, dy / rho, s * (radius + outer) / 2)
            s += 2 * math.pi
        # The inner end is rounded off.
        ix = centre_x + inner * math.cos(end_angle - end)
        iy = centre_y + inner * math.sin(end_angle - end)
        d = math.hypot(x - ix, y - iy)
        if d < abs(best[0]):
            best = (d, (x - ix) / (d or 1e-9), (y - iy) / (d or 1e-9), end * (inner + outer) / 2)
        return best

    def scene(x, y):
        colour = (0.0, 0.0, 0.0, 0.0)
        # Glow around the burning tip, behind the strip.
        g = math.hypot(x - tip_x, y - tip_y) / glow_reach if glow_reach else 1
        if g < 1:
            colour = GLOW + ((1 - g) ** 1.6 * 0.85,)
        d, nx, ny, along = strip(x, y)
        if abs(d) < half_width:
            t = d / half_width
            # Normal of a rounded ridge across the strip.
            nz = math.sqrt(max(0.0, 1 - t * t))
            lit = max(0.0, (nx * t * light[0] + ny * t * light[1] + nz * light[2]) / 0.93)
            if lit > 0.75:
                shade = mix(COIL_GREEN, COIL_GREEN_LIGHT, min(1, (lit - 0.75) / 0.25))
            else:
                shade = mix(dark, COIL_GREEN, max(0, lit - 0.15) / 0.6)
            if along < ember:
                heat = 1 - along / ember
                shade = mix(EMBER, EMBER_HOT, heat**2 * nz * (1.6 if small else 1))
            elif along < ember + ash:
                a = (along - ember) / ash
                shade = mix(mix((0.45, 0.42, 0.38), ASH, lit), shade, a**3)
            colour = over(shade + (1.0,), colour)
        return colour

    return scene


def draw_coil():
    # The smallest frame is sampled once per pixel: crisp pixels read better
    # than blurred edges at that size.
    frames = [icon_frame_indexed(render(16, 16, coil_scene(16), samples=1), 8)]
    for size in (20, 24, 32, 48):
        frames.append(icon_frame_rgba(render(size, size, coil_scene(size))))
    write_icon("coil.ico", frames)


# ---------------------------------------------------------------- the monitor

# The sixteen colours of the monitor icon.
MONITOR_PALETTE = [
    (255, 255, 255),  # white: the wave
    (232, 228, 216),  # light case
    (200, 196, 182),  # case
    (150, 146, 134),  # case shadow
    (96, 94, 88),  # dark edge
    (40, 40, 40),  # bezel
    (8, 24, 12),  # screen
    (0, 96, 32),  # grid
    (0, 160, 48),  # bright grid
    (120, 220, 140),  # wave edge
    (0, 56, 20),  # dim grid
    (60, 60, 60),  # stand
    (176, 176, 168),  # light stand
    (40, 200, 64),  # power lamp
    (64, 110, 72),  # glass
]


def monitor_scene(size):
    s = size / 32

    def scene(x, y):
        X, Y = x / s, y / s  # in 32-pixel units
        # Foot and neck.
        if rounded_box_distance(X, Y, 8, 27, 24, 31, 1.5) < 0:
            shade = 0.8 - (Y - 27) / 4 * 0.4
            return mix((0.72, 0.71, 0.66), (0.38, 0.37, 0.35), 1 - shade) + (1.0,)
        if 13 <= X < 19 and 24 <= Y < 28:
            return (0.47, 0.46, 0.43, 1.0)
        # Case.
        case = rounded_box_distance(X, Y, 1, 2, 31, 25, 2)
        if case < 0:
            screen = rounded_box_distance(X, Y, 4, 5, 28, 21, 1)
            if screen < 0:
                sx, sy = X - 4, Y - 5
                wave_y = 8 - 5.2 * math.sin((sx - 0.5) / 23 * 2 * math.pi * 1.5)
                slope = 5.2 * 2 * math.pi * 1.5 / 23 * math.cos((sx - 0.5) / 23 * 2 * math.pi * 1.5)
                wave = abs(sy - wave_y) / math.sqrt(1 + slope * slope)
                if wave < 0.62:
                    return (1.0, 1.0, 1.0, 1.0)
                if (sx + 2) % 4 < 1 or sy % 4 < 1:
                    return (0.0, 0.63, 0.19, 1.0)
                return (0.03, 0.09, 0.05, 1.0)
            if screen < 1.2:
                return (0.16, 0.16, 0.16, 1.0)
            if 25 <= X < 27 and 22.3 <= Y < 23.8:
                return (0.16, 0.78, 0.25, 1.0)
            # Lit from the top left: light top and left edges, dark right and bottom ones.
            if case > -0.9:
                if X - 1 < 31 - X and Y - 2 < 25 - Y or Y < 3 or X < 2:
                    return (0.91, 0.89, 0.85, 1.0)
                return (0.59, 0.57, 0.53, 1.0)
            return (0.78, 0.77, 0.71, 1.0)
        return (0.0, 0.0, 0.0, 0.0)

    return scene


# The 16-pixel monitor, drawn pixel by pixel: at that size a drawing from
# shapes blurs the grid into the wave.
MONITOR_16 = [
    "................",
    ".llllllllllllll.",
    ".lkkkkkkkkkkkkc.",
    ".lkbbgbbgbbgbkcs",
    ".lkggWWggggggkcs",
    ".lkbWgbWgbbgbkcs",
    ".lkWbgbbWbbgbkcs",
    ".lkbbgbbgWbgWkcs",
    ".lkgggggggWWgkcs",
    ".lkbbgbbgbbgbkcs",
    ".lkkkkkkkkkkkkcs",
    ".lccccccccccmccs",
    "..ssssssssssssss",
    "......eeee......",
    "....cccccccc....",
    "....ssssssss....",
]
MONITOR_16_COLOURS = {
    "W": (255, 255, 255),
    "l": (232, 228, 216),
    "c": (200, 196, 182),
    "s": (150, 146, 134),
    "e": (96, 94, 88),
    "k": (40, 40, 40),
    "b": (8, 24, 12),
    "g": (0, 160, 48),
    "m": (40, 200, 64),
}


def pixel_map(rows, colours):
    return [
        [tuple(v / 255 for v in colours[ch]) + (1.0,) if ch != "." else (0.0, 0.0, 0.0, 0.0) for ch in row]
        for row in rows
    ]


def draw_monitor():
    # Sampled once per pixel: sixteen colours hold no smooth edges.
    large = render(32, 32, monitor_scene(32), samples=1)
    small = pixel_map(MONITOR_16, MONITOR_16_COLOURS)
    frames = [icon_frame_indexed(rows, 4, MONITOR_PALETTE) for rows in (large, small)]
    write_icon("monitor.ico", frames)


# ---------------------------------------------------------------- the warning sign

PALE_YELLOW = (1.0, 1.0, 192 / 255)
SIGN_YELLOW = rgb("ffd200")
SIGN_EDGE = rgb("202020")
SHADOW = rgb("a0a0a0")


def warning_scene(x, y):
    triangle = [(16, 2.5), (30, 27.5), (2, 27.5)]
    colour = PALE_YELLOW + (1.0,)

    def rounded(px, py):
        return polygon_distance(px, py, triangle) - 1.3

    shadow = rounded(x - 1.6, y - 1.6)
    if shadow < 0:
        colour = over(SHADOW + (1.0,), colour)
    d = rounded(x, y)
    if d < 0:
        colour = SIGN_EDGE + (1.0,)
        if d < -1.6:
            colour = mix(SIGN_YELLOW, rgb("fff080"), max(0, (20 - y) / 40)) + (1.0,)
    # The exclamation mark: a tapering bar and a dot.
    bar = polygon_distance(x, y, [(14.4, 10), (17.6, 10), (16.8, 20), (15.2, 20)]) - 0.3
    dot = math.hypot(x - 16, y - 23.3) - 1.7
    if min(bar, dot) < 0:
        colour = SIGN_EDGE + (1.0,)
    return colour


def draw_warning_sign():
    write_bitmap("warning_sign.bmp", render(32, 32, warning_scene), 24)


# ---------------------------------------------------------------- the spray can

CAN_BLUE = rgb("2060d0")
CAN_BLUE_LIGHT = rgb("80b8ff")
CAN_BLUE_DARK = rgb("0c2c78")
CAP_RED = rgb("e02020")
CAP_RED_LIGHT = rgb("ff8878")
CAP_RED_DARK = rgb("801010")
METAL = rgb("c8ccd4")
METAL_DARK = rgb("6c7078")


def cylinder(base, light, dark, x, left, right):
    """Shading across a vertical cylinder lit from the left."""
    t = (x - left) / (right - left)
    if t < 0.3:
        return mix(base, light, 1 - abs(t - 0.22) / 0.22 if t > 0.0 else 0)
    return mix(base, dark, ((t - 0.3) / 0.7) ** 1.5)


def spray_scene(x, y):
    white = (1.0, 1.0, 1.0, 1.0)
    # The red nozzle cap: columns 22 to 29, rows 5 to 9, with its spout on the left.
    if 22 <= x < 30 and 5 <= y < 10:
        if 22 <= x < 23 and 7 <= y < 8:
            return (0.6, 0.04, 0.04, 1.0)  # the spout's opening
        c = cylinder(CAP_RED, CAP_RED_LIGHT, CAP_RED_DARK, x, 22, 30)
        if y < 6:
            c = mix(c, CAP_RED_LIGHT, 0.35)
        return c + (1.0,)
    # The valve stem under the cap.
    if 24.5 <= x < 27.5 and 10 <= y < 11.5:
        return cylinder(METAL, (1, 1, 1), METAL_DARK, x, 24.5, 27.5) + (1.0,)
    # The domed shoulder with its metal rim.
    shoulder_d = rounded_box_distance(x, y, 19, 11, 33, 17, 5)
    if y < 14.5 and shoulder_d < 0:
        return cylinder(METAL, (1, 1, 1), METAL_DARK, x, 19, 33) + (1.0,)
    # The can body.
    body = rounded_box_distance(x, y, 19, 14, 33, 37, 1.2)
    if body < 0:
        if y < 15.3 or y > 35.7:
            return cylinder(METAL, (1, 1, 1), METAL_DARK, x, 19, 33) + (1.0,)
        c = cylinder(CAN_BLUE, CAN_BLUE_LIGHT, CAN_BLUE_DARK, x, 19, 33)
        # A white label band with a red stripe.
        if 21 <= y < 28:
            c = cylinder((0.95, 0.95, 0.95), (1, 1, 1), (0.55, 0.57, 0.62), x, 19, 33)
            if 23.2 <= y < 25.8:
                c = cylinder(CAP_RED, CAP_RED_LIGHT, CAP_RED_DARK, x, 19, 33)
        return c + (1.0,)
    return white


def draw_spray_can():
    write_bitmap("spray_can.bmp", render(36, 38, spray_scene), 8)


if __name__ == "__main__":
    draw_coil()
    draw_monitor()
    draw_warning_sign()
    draw_spray_can()
