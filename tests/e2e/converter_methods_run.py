#!/usr/bin/env python3
"""The converter's threshold and dithers as a user meets them, under a private X display: open a
JPEG of a grey ramp through the Open button, press Ctrl+T, see the threshold shown at once, drag
the slider and see the picture follow, press Enter and transfer; open the JPEG again, cancel a
threshold, open the menu with the Menu key and with Shift+F10, right-click the picture (a colour
is picked, no menu opens), press Ctrl+1 and transfer; then open a photo-like picture and put it
through each method. Every picture is read off a screenshot, and each
transferred document must show the very dots the converter showed. With --shots it keeps PNG
screenshots of each step, and the photo and its dots by each method as the README shows them.

usage: converter_methods_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import math
import os
import random
import shutil
import subprocess
import sys
import time

from desktop_run import (BUTTON_LEFT, BUTTON_SIZE, CONVERT_AREA, GRAPH_AREA, TRANSFER_BUTTON_TOP,
                         UNTITLED, open_through_dialog, pixels, shots_main)
from xsession import Skip, XSession, read_ppm, wait_for

WIDTH, HEIGHT = 256, 48
PHOTO_WIDTH, PHOTO_HEIGHT = 240, 160
SLIDER = (48, 8, 177, 19)  # sld_Level in the threshold dialog: 720, 120; 2655 x 285 twips
SWATCH_MIDDLE = (19, 56)  # bt_Extract: 40, 600 twips, its face 495 twips wide and clear inside
WAIT = 10


def write_jpeg(workdir, name, width, height, pixel):
    """A JPEG of width x height pixels whose colour at (x, y) is pixel(x, y), an RGB triple."""
    if shutil.which("convert") is None:
        raise Skip("ImageMagick's convert is not installed (tools/test.sh installs it)")
    ppm = os.path.join(workdir, name + ".ppm")
    with open(ppm, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height))
        out.write(b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width)))
    jpeg = os.path.join(workdir, name + ".jpg")
    subprocess.run(["convert", ppm, "-quality", "95", jpeg], check=True, timeout=30)
    return jpeg


def write_ramp_jpeg(workdir):
    """A JPEG whose column x has the grey x: black on the left, white on the right."""
    return write_jpeg(workdir, "ramp", WIDTH, HEIGHT, lambda x, y: (x, x, x))


def photo_pixel(x, y, grain=random.Random(29)):
    """A landscape at dusk: a sky fading to the horizon, a soft sun, two hills shaded by the
    light, and film grain."""
    horizon = 0.55 * PHOTO_HEIGHT
    sun = math.hypot(x - 0.68 * PHOTO_WIDTH, y - 0.38 * PHOTO_HEIGHT)
    far_hill = horizon - 22 * math.sin(x / 31) - 10 * math.sin(x / 11 + 1)
    near_hill = PHOTO_HEIGHT * 0.78 - 30 * math.sin(x / 47 + 2) - 6 * math.sin(x / 7)
    if y > near_hill:
        light = 0.25 + 0.35 * (1 - (y - near_hill) / (PHOTO_HEIGHT - near_hill + 1))
        colour = (60 * light, 140 * light, 50 * light)
    elif y > far_hill:
        light = 0.45 + 0.4 * (x / PHOTO_WIDTH)
        colour = (90 * light, 110 * light, 140 * light)
    else:
        glow = max(0.0, 1 - sun / 90) ** 2
        height = y / horizon
        colour = (70 + 150 * height + 120 * glow, 90 + 110 * height + 90 * glow,
                  170 + 40 * height - 60 * glow)
        if sun < 18:
            colour = (255, 245, 210)
    return tuple(max(0, min(255, int(c + grain.gauss(0, 6)))) for c in colour)


def area_grid(session, window, workdir, area, size=(WIDTH, HEIGHT)):
    """The picture box at area in the window, read off a screenshot as rows of "#" for exact
    black, "." for exact white and "?" for any other colour."""
    shot = os.path.join(workdir, "screen.ppm")
    session.screenshot(shot)
    width, _, rgb = read_ppm(shot)
    left, top = session.client_origin(window)
    left, top = left + area[0], top + area[1]
    rows = []
    for y in range(top, top + size[1]):
        row = []
        for x in range(left, left + size[0]):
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


def wait_grid(session, window, workdir, what, holds, size=(WIDTH, HEIGHT)):
    """Waits until the converter's picture satisfies holds, and returns it."""
    last = []

    def probe():
        last[:] = area_grid(session, window, workdir, CONVERT_AREA, size)
        return list(last) if holds(last) else None
    try:
        return wait_for(what, probe, WAIT)
    except AssertionError as failure:
        raise AssertionError(f"{failure}; row 0 shows {last[0] if last else 'nothing'}")


def shoot(session, shots, name, window=None):
    if shots:
        session.screenshot(os.path.join(shots, name), window)


def right_click_picks(session, converter, workdir):
    """A right click on the picture shows its colour in the swatch and opens no menu where a
    menu would show, right of and below the pointer."""
    x, y = CONVERT_AREA[0] + 200, CONVERT_AREA[1] + 20
    shot = os.path.join(workdir, "screen.ppm")
    session.screenshot(shot)
    width, _, before = read_ppm(shot)
    session.run("xdotool", "mousemove", "--window", str(converter), str(x), str(y), "click", "3")
    left, top = session.client_origin(converter)

    def pixel(rgb, column, row):
        at = ((top + row) * width + left + column) * 3
        return tuple(rgb[at:at + 3])
    def swatch_grey():
        after = screen(session, workdir)
        return after if all(abs(c - 200) < 12 for c in pixel(after, *SWATCH_MIDDLE)) else None
    picked = wait_for("the swatch to show the grey picked", swatch_grey, WAIT)
    moved = [(column, row) for column in range(x + 4, x + 120, 3) for row in range(y + 4, y + 80, 3)
             if pixel(picked, column, row) != pixel(before, column, row)]
    if moved:
        raise AssertionError(f"a right click on the picture changed the screen at {moved[:3]}")
    print("ok: a right click on the picture picks its grey and opens no menu")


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

    for key in ("Menu", "shift+F10"):
        session.activate(converter)
        before = screen(session, workdir)
        session.key(key)
        wait_for(f"the menu to show on {key}", lambda: screen(session, workdir) != before, WAIT)
        if key == "Menu":
            shoot(session, shots, "converter-menu.png")
        session.key("Escape")
        wait_for("the menu to close", lambda: screen(session, workdir) == before, WAIT)
    print("ok: the Menu key and Shift+F10 open the converter's menu, and Escape closes it")
    right_click_picks(session, converter, workdir)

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


def keep_area(session, window, workdir, shots, name):
    """Keeps the converter's picture, cut out of the last screenshot, as NAME.png."""
    left, top = session.client_origin(window)
    crop = f"{PHOTO_WIDTH}x{PHOTO_HEIGHT}+{left + CONVERT_AREA[0]}+{top + CONVERT_AREA[1]}"
    subprocess.run(["convert", os.path.join(workdir, "screen.ppm"), "-crop", crop, "+repage",
                    os.path.join(shots, name + ".png")], check=True, timeout=30)


def photo_run(session, program, workdir, shots):
    """The photo through each method on a fresh start: every result is black and white, and
    the dithers ink about as much as the photo is dark, each in a pattern of its own."""
    photo = write_jpeg(workdir, "dusk", PHOTO_WIDTH, PHOTO_HEIGHT, photo_pixel)
    size = (PHOTO_WIDTH, PHOTO_HEIGHT)
    app = session.start_program([program, photo])
    converter = session.wait_window("GRF Converter - [dusk.jpg]")
    wait_grid(session, converter, workdir, "the photo", lambda grid: "?" in grid[0], size)
    if shots:
        keep_area(session, converter, workdir, shots, "photo")
    results = {}
    for name, keys in (("threshold", ("ctrl+t", "Return")), ("floyd-steinberg", ("ctrl+1",)),
                       ("atkinson", ("ctrl+2",)), ("ordered", ("ctrl+3",))):
        session.activate(converter)
        for key in keys:
            if key == "Return":
                session.activate(session.wait_window("Threshold"))
            session.key(key)
        if name == "threshold":
            session.wait_gone("Threshold")
        results[name] = wait_grid(session, converter, workdir, f"the photo by {name}",
                                  lambda grid: is_black_and_white(grid) and
                                  grid not in results.values(), size)
        if shots:
            keep_area(session, converter, workdir, shots, name)
    inked = {name: black_share(grid, 0, PHOTO_WIDTH) for name, grid in results.items()}
    dithers = [inked[name] for name in ("floyd-steinberg", "atkinson", "ordered")]
    if max(dithers) - min(dithers) > 0.1:
        raise AssertionError(f"the dithers ink the photo unlike each other: {inked}")
    print("ok: the photo through each method, ink " +
          ", ".join(f"{name} {share:.2f}" for name, share in inked.items()))
    app.terminate()
    app.wait(10)


def run(program, workdir, shots):
    jpeg = write_ramp_jpeg(workdir)
    with XSession(workdir) as session:
        app, window = threshold_run(session, program, jpeg, workdir, shots)
        dither_run(session, window, jpeg, workdir, shots)
        app.terminate()
        app.wait(10)
        photo_run(session, program, workdir, shots)


if __name__ == "__main__":
    sys.exit(shots_main(__doc__, run, "converter_methods_run"))
