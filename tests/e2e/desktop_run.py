#!/usr/bin/env python3
"""Dotwright 2 as a user meets it, under a private X display: open a GRF file through the Open
button and the file dialog, read the dots off a screenshot, turn the picture left, undo and
redo the turn with its keys, leave with Yes to the exit question and to the question about the
file that another program changed meanwhile (after a No that keeps the window), and read the
saved file back; then import a picture next to a GRF file of its name and leave, through the
save dialog and its replace question. With --shots it also opens the resize dialog and converts
a picture in the converter, and keeps PNG screenshots of those windows, the context menu, the
question and the dialog.

usage: desktop_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import argparse
import os
import shutil
import struct
import sys
import time

import grfdots
from xsession import Timeout, XSession, read_ppm, run_main, wait_for

UNTITLED = "Dotwright 2 - [Untitled]"
OPENED = "Dotwright 2 - [logo.grf]"
TWIPS_PER_PIXEL = 15
BUTTON_LEFT, BUTTON_SIZE = 40, 495
BUTTON_TOPS = {"bt_OpenGRF": 0, "bt_SaveGRF": 480, "bt_Redim": 960, "bt_RotLeft": 1920}
GRAPH_AREA = (40, 3)  # 600 x 40 twips
CONVERT_AREA = (48, 3)  # 720 x 40 twips
CONVERT_BUTTON_TOP = 1800
TRANSFER_BUTTON_TOP = 2400
PICTURE_WAIT = 10


def pixels(twips):
    return int(round(twips / TWIPS_PER_PIXEL))


def click_button(session, window, name):
    half = pixels(BUTTON_SIZE) // 2
    session.click(window, pixels(BUTTON_LEFT) + half, pixels(BUTTON_TOPS[name]) + half)


def open_through_dialog(session, window, path):
    click_button(session, window, "bt_OpenGRF")
    dialog = session.wait_window("Open File")
    session.activate(dialog)
    session.type_text(path)
    session.key("Return")
    session.wait_gone("Open File")


def write_badge_bmp(path, width=96, height=64):
    """A 24-bit picture: a red disc around (32, 32) and a blue bar on yellow, for the converter."""
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            if (x - 32) ** 2 + (y - 32) ** 2 < 24 ** 2:
                row += bytes((0, 0, 220))
            elif 64 <= x < 88 and 12 <= y < 52:
                row += bytes((200, 40, 0))
            else:
                row += bytes((0, 230, 250))
        rows.append(bytes(row) + bytes(row_size - len(row)))
    pixels_data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels_data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels_data), 3780, 3780,
                       0, 0)
    with open(path, "wb") as bmp:
        bmp.write(header + info + pixels_data)


def shoot_resize_dialog(session, window, shots):
    click_button(session, window, "bt_Redim")
    dialog = session.wait_window("Resize")
    session.screenshot(os.path.join(shots, "resize-dialog.png"), dialog)
    session.close(dialog)
    session.wait_gone("Resize")


def shoot_converter(session, window, workdir, shots):
    picture = os.path.join(workdir, "badge.bmp")
    write_badge_bmp(picture)
    open_through_dialog(session, window, picture)
    converter = session.wait_window("GRF Converter", whole=False)
    area_left, area_top = CONVERT_AREA
    session.click(converter, area_left + 32, area_top + 32)  # the red disc
    half = pixels(BUTTON_SIZE) // 2
    session.click(converter, pixels(BUTTON_LEFT) + half, pixels(CONVERT_BUTTON_TOP) + half)
    shot = os.path.join(workdir, "screen.ppm")

    def converted():
        dot = screen_dot_reader(session, converter, shot, CONVERT_AREA)
        return dot(32, 32) is True and dot(2, 2) is False and dot(76, 32) is False
    wait_for("the disc to turn black and the rest white", converted, PICTURE_WAIT)
    session.screenshot(os.path.join(shots, "converter.png"), converter)
    session.close(converter)
    session.wait_gone("GRF Converter", whole=False)


def shoot_context_menu(session, window, shots):
    session.run("xdotool", "mousemove", "--window", str(window), "150", "150", "click", "3")
    time.sleep(0.5)  # the menu has no title to wait for
    session.screenshot(os.path.join(shots, "context-menu.png"))
    session.key("Escape")


def screen_dot_reader(session, window, shot_path, area=GRAPH_AREA):
    """Takes a screenshot and returns dot(column, row) for the pixels of the picture box at area
    in the window: True for exact black, False for exact white, None for any other colour."""
    session.screenshot(shot_path)
    width, height, rgb = read_ppm(shot_path)
    left, top = session.client_origin(window)
    left += area[0]
    top += area[1]

    def dot(column, row):
        x, y = left + column, top + row
        if not (0 <= x < width and 0 <= y < height):
            return None
        colour = rgb[(y * width + x) * 3:(y * width + x) * 3 + 3]
        return {b"\0\0\0": True, b"\xff\xff\xff": False}.get(colour)
    return dot


def check_picture(session, window, expected, shot_path, what):
    """Waits until the screen shows expected dot for dot at GraphArea's place; fails with the
    first wrong dots when it does not within the time limit."""
    last = []

    def shows_expected():
        nonlocal last
        dot = screen_dot_reader(session, window, shot_path)
        last = grfdots.differences(expected, dot)
        return dot if not last else None
    try:
        dot = wait_for(what, shows_expected, PICTURE_WAIT)
    except Timeout:
        raise AssertionError(f"{what}: {len(last)} dots differ on screen, first at (column, row) "
                             f"{last[:5]}") from None
    if not grfdots.differences(grfdots.mirrored(expected), dot):
        raise AssertionError(f"{what}: the check cannot tell the picture from its mirror image")
    print(f"ok: {what}: {len(expected[0])} x {len(expected)} dots at one pixel per dot")


def leave_saving(session, window):
    """Closes the window and says Yes to saving the changes."""
    session.close(window)
    question = session.wait_window("Dotwright 2")
    session.activate(question)
    session.key("alt+y")


def answer_exit_question(session, window, changed_answer, shots):
    """Leaves saving, and answers the question about the changed file."""
    leave_saving(session, window)
    changed = session.wait_window("Save File")
    if shots:
        session.screenshot(os.path.join(shots, "changed-file-question.png"))
    session.activate(changed)
    session.key(changed_answer)
    session.wait_gone("Save File")


def end_of(app):
    code = wait_for("the program to end", lambda: app.poll() is not None and (app.poll(),),
                    15)[0]
    if code != 0:
        raise AssertionError(f"the program ended with exit code {code}")


def run(program, workdir, shots):
    fixture = grfdots.logo()
    path = os.path.join(workdir, "logo.grf")
    with open(path, "w", newline="", encoding="latin-1") as grf:
        grf.write(grfdots.grf_text(fixture))
    shot = os.path.join(workdir, "screen.ppm")

    with XSession(workdir) as session:
        app = session.start_program([program])
        window = session.wait_window(UNTITLED)
        print(f"ok: window \"{UNTITLED}\" on display {session.display}")

        open_through_dialog(session, window, path)
        window = session.wait_window(OPENED)
        print(f"ok: title \"{OPENED}\" after the file dialog")
        check_picture(session, window, fixture, shot, "the opened file")
        if shots:
            session.screenshot(os.path.join(shots, "main-window.png"), window)
            shoot_resize_dialog(session, window, shots)
            shoot_converter(session, window, workdir, shots)
            window = session.wait_window(OPENED)
            print("ok: the resize dialog opened and the converter turned a picked colour black; "
                  "screenshots taken")

        click_button(session, window, "bt_RotLeft")
        window = session.wait_window(OPENED + "*")
        print(f"ok: title \"{OPENED}*\" after Rotate Left")
        turned = grfdots.turned_left(fixture)
        check_picture(session, window, turned, shot, "the picture turned left")

        session.activate(window)
        session.key("ctrl+z")
        window = session.wait_window(OPENED)
        check_picture(session, window, fixture, shot, "the turn undone with Ctrl+Z")
        session.key("ctrl+y")
        window = session.wait_window(OPENED + "*")
        check_picture(session, window, turned, shot, "the turn redone with Ctrl+Y")
        if shots:
            shoot_context_menu(session, window, shots)

        # Another program writes the file meanwhile: the save asks before it replaces that.
        with open(path, "ab") as other:
            other.write(b"\r\n")
        answer_exit_question(session, window, "alt+n", shots)
        window = session.wait_window(OPENED + "*")
        print("ok: No to \"was changed by another program\" kept the window and the changes")
        answer_exit_question(session, window, "alt+y", None)
        end_of(app)
        print("ok: the exit question and the changed-file question were answered Yes and the "
              "program ended")

    with open(path, "rb") as saved:
        data = saved.read()
    if not data.endswith(b"\r\n"):
        raise AssertionError("the saved file does not end with CR LF")
    device, name, dots = grfdots.parse_grf(data.decode("latin-1"))
    if (device, name) != ("R:", "LOGO.GRF"):
        raise AssertionError(f"the saved file names {device}{name}, not R:LOGO.GRF")
    wrong = grfdots.differences(turned, lambda c, r: dots[r][c] if r < len(dots)
                                and c < len(dots[r]) else None)
    if wrong or len(dots) != len(turned) or len(dots[0]) != len(turned[0]):
        raise AssertionError(f"the saved file holds other dots ({len(dots[0])} x {len(dots)}, "
                             f"{len(wrong)} differ)")
    print(f"ok: the saved file holds the turned picture, {len(dots[0])} x {len(dots)} dots")


def run_import(program, workdir, shots):
    """A picture imported next to a GRF file of its name, and Yes to the exit question: the save
    dialog comes up and asks before it replaces that file."""
    picture = os.path.join(workdir, "badge.bmp")
    write_badge_bmp(picture)
    existing = os.path.join(workdir, "badge.grf")
    with open(existing, "w", newline="", encoding="latin-1") as grf:
        grf.write(grfdots.grf_text(grfdots.logo()))
    with XSession(workdir) as session:
        app = session.start_program([program])
        window = session.wait_window(UNTITLED)
        open_through_dialog(session, window, picture)
        converter = session.wait_window("GRF Converter", whole=False)
        half = pixels(BUTTON_SIZE) // 2
        session.click(converter, pixels(BUTTON_LEFT) + half, pixels(CONVERT_BUTTON_TOP) + half)
        session.click(converter, pixels(BUTTON_LEFT) + half, pixels(TRANSFER_BUTTON_TOP) + half)
        window = session.wait_window("Dotwright 2 - [badge.grf]*")
        print("ok: the picture was transferred; the title proposes badge.grf")

        leave_saving(session, window)
        dialog = session.wait_window("Save File As")
        if shots:
            session.screenshot(os.path.join(shots, "save-dialog-on-exit.png"))
        session.activate(dialog)
        session.key("Return")
        replace = wait_for("the replace question", lambda: (
            shown if (shown := session.visible_window("Save File As")) not in (None, dialog)
            else None), 15)
        session.activate(replace)
        session.key("alt+y")
        end_of(app)
        print("ok: Yes to the exit question went through the save dialog and its replace question")

    with open(existing, "rb") as saved:
        device, name, dots = grfdots.parse_grf(saved.read().decode("latin-1"))
    if (name, len(dots[0]), len(dots)) != ("badge", 96, 64):
        raise AssertionError(f"badge.grf holds {name}, {len(dots[0])} x {len(dots)} dots, "
                             "not the imported badge")
    print("ok: badge.grf holds the imported picture")


def shots_main(description, run, name):
    """The command line of a run, PROGRAM [--shots DIR]: calls run(program, workdir, shots) and
    keeps the last screenshot as NAME-last-screen.ppm when it fails."""
    parser = argparse.ArgumentParser(description=description.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--shots", help="folder for PNG screenshots of the windows")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    def keep_last_screen(workdir):
        screen = os.path.join(workdir, "screen.ppm")
        if os.path.exists(screen):
            kept = os.path.abspath(f"{name}-last-screen.ppm")
            shutil.copyfile(screen, kept)
            print(f"the last screenshot is kept as {kept}")
    return run_main("dotwright-e2e-",
                    lambda workdir: run(os.path.abspath(args.program), workdir, args.shots),
                    keep_last_screen)


def both_runs(program, workdir, shots):
    run(program, workdir, shots)
    run_import(program, workdir, shots)


if __name__ == "__main__":
    sys.exit(shots_main(__doc__, both_runs, "desktop_run"))
