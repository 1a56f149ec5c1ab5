"""Seeing what the user sees: screenshots of the X display, and the few facts that
only pixels carry (menu rows and their check marks, the spray mist, the tray icon)."""

import subprocess
from dataclasses import dataclass

import numpy as np


def screenshot(env, path):
    """Writes the whole display to path (PNG) and returns it as an H×W×3 array."""
    subprocess.run(["import", "-window", "root", str(path)], env=env, check=True,
                   capture_output=True, timeout=30)
    return load(path)


def load(path):
    """A picture file (PNG, BMP) as an H×W×3 array."""
    # A binary PPM: "P6", width, height and 255, each followed by one blank, then the pixels.
    raw = subprocess.run(["convert", str(path), "-depth", "8", "ppm:-"], check=True,
                         capture_output=True, timeout=30).stdout
    magic, width, height = raw.split(maxsplit=3)[:3]
    assert magic == b"P6"
    pixels = raw[len(raw) - int(width) * int(height) * 3:]
    return np.frombuffer(pixels, dtype=np.uint8).reshape(int(height), int(width),
                                                         3).astype(np.int16)


def crop(env, source, rect, path, border=0):
    """Cuts rect, widened by border, out of source; what lies off the screen is left out."""
    left, top, right, bottom = rect
    left, top = max(0, left - border), max(0, top - border)
    right, bottom = right + border, bottom + border
    subprocess.run(["convert", str(source), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                    "+repage", str(path)], env=env, check=True, capture_output=True, timeout=30)


def region(image, rect):
    left, top, right, bottom = rect
    return image[top:bottom, left:right]


def _mode_colour(pixels):
    colours, counts = np.unique(pixels.reshape(-1, 3), axis=0, return_counts=True)
    return colours[np.argmax(counts)]


def _differs(pixels, colour, threshold=60):
    return np.abs(pixels - colour).sum(axis=-1) > threshold


@dataclass
class MenuRow:
    top: int
    bottom: int
    checked: bool
    ink_left: int
    highlighted: bool

    @property
    def middle(self):
        return (self.top + self.bottom) // 2


@dataclass
class MenuPicture:
    rect: tuple
    rows: list
    separators: list

    def point(self, index):
        """A screen point inside the text of row index, for clicking it."""
        row = self.rows[index]
        return self.rect[0] + max(r.ink_left for r in self.rows) + 8, row.middle


def read_menu(image, rect, border=3):
    """Finds the item rows of an open popup menu and whether each carries a check mark.

    Rows are told apart by their background: a separator is a line of one or two
    pixel rows in another colour; the highlighted item is a taller band in the
    selection colour. Within a row, text starts at the same column in every item,
    and a check mark is ink to the left of that column."""
    left, top, right, bottom = rect
    inside = image[top + border:bottom - border, left + border:right - border]
    background = _mode_colour(inside)
    row_modes = [_mode_colour(line[None, :, :]) for line in inside]
    plain = [not _differs(m[None, :], background)[0] for m in row_modes]

    separators, bands = [], []
    y = 0
    while y < len(inside):
        if plain[y]:
            y += 1
            continue
        start = y
        while y < len(inside) and not plain[y] and not _differs(
                row_modes[y][None, :], row_modes[start])[0]:
            y += 1
        if y - start <= 2:
            separators.append(top + border + start)
        else:
            bands.append((start, y, True))
    # Text bands on the plain background.
    y = 0
    while y < len(inside):
        if not plain[y] or not _differs(inside[y], background).any():
            y += 1
            continue
        start = y
        while y < len(inside) and plain[y] and _differs(inside[y], background).any():
            y += 1
        bands.append((start, y, False))
    bands.sort()

    rows = []
    for start, end, highlighted in bands:
        pixels = inside[start:end]
        colour = _mode_colour(pixels) if highlighted else background
        ink_columns = np.nonzero(_differs(pixels, colour).any(axis=0))[0]
        if len(ink_columns) == 0:
            continue
        rows.append(MenuRow(top + border + start, top + border + end, False,
                            int(ink_columns[0]) + border, highlighted))
    if rows:
        text_left = max(r.ink_left for r in rows)
        for row in rows:
            row.checked = row.ink_left < text_left - 5
    return MenuPicture(rect, rows, separators)


def grey_pixels(image, rect, grey=(128, 128, 128), tolerance=24):
    """How many pixels of rect are close to the given grey (the spray mist's colour)."""
    pixels = region(image, rect)
    return int((np.abs(pixels - np.array(grey)).max(axis=-1) <= tolerance).sum())


def distinct_colours(image, rect):
    return len(np.unique(region(image, rect).reshape(-1, 3), axis=0))


def _ink_box(pixels, background):
    ink = _differs(pixels, background)
    rows, columns = np.nonzero(ink.any(axis=1))[0], np.nonzero(ink.any(axis=0))[0]
    if len(rows) == 0:
        return None
    return columns[0], rows[0], columns[-1] + 1, rows[-1] + 1


def match_text(image, rect, renderings):
    """Which rendered text the screen shows inside rect: {text: mismatch}, the
    mismatch being the mean difference per pixel and channel (0 for the very
    same pixels) of that text laid where the ink on the screen begins."""
    area = region(image, rect)
    background = _mode_colour(area)
    shown = _ink_box(area, background)
    scores = {}
    for text, picture in renderings:
        scores.setdefault(text, float("inf"))
        drawn = _ink_box(picture, background)
        if shown is None or drawn is None:
            continue
        if abs((shown[2] - shown[0]) - (drawn[2] - drawn[0])) > 2:
            continue
        # Only the rendering's ink and a pixel around it: the rest is background.
        top, left = max(0, drawn[1] - 1), max(0, drawn[0] - 1)
        picture = picture[top:drawn[3] + 1, left:drawn[2] + 1]
        h, w = picture.shape[:2]
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                x, y = shown[0] - (drawn[0] - left) + dx, shown[1] - (drawn[1] - top) + dy
                if x < 0 or y < 0 or x + w > area.shape[1] or y + h > area.shape[0]:
                    continue
                score = float(np.abs(area[y:y + h, x:x + w] - picture).mean())
                scores[text] = min(scores[text], score)
    return scores
