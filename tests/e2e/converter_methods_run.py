#!/usr/bin/env python3
"""The converter's threshold and dithers as a user meets them, under a private X display: open a
JPEG of a grey ramp through the Open button, press Ctrl+T, see the threshold shown at once, drag
the slider and see the picture follow, press Enter and transfer; open the JPEG again, cancel a
threshold, open the menu with the Menu key, press Ctrl+1 and transfer. Every picture is read off
a screenshot, and each transferred document must show the very dots the converter showed. With
--shots it keeps PNG screenshots of each step.

usage: converter_methods_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import os
import shutil
import subprocess
import sys
import time

from desktop_run import (BUTTON_LEFT, BUTTON_SIZE, CONVERT_AREA, GRAPH_AREA, TRANSFER_BUTTON_TOP,
                         UNTITLED, open_through_dialog, pixels, shots_main)
from xsession import Skip, XSession, read_ppm, wait_for

WIDTH, HEIGHT = 256, 48
SLIDER = (48, 8, 177, 19)  # sld_Level in the threshold dialog: 720, 120; 2655 x 285 twips
WAIT = 10


def write_ramp_jpeg(workdir):
    """A JPEG whose column x has the grey x: black on the left, white on the right."""
    if shutil.which("convert") is None:
        raise Skip("ImageMagick's convert is not installed (tools/test.sh installs it)")
    ppm = os.path.join(workdir, "ramp.ppm")
    row = b"".join(bytes((x, x, x)) for x in range(WIDTH))
    with open(ppm, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + row * HEIGHT)
    jpeg = os.path.join(workdir, "ramp.jpg")
    subprocess.run(["convert", ppm, "-quality", "95", jpeg], check=True, timeout=30)
    return jpeg


def area_grid(session, window, workdir, area):
    """The picture box at area in the window, read off a screenshot as rows of "#" for exact
    black, "." for exact white and "?" for any other colour."""
    shot = os.path.join(workdir, "screen.ppm")
    session.screenshot(shot)
    width, _, rgb = read_ppm(shot)
    left, top = session.client_origin(window)
    left, top = left + area[0], top + area[1]
    rows = []
    for y in range(top, top + HEIGHT):
        row = []
        for x in range(left, left + WIDTH):
            colour = rgb[(y * width + x) * 3:(y * width + x) * 3 + 3]
            row.append({b"\0\0\0": "#", b"\xff\xff\xff": "."}.get(colour, "?"))
        rows.append("".join(row))
    return rows


def screen(session, workdir):
    shot = os.path.join(workdir, "screen.ppm")
    session.screenshot(shot)
    return read_ppm(shot)[2]


def black_share(grid, first, last):
    """The share of black dots in the columns first to last - 1."""
    dots = [row[first:last] for row in grid]
    return sum(part.count("#") for part in dots) / (len(dots) * (last - first))


def is_black_and_white(grid):
    return all("?" not in row for row in grid)


def threshold_edge(grid):
    """The column where every row's black run from the left ends, when all rows agree on a
    single black run from the left; else None."""
    edges = {row.find(".") if "." in row else len(row) for row in grid}
    if len(edges) != 1 or not is_black_and_white(grid):
        return None
    edge = edges.pop()
    return edge if "#" not in grid[0][edge:] else None


def wait_grid(session, window, workdir, what, holds):
    """Waits until the converter's picture satisfies holds, and returns it."""
    last = []

    def probe():
        last[:] = area_grid(session, window, workdir, CONVERT_AREA)
        return list(last) if holds(last) else None
    try:
        return wait_for(what, probe, WAIT)
    except AssertionError as failure:
        raise AssertionError(f"{failure}; row 0 shows {last[0] if last else 'nothing'}")


def shoot(session, shots, name, window=None):
    if shots:
        session.screenshot(os.path.join(shots, name), window)


def transfer_and_compare(session, converter, workdir, shown, title):
    """Transfers, and checks that the main window shows exactly the converter's dots."""
    half = pixels(BUTTON_SIZE) // 2
    session.click(converter, pixels(BUTTON_LEFT) + half, pixels(TRANSFER_BUTTON_TOP) + half)
    window = session.wait_window(title)
    wait_for("the transferred dots in the main window",
             lambda: area_grid(session, window, workdir, GRAPH_AREA) == shown, WAIT)
    return window


def threshold_run(session, program, jpeg, workdir, shots):
    app = session.start_program([program])
    window = session.wait_window(UNTITLED)
    open_through_dialog(session, window, jpeg)
    converter = session.wait_window("GRF Converter - [ramp.jpg]")
    wait_grid(session, converter, workdir, "the photo in its greys",
              lambda grid: grid[0][64:192].count("?") > 100)
    shoot(session, shots, "converter-photo.png", converter)

    session.activate(converter)
    session.key("ctrl+t")
    dialog = session.wait_window("Threshold")
    at_128 = wait_grid(session, converter, workdir, "the threshold at 128 shown at once",
                       lambda grid: (threshold_edge(grid) or 0) in range(122, 135))
    print(f"ok: Ctrl+T shows the threshold at 128 at once (edge at column "
          f"{threshold_edge(at_128)})")
    shoot(session, shots, "threshold-128.png")

    left, top, width, height = SLIDER
    middle = top + height // 2
    session.run("xdotool", "mousemove", "--window", str(dialog), str(left + width // 2),
                str(middle), "mousedown", "1")
    for step in range(1, 6):
        session.run("xdotool", "mousemove", "--window", str(dialog),
                    str(left + width // 2 + step * 8), str(middle))
        time.sleep(0.05)
    moved = wait_grid(session, converter, workdir, "the edge to follow the slider",
                      lambda grid: (threshold_edge(grid) or 0) >= 160)
    session.run("xdotool", "mouseup", "1")
    print(f"ok: dragging the slider moves the edge live to column {threshold_edge(moved)}")
    shoot(session, shots, "threshold-slider-moved.png")

    session.activate(dialog)
    session.key("Return")
    session.wait_gone("Threshold")
    kept = area_grid(session, converter, workdir, CONVERT_AREA)
    if threshold_edge(kept) is None or threshold_edge(kept) < 160:
        raise AssertionError("OK did not keep the threshold last shown")
    transferred = transfer_and_compare(session, converter, workdir, kept,
                                       "Dotwright 2 - [ramp.grf]*")
    print("ok: OK kept the level; the transfer shows the very dots the converter showed")
    shoot(session, shots, "threshold-transferred.png", transferred)
    return app, transferred


def dither_run(session, window, jpeg, workdir, shots):
    half = pixels(BUTTON_SIZE) // 2
    session.click(window, pixels(BUTTON_LEFT) + half, half)  # bt_OpenGRF
    question = session.wait_window("Dotwright 2")
    session.activate(question)
    session.key("alt+n")
    dialog = session.wait_window("Open File")
    session.activate(dialog)
    session.type_text(jpeg)
    session.key("Return")
    converter = session.wait_window("GRF Converter - [ramp.jpg]")
    photo = wait_grid(session, converter, workdir, "the photo again",
                      lambda grid: grid[0][64:192].count("?") > 100)

    session.activate(converter)
    session.key("ctrl+t")
    session.wait_window("Threshold")
    session.key("Escape")
    session.wait_gone("Threshold")
    wait_grid(session, converter, workdir, "the photo put back by Escape",
              lambda grid: grid == photo)
    print("ok: Escape in the threshold dialog puts the photo back")

    session.activate(converter)
    before = screen(session, workdir)
    session.key("Menu")
    wait_for("the menu to show", lambda: screen(session, workdir) != before, WAIT)
    shoot(session, shots, "converter-menu.png")
    session.key("Escape")
    wait_for("the menu to close", lambda: screen(session, workdir) == before, WAIT)
    print("ok: the Menu key opens the converter's menu and Escape closes it")

    session.activate(converter)
    session.key("ctrl+1")
    dithered = wait_grid(session, converter, workdir, "the ramp dithered", is_black_and_white)
    # A quarter of the ramp whose greys average g is inked at about 1 - g / 255.
    shares = [black_share(dithered, first, first + 64) for first in range(0, WIDTH, 64)]
    expected = [1 - (first + 31.5) / 255 for first in range(0, WIDTH, 64)]
    if any(abs(share - wanted) > 0.08 for share, wanted in zip(shares, expected)):
        raise AssertionError(f"the dither's ink per quarter is {shares}, not about {expected}")
    print("ok: Ctrl+1 dithers the ramp, ink per quarter " +
          ", ".join(f"{share:.2f}" for share in shares))
    shoot(session, shots, "dither-floyd-steinberg.png", converter)
    transferred = transfer_and_compare(session, converter, workdir, dithered,
                                       "Dotwright 2 - [ramp.grf]*")
    print("ok: the transfer shows the very dots of the dither")
    shoot(session, shots, "dither-transferred.png", transferred)


def run(program, workdir, shots):
    jpeg = write_ramp_jpeg(workdir)
    with XSession(workdir) as session:
        _, window = threshold_run(session, program, jpeg, workdir, shots)
        dither_run(session, window, jpeg, workdir, shots)


if __name__ == "__main__":
    sys.exit(shots_main(__doc__, run, "converter_methods_run"))
