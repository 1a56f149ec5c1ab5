"""Controls of the program's windows found where they are designed to be."""


def control_at(window, cls, twips):
    """The control of that class whose top-left corner is at the designed place."""
    x, y = window.client[0] + twips[0] // 15, window.client[1] + twips[1] // 15
    found = [c for c in window.children if c["class"].lower() == cls.lower()
             and abs(c["rect"][0] - x) <= 2 and abs(c["rect"][1] - y) <= 2]
    assert len(found) == 1, (cls, twips, [(c["class"], c["rect"]) for c in window.children])
    return found[0]


def arrows_of(window, field):
    """The up-down control against the field's right edge."""
    found = [c for c in window.children if c["class"] == "msctls_updown32"
             and c["rect"][1] == field["rect"][1] and abs(c["rect"][0] - field["rect"][2]) <= 4]
    assert len(found) == 1
    return found[0]


def click_up_arrow(user, arrows):
    """One click on the upper arrow, well inside it."""
    left, top, right, bottom = arrows["rect"]
    user.click((left + right) // 2, top + (bottom - top) // 4)
