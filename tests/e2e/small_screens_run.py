#!/usr/bin/env python3
"""The windows on small and dense screens, on private X displays, read off window geometry and
screenshots: at 2x on 1280 x 800 and at 1x on 1024 x 600 the Open and Save dialogs, the
converter of a 600 x 600 picture, the picker and the program's other windows stand wholly on the
screen; at 2x on 1280 x 800 and 1.5x on 1600 x 1000 the main window, grown to a picture it
opens, stays centred where it was; the threshold dialog opens beside the converter; bt_Methods
opens the converter's menu, lbl_Method names the method shown, and holding backslash shows the
picture as loaded; Copy as ZPL shows a tooltip at the picture that goes after a while. With
--shots it keeps PNG screenshots.

usage: small_screens_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import os
import struct
import sys
import time

import grfdots
from desktop_run import BUTTON_LEFT, BUTTON_SIZE, end_of, pixels, shots_main
from xsession import XSession, read_ppm, wait_for

METHODS_TOP = 3510  # bt_Methods, under bt_Cancel
LABEL_TOP = 40 + 45  # lbl_Method, under the picture: add the picture's height


def write_bmp(path, width, height, pixel):
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = b"".join(bytes(reversed(pixel(x, y))) for x in range(width))
        rows.append(row + bytes(row_size - len(row)))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, "wb") as bmp:
        bmp.write(header + info + data)


def grey_ramp(x, y):
    level = 255 * x // 119
    return (level, level, (level + 40) % 256)


def on_screen(session, window, what, screen):
    left, top, width, height = wait_for(f"{what} to be placed",
                                        lambda: session.frame_geometry(window), 5)
    right, bottom = left + width, top + height
    if left < 0 or top < 0 or right > screen[0] or bottom > screen[1]:
        raise AssertionError(f"{what} at {left}, {top}, {width} x {height} leaves the "
                             f"{screen[0]} x {screen[1]} screen")
    return left, top, width, height


def settled(session, window, what, screen):
    """The frame once two readings a moment apart agree, checked to be on the screen."""
    last = [None]

    def same():
        now = session.frame_geometry(window)
        agreed = now == last[0]
        last[0] = now
        return agreed
    wait_for(f"{what} to settle", same, 10)
    time.sleep(0.3)
    return on_screen(session, window, what, screen)


def check_windows_fit(session, program, workdir, scale, screen, shots):
    grf = os.path.join(workdir, "logo.grf")
    with open(grf, "w", newline="", encoding="latin-1") as out:
        out.write(grfdots.grf_text(grfdots.logo()))
    env = {"QT_SCALE_FACTOR": str(scale)}
    app = session.start_program([program, grf], env=env)
    window = session.wait_window("Dotwright 2 - [logo.grf]")
    tag = f"{scale}x-{screen[0]}x{screen[1]}"
    for keys, title in (("ctrl+o", "Open File"), ("ctrl+s", "Save File As"), ("ctrl+e", "Resize"),
                        ("ctrl+i", "Dotwright 2 - Details [logo.grf]"), ("F1", "About"),
                        ("ctrl+p", "Send to Printer")):
        session.activate(window)
        session.key(keys)
        dialog = session.wait_window(title, whole=title != "About")
        place = settled(session, dialog, f"the window {title}", screen)
        print(f"ok: at {scale}x on {screen[0]} x {screen[1]} the window {title} stands on the "
              f"screen at {place}")
        if shots and title in ("Open File", "Save File As"):
            session.screenshot(os.path.join(shots, f"{title.split()[0].lower()}-dialog-{tag}.png"))
        session.key("Escape")
        session.wait_gone(title, whole=title != "About")
    session.close(window)
    end_of(app)

    picture = os.path.join(workdir, "poster.bmp")
    write_bmp(picture, 600, 600, lambda x, y: ((x * 7) % 256, (y * 5) % 256, 90))
    app = session.start_program([program, picture], env=env)
    converter = session.wait_window("GRF Converter - [poster.bmp]")
    place = settled(session, converter, "the converter of a 600 x 600 picture", screen)
    print(f"ok: at {scale}x on {screen[0]} x {screen[1]} the converter of a 600 x 600 picture "
          f"stands on the screen at {place}")
    if shots:
        session.screenshot(os.path.join(shots, f"converter-600-{tag}.png"))
    session.close(converter)
    session.wait_gone("GRF Converter - [poster.bmp]")
    session.close(session.wait_window("Dotwright 2 - [Untitled]"))
    end_of(app)

    job = os.path.join(workdir, "two.zpl")
    with open(job, "w", newline="", encoding="latin-1") as out:
        out.write("~DGONE.GRF,2,1,80C0\n~DGTWO.GRF,2,1,C080\n")
    app = session.start_program([program, job], env=env)
    picker = session.wait_window("Graphics in two.zpl")
    place = settled(session, picker, "the picker of a job's graphics", screen)
    print(f"ok: at {scale}x on {screen[0]} x {screen[1]} the picker stands on the screen at {place}")
    session.activate(picker)
    session.key("Escape")
    session.close(session.wait_window("Dotwright 2 - [Untitled]"))
    end_of(app)


def check_growth_centred(session, program, workdir, scale, screen, shots):
    grid = [[(x // 7 + y // 5) % 2 == 0 for x in range(296)] for y in range(200)]
    grf = os.path.join(workdir, "wide.grf")
    with open(grf, "w", newline="", encoding="latin-1") as out:
        out.write(grfdots.grf_text(grid, name="WIDE.GRF"))
    app = session.start_program([program], env={"QT_SCALE_FACTOR": str(scale)})
    window = session.wait_window("Dotwright 2 - [Untitled]")
    before = settled(session, window, "the main window", screen)
    session.activate(window)
    session.key("ctrl+o")
    dialog = session.wait_window("Open File")
    session.activate(dialog)
    session.type_text(grf)
    session.key("Return")
    session.wait_window("Dotwright 2 - [wide.grf]")
    after = settled(session, window, "the grown main window", screen)
    if after[2] <= before[2]:
        raise AssertionError(f"the window did not grow: {before} to {after}")
    centre = lambda place: (place[0] + place[2] / 2, place[1] + place[3] / 2)
    off = [a - b for a, b in zip(centre(after), centre(before))]
    wanted_left = max(0, min(round(centre(before)[0] - after[2] / 2), screen[0] - after[2]))
    if abs(after[0] - wanted_left) > 2:
        raise AssertionError(f"at {scale}x the grown window stands at {after}, its centre moved "
                             f"by {off} from {before}")
    print(f"ok: at {scale}x on {screen[0]} x {screen[1]} the window grew from {before} to "
          f"{after}, its centre moved by {off} (only as the screen's edges make it)")
    if shots:
        session.screenshot(os.path.join(shots, f"grown-{scale}x-{screen[0]}x{screen[1]}.png"))
    session.close(window)
    end_of(app)


def pixel_reader(session, window, shot):
    session.screenshot(shot)
    width, _, rgb = read_ppm(shot)
    left, top = session.client_origin(window)

    def pixel(x, y):
        at = ((top + y) * width + left + x) * 3
        return tuple(rgb[at:at + 3])
    return pixel


def ink_in(pixel, left, top, width, height):
    """How many pixels of the box are dark."""
    return sum(1 for y in range(top, top + height) for x in range(left, left + width)
               if max(pixel(x, y)) < 100)


def check_converter_tools(session, program, workdir, shots):
    picture = os.path.join(workdir, "ramp.bmp")
    write_bmp(picture, 120, 40, grey_ramp)
    app = session.start_program([program, picture])
    converter = session.wait_window("GRF Converter - [ramp.bmp]")
    shot = os.path.join(workdir, "screen.ppm")
    area = (pixels(720), pixels(40))
    label = (pixels(720), pixels(LABEL_TOP) + 40, 120, 14)

    session.activate(converter)
    half = pixels(BUTTON_SIZE) // 2
    methods = (pixels(BUTTON_LEFT) + half, pixels(METHODS_TOP) + half)
    menu_room = (pixels(BUTTON_LEFT + BUTTON_SIZE) + 4, pixels(METHODS_TOP) + 4, 100, 20)
    closed = pixel_reader(session, converter, shot)
    closed_room = [closed(x, y) for y in range(menu_room[1], menu_room[1] + menu_room[3])
                   for x in range(menu_room[0], menu_room[0] + menu_room[2])]
    session.click(converter, *methods)

    def menu_shown():
        pixel = pixel_reader(session, converter, shot)
        return closed_room != [pixel(x, y) for y in range(menu_room[1], menu_room[1] + menu_room[3])
                               for x in range(menu_room[0], menu_room[0] + menu_room[2])]
    wait_for("bt_Methods to open the menu beside it", menu_shown, 5)
    if shots:
        session.screenshot(os.path.join(shots, "converter-methods-menu.png"))
    session.key("Escape")
    wait_for("the menu to close", lambda: not menu_shown(), 5)

    before = pixel_reader(session, converter, shot)
    if ink_in(before, *label):
        raise AssertionError("lbl_Method shows something for the picture as loaded")
    session.activate(converter)
    session.key("ctrl+2")

    def dithered():
        pixel = pixel_reader(session, converter, shot)
        row = [pixel(area[0] + x, area[1] + 20) for x in range(120)]
        return pixel if set(row) <= {(0, 0, 0), (255, 255, 255)} and ink_in(pixel, *label) else None
    wait_for("Atkinson's dots and the method's name", dithered, 10)
    if shots:
        session.screenshot(os.path.join(shots, "converter-method-label.png"), converter)
    print("ok: bt_Methods opens the menu, and lbl_Method names the method once dots are shown")

    session.run("xdotool", "keydown", "backslash")
    try:
        def loaded():
            pixel = pixel_reader(session, converter, shot)
            return not ink_in(pixel, *label) and pixel(area[0] + 60, area[1] + 20) not in (
                (0, 0, 0), (255, 255, 255))
        wait_for("the picture as loaded while backslash is held", loaded, 10)
    finally:
        session.run("xdotool", "keyup", "backslash")
    wait_for("the dots again once backslash is let go", dithered, 10)
    print("ok: holding backslash shows the picture as loaded, and letting go the dots")

    session.activate(converter)
    session.key("ctrl+t")
    threshold = session.wait_window("Threshold")
    owner = settled(session, converter, "the converter", (1024, 768))
    beside = settled(session, threshold, "the threshold dialog", (1024, 768))
    overlap_x = min(owner[0] + owner[2], beside[0] + beside[2]) - max(owner[0], beside[0])
    overlap_y = min(owner[1] + owner[3], beside[1] + beside[3]) - max(owner[1], beside[1])
    if overlap_x > 0 and overlap_y > 0:
        raise AssertionError(f"the threshold dialog at {beside} covers the converter at {owner}")
    print(f"ok: the threshold dialog at {beside} stands beside the converter at {owner}")
    if shots:
        session.screenshot(os.path.join(shots, "threshold-beside.png"))
    session.key("Escape")
    session.wait_gone("Threshold")
    session.close(converter)
    session.wait_gone("GRF Converter - [ramp.bmp]")
    session.close(session.wait_window("Dotwright 2 - [Untitled]"))
    end_of(app)


def check_copy_tip(session, program, workdir, shots):
    grid = [[(x + y) % 3 == 0 for x in range(200)] for y in range(120)]
    grf = os.path.join(workdir, "copy.grf")
    with open(grf, "w", newline="", encoding="latin-1") as out:
        out.write(grfdots.grf_text(grid, name="COPY.GRF"))
    app = session.start_program([program, grf])
    window = session.wait_window("Dotwright 2 - [copy.grf]")
    shot = os.path.join(workdir, "screen.ppm")
    # Where the tip comes: from the picture's middle, over the picture and the window.
    middle = (pixels(600) + 100, pixels(40) + 60)
    box = (middle[0] - 20, middle[1], 200, 40)

    def box_pixels():
        pixel = pixel_reader(session, window, shot)
        return [pixel(x, y) for y in range(box[1], box[1] + box[3])
                for x in range(box[0], box[0] + box[2])]
    time.sleep(0.5)
    before = box_pixels()
    session.activate(window)
    session.key("ctrl+shift+c")
    wait_for("a tooltip at the picture after Copy as ZPL", lambda: box_pixels() != before, 5)
    if shots:
        time.sleep(0.3)
        session.screenshot(os.path.join(shots, "copy-as-zpl-tip.png"))
    wait_for("the tooltip to go", lambda: box_pixels() == before, 15)
    print("ok: Copy as ZPL shows a tooltip at the picture, which goes after a while")
    session.close(window)
    end_of(app)


def run(program, workdir, shots):
    for scale, screen in ((2, (1280, 800)), (1, (1024, 600))):
        with XSession(workdir, f"{screen[0]}x{screen[1]}") as session:
            check_windows_fit(session, program, workdir, scale, screen, shots)
    for scale, screen in ((2, (1280, 800)), (1.5, (1600, 1000))):
        with XSession(workdir, f"{screen[0]}x{screen[1]}") as session:
            check_growth_centred(session, program, workdir, scale, screen, shots)
    with XSession(workdir) as session:
        check_converter_tools(session, program, workdir, shots)
        check_copy_tip(session, program, workdir, shots)


if __name__ == "__main__":
    sys.exit(shots_main(__doc__, run, "small_screens_run"))
