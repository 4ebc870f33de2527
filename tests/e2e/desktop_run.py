#!/usr/bin/env python3
"""Dotwright 2 as a user meets it, under a private X display: open a GRF file through the Open
button and the file dialog, read the dots off a screenshot, turn the picture left, leave with
Yes to the exit question, and read the saved file back.

usage: desktop_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import argparse
import os
import shutil
import sys
import tempfile

import grfdots
from xsession import SKIP, Skip, Timeout, XSession, missing_tools, read_ppm, wait_for

UNTITLED = "Dotwright 2 - [Untitled]"
OPENED = "Dotwright 2 - [logo.grf]"
TWIPS_PER_PIXEL = 15
BUTTON_LEFT, BUTTON_SIZE = 40, 495
BUTTON_TOPS = {"bt_OpenGRF": 0, "bt_Redim": 960, "bt_RotLeft": 1920}
GRAPH_AREA = (40, 3)  # 600 x 40 twips
PICTURE_WAIT = 10


def pixels(twips):
    return int(round(twips / TWIPS_PER_PIXEL))


def click_button(session, window, name):
    half = pixels(BUTTON_SIZE) // 2
    session.click(window, pixels(BUTTON_LEFT) + half, pixels(BUTTON_TOPS[name]) + half)


def screen_dot_reader(session, window, shot_path):
    """Takes a screenshot and returns dot(column, row) for GraphArea's pixels: True for exact
    black, False for exact white, None for any other colour."""
    session.screenshot(shot_path)
    width, height, rgb = read_ppm(shot_path)
    left, top = session.client_origin(window)
    left += GRAPH_AREA[0]
    top += GRAPH_AREA[1]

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
                             f"{last[:5]}; screenshot {shot_path}") from None
    if not grfdots.differences(grfdots.mirrored(expected), dot):
        raise AssertionError(f"{what}: the check cannot tell the picture from its mirror image")
    print(f"ok: {what}: {len(expected[0])} x {len(expected)} dots at one pixel per dot")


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

        click_button(session, window, "bt_OpenGRF")
        dialog = session.wait_window("Open File")
        session.activate(dialog)
        session.type_text(path)
        session.key("Return")
        session.wait_gone("Open File")
        window = session.wait_window(OPENED)
        print(f"ok: title \"{OPENED}\" after the file dialog")
        check_picture(session, window, fixture, shot, "the opened file")
        if shots:
            session.screenshot(os.path.join(shots, "main-window.png"), window)

        click_button(session, window, "bt_RotLeft")
        window = session.wait_window(OPENED + "*")
        print(f"ok: title \"{OPENED}*\" after Rotate Left")
        turned = grfdots.turned_left(fixture)
        check_picture(session, window, turned, shot, "the picture turned left")

        session.close(window)
        question = session.wait_window("Dotwright 2")
        session.activate(question)
        session.key("alt+y")
        code = wait_for("the program to end", lambda: app.poll() is not None and (app.poll(),),
                        15)[0]
        if code != 0:
            raise AssertionError(f"the program ended with exit code {code}")
        print("ok: the exit question was answered Yes and the program ended")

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--shots", help="folder for PNG screenshots of the windows")
    args = parser.parse_args()
    missing = missing_tools()
    if missing:
        print(f"SKIP: not installed: {' '.join(missing)} (tools/test.sh installs them)")
        return SKIP
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    workdir = tempfile.mkdtemp(prefix="dotwright-e2e-")
    try:
        run(os.path.abspath(args.program), workdir, args.shots)
    except Skip as reason:
        print(f"SKIP: {reason}")
        return SKIP
    except (AssertionError, OSError) as failure:
        print(f"FAIL: {failure}")
        for log in sorted(os.listdir(workdir)):
            if log.endswith(".log"):
                with open(os.path.join(workdir, log), errors="replace") as text:
                    print(f"--- {log}\n{text.read()[-2000:]}")
        return 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
