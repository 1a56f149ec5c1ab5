"""Medians, spreads and ratios, and the figures printed as one table."""

import statistics


def median(values):
    return statistics.median(values) if values else None


def worst(values):
    """The size of the value furthest from zero."""
    return max(abs(v) for v in values) if values else None


def ratio(value, baseline):
    if value is None or baseline is None or baseline == 0:
        return None
    return value / baseline


def magnitude_ratio(floor):
    """Sizes of two errors compared; none where the baseline's is below floor, the
    resolution of the measurement, and the ratio would only measure noise."""
    def compare(value, baseline):
        if value is None or baseline is None or abs(baseline) < floor:
            return None
        return abs(value) / abs(baseline)
    return compare


def energy_ratio(value_db, baseline_db):
    """Two levels in dB compared as energies."""
    if value_db is None or baseline_db is None:
        return None
    return 10 ** ((value_db - baseline_db) / 10)


class Row:
    """One figure: the program's value, the baseline's, their ratio, and the spread
    of each over the runs (the value is the median of the runs), and the
    machine's load while the phase that measured it ran (phase: the group's
    name unless told; None where the load cannot change the figure)."""

    def __init__(self, group, figure, unit, values, baselines, note, digits=1, compare=ratio,
                 phase=""):
        self.group, self.figure, self.unit, self.note = group, figure, unit, note
        self.phase = group if phase == "" else phase
        self.load = "—"
        self.values, self.baselines, self.digits = values, baselines, digits
        self.value, self.baseline = median(values), median(baselines)
        self.ratio = compare(self.value, self.baseline) if compare else None

    def _number(self, x):
        if x is None:
            return "—"
        text = f"{x:.{self.digits}f}"
        return text[1:] if text.startswith("-") and float(text) == 0 else text

    def _with_spread(self, values, middle):
        if middle is None:
            return "—"
        if len(values) < 2:
            return self._number(middle)
        return f"{self._number(middle)} ({self._number(min(values))}…{self._number(max(values))})"

    def cells(self):
        return [self.group, f"{self.figure} ({self.unit})" if self.unit else self.figure,
                self._with_spread(self.values, self.value),
                self._with_spread(self.baselines, self.baseline),
                "—" if self.ratio is None else f"{self.ratio:.2f}", str(len(self.values)),
                self.load, self.note]


HEADER = ["", "figure", "haminagi (min…max)", "baseline (min…max)", "ratio", "runs",
          "load (min…max)", "baseline is"]


def text_table(rows):
    table = [HEADER] + [r.cells() for r in rows]
    widths = [max(len(line[i]) for line in table) for i in range(len(HEADER))]
    lines = ["  ".join(cell.ljust(w) for cell, w in zip(line, widths)).rstrip() for line in table]
    lines.insert(1, "  ".join("-" * w for w in widths))
    return "\n".join(lines)


def markdown_table(rows):
    lines = ["| " + " | ".join(HEADER) + " |", "|" + "---|" * len(HEADER)]
    lines += ["| " + " | ".join(c.replace("|", "\\|") for c in r.cells()) + " |" for r in rows]
    return "\n".join(lines)
