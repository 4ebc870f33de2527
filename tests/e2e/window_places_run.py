#!/usr/bin/env python3
"""Where the windows stand and how they are drawn, on a private X display, read off screenshots:
a picture named on the command line brings up its converter centred on the main window, which
is shown first; at 100 %, 150 % and 200 % the resize dialog's padlock lines are solid rows and
columns of device pixels, never blurred or gone, and the details window's device icon keeps at
least 60 twips clear of the device's name; at 200 % a 600 x 600 graphic, whose window would be
larger than the 1024 x 768 screen, gets a window within the screen whose picture scrolls, two
device pixels a dot, to its last row and column. With --shots it keeps PNG screenshots.

usage: window_places_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import math
import os
import random
import sys

import grfdots
from desktop_run import UNTITLED, end_of, shots_main, write_badge_bmp
from xsession import Timeout, XSession, read_ppm, wait_for

TWIPS_PER_PIXEL = 15
PADLOCK_LINES = {"Line2": (1020, 247, 180, 45, "across"), "Line3": (1343, 435, 45, 405, "down")}
DEVICE_ICON = (1680, 1680, 255)  # left, top, side of bt_DestDev
DEVICE_TEXT_RIGHT = 4575  # the right edge of lbl_Device
SCALES = (1, 1.5, 2)
GRAPH_AREA = (600, 40)  # twips


def logical(twips):
    return round(twips / TWIPS_PER_PIXEL)


class Screen:
    """A screenshot, read in device pixels from a window's client area."""

    def __init__(self, session, window, shot):
        session.screenshot(shot)
        self.width, _, self.rgb = read_ppm(shot)
        self.left, self.top = session.client_origin(window)

    def pixel(self, x, y):
        at = ((self.top + y) * self.width + self.left + x) * 3
        return self.rgb[at:at + 3]


def check_converter_centred(session, program, workdir):
    picture = os.path.join(workdir, "badge.bmp")
    write_badge_bmp(picture)
    app = session.start_program([program, picture])
    converter = session.wait_window("GRF Converter - [badge.bmp]")
    window = session.visible_window(UNTITLED)
    if window is None:
        raise AssertionError("the converter came up before the main window was shown")
    left, top, width, height = session.window_geometry(window)
    c_left, c_top, c_width, c_height = session.window_geometry(converter)
    off = (c_left + c_width // 2 - left - width // 2, c_top + c_height // 2 - top - height // 2)
    if max(map(abs, off)) > 3:
        raise AssertionError(f"the converter is off the main window's centre by {off} "
                             f"(main window at {left}, {top}; converter at {c_left}, {c_top})")
    print(f"ok: the picture's converter came up centred on the shown main window (off by {off})")
    session.close(converter)
    session.wait_gone("GRF Converter - [badge.bmp]")
    session.close(session.wait_window(UNTITLED))
    end_of(app)


def line_kinds(screen, scale, line):
    """A letter for each row (across) or column (down) of whole device pixels inside the line's
    widget: I for ink (dark), b for the background, m for anything mixed or blurred."""
    left, top, width, height, direction = line
    x0, y0 = math.ceil(logical(left) * scale), math.ceil(logical(top) * scale)
    x1 = math.floor((logical(left) + logical(width)) * scale)
    y1 = math.floor((logical(top) + logical(height)) * scale)
    rows = range(y0, y1) if direction == "across" else range(x0, x1)
    along = range(x0, x1) if direction == "across" else range(y0, y1)
    background = screen.pixel(2, 2)
    kinds = ""
    for row in rows:
        colours = {screen.pixel(a, row) if direction == "across" else screen.pixel(row, a)
                   for a in along}
        if colours == {background}:
            kinds += "b"
        elif len(colours) == 1 and max(next(iter(colours))) < 64:
            kinds += "I"
        else:
            kinds += "m"
    return kinds


def device_gap(screen, scale, background):
    """The widest run of background columns between the device icon and the device's name, in
    twips, in the rows of the icon."""
    left, top, side = DEVICE_ICON
    rows = range(int(logical(top) * scale), int((logical(top) + logical(side)) * scale))
    marked = [x for x in range(int(logical(left) * scale), int(logical(DEVICE_TEXT_RIGHT) * scale))
              if any(screen.pixel(x, y) != background for y in rows)]
    gaps = [b - a - 1 for a, b in zip(marked, marked[1:])]
    return max(gaps, default=0) / scale * TWIPS_PER_PIXEL


def require(probe, failure):
    """Waits a few seconds for probe() to hold; fails with failure() when it does not."""
    try:
        wait_for("the screen", probe, 5)
    except Timeout:
        raise AssertionError(failure()) from None


def check_scaled_dialogs(session, program, grf, scale, shot, shots):
    app = session.start_program([program, grf], env={"QT_SCALE_FACTOR": str(scale)})
    window = session.wait_window("Dotwright 2 - [logo.grf]")
    session.activate(window)

    session.key("ctrl+e")
    dialog = session.wait_window("Resize")
    kinds = {}

    def lines_whole():
        screen = Screen(session, dialog, shot)
        kinds.update((name, line_kinds(screen, scale, line)) for name, line in PADLOCK_LINES.items())
        return all("m" not in k and "I" in k for k in kinds.values())
    require(lines_whole, lambda: f"at {scale}x the padlock lines are not whole device pixels: "
                                 f"{kinds}")
    print(f"ok: at {scale}x the padlock lines are solid device pixels: {kinds}")
    if shots:
        session.screenshot(os.path.join(shots, f"resize-dialog-{scale}x.png"), dialog)
    session.key("Escape")
    session.wait_gone("Resize")

    session.activate(window)
    session.key("ctrl+i")
    details = session.wait_window("Dotwright 2 - Details [logo.grf]")
    gap = 0

    def icon_clear():
        nonlocal gap
        screen = Screen(session, details, shot)
        gap = device_gap(screen, scale, screen.pixel(2, 2))
        return gap >= 60
    require(icon_clear, lambda: f"at {scale}x the device icon is {gap:g} twips from its text")
    print(f"ok: at {scale}x the device icon keeps {gap:g} twips clear of its text")
    if shots:
        session.screenshot(os.path.join(shots, f"details-{scale}x.png"), details)
    session.key("Escape")
    session.wait_gone("Dotwright 2 - Details [logo.grf]")
    session.close(window)
    end_of(app)


def speckled(side=600):
    """Dots that no shift of the picture repeats, about one in four black."""
    draw = random.Random(27).random
    return [[draw() < 0.25 for _ in range(side)] for _ in range(side)]


def shown_part(screen, grid, scale):
    """Where the screen shows grid at GraphArea's place, two device pixels a dot: the picture's
    column and row at the view's top left, and how many columns and rows on from there match."""
    left, top = (round(logical(t) * scale) for t in GRAPH_AREA)

    def dot(column, row):
        x, y = left + int(column * scale), top + int(row * scale)
        pixels = {screen.pixel(x + dx, y + dy) for dx in range(int(scale)) for dy in range(int(scale))}
        return {frozenset({b"\0\0\0"}): True, frozenset({b"\xff\xff\xff"}): False}.get(frozenset(pixels))
    probe = [[dot(c, r) for c in range(16)] for r in range(16)]
    side = len(grid)
    starts = [(x, y) for y in range(side - 15) for x in range(side - 15)
              if all(grid[y + r][x:x + 16] == probe[r] for r in range(16))]
    if len(starts) != 1:
        return None  # not drawn yet
    x, y = starts[0]
    columns = next((c for c in range(side - x) if dot(c, 0) != grid[y][x + c]), side - x)
    rows = next((r for r in range(side - y) if dot(0, r) != grid[y + r][x]), side - y)
    return x, y, columns, rows


def check_large_picture(session, program, workdir, shot, shots):
    grid = speckled()
    path = os.path.join(workdir, "poster.grf")
    with open(path, "w", newline="", encoding="latin-1") as out:
        out.write(grfdots.grf_text(grid, name="POSTER.GRF"))
    app = session.start_program([program, path], env={"QT_SCALE_FACTOR": "2"})
    window = session.wait_window("Dotwright 2 - [poster.grf]")
    left, top, width, height = session.window_geometry(window)
    if left < 0 or top < 0 or left + width > 1024 or top + height > 768:
        raise AssertionError(f"the window at {left}, {top}, {width} x {height} leaves the screen")
    part = wait_for("the picture", lambda: shown_part(Screen(session, window, shot), grid, 2), 10)
    x, y, columns, rows = part
    if (x, y) != (0, 0) or columns >= 600 or rows >= 600:
        raise AssertionError(f"the unscrolled view shows {columns} x {rows} dots from {x}, {y}")
    print(f"ok: at 2x the window of a 600 x 600 graphic is {width} x {height} on the 1024 x 768 "
          f"screen, showing {columns} x {rows} dots at two device pixels a dot")
    if shots:
        session.screenshot(os.path.join(shots, "main-window-2x-scrolled.png"), window)
    middle = (left + width // 2 - session.client_origin(window)[0], height // 2)
    session.run("xdotool", "mousemove", "--window", str(window), *map(str, middle),
                "click", "--repeat", "60", "--delay", "10", "5",
                "click", "--repeat", "60", "--delay", "10", "7", timeout=30)

    def at_the_end():
        found = shown_part(Screen(session, window, shot), grid, 2)
        return found if found and found[0] + found[2] == 600 and found[1] + found[3] == 600 else None
    try:
        x, y, columns, rows = wait_for("the picture scrolled to its end", at_the_end, 10)
    except Timeout:
        raise AssertionError(f"scrolled, the view shows {part}, not the last row and column") from None
    print(f"ok: scrolled to the end, the view shows dots {x} to 599 and rows {y} to 599")
    session.close(window)
    end_of(app)


def run(program, workdir, shots):
    grf = os.path.join(workdir, "logo.grf")
    with open(grf, "w", newline="", encoding="latin-1") as out:
        out.write(grfdots.grf_text(grfdots.logo()))
    shot = os.path.join(workdir, "screen.ppm")
    with XSession(workdir) as session:
        check_converter_centred(session, program, workdir)
        for scale in SCALES:
            check_scaled_dialogs(session, program, grf, scale, shot, shots)
        check_large_picture(session, program, workdir, shot, shots)


if __name__ == "__main__":
    sys.exit(shots_main(__doc__, run, "window_places_run"))
