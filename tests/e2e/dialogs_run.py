#!/usr/bin/env python3
"""The file dialogs and the exit question of Dotwright 2 as a user meets them under a private X
display, with nothing answering for the user: open a GRF file through the Open dialog; turn it
and save it under a new name with the GRF type as the dialog comes; turn it again and save it
with the bitmap type chosen in the type list; type a blank name into both dialogs; and, each on a
fresh start, press Escape and the close box at the exit question (the program stays), answer it
No, answer it Yes. When a step fails, a screenshot of every step so far is kept in the artifacts
folder.

usage: dialogs_run.py PROGRAM --artifacts DIR   (exit 77: skipped, tools missing)"""

import argparse
import os
import shutil
import struct
import sys
import time

import grfdots
from desktop_run import check_picture, click_button, end_of
from xsession import XSession, read_ppm, run_main, wait_for

QUESTION = "Dotwright 2"
SETTLE = 1.5  # seconds in which a window that Escape or its close box would close has closed


def title(name, modified=False):
    return f"Dotwright 2 - [{name}]" + ("*" if modified else "")


class Trail:
    """A screenshot of the whole screen at each step, numbered and named after the step."""

    def __init__(self, session, folder):
        self.session = session
        self.folder = folder
        self.count = 0
        os.makedirs(folder, exist_ok=True)

    def shot(self, step):
        self.count += 1
        self.session.screenshot(os.path.join(self.folder, f"{self.count:02d}-{step}.png"))


class Run:
    def __init__(self, session, trail, program, files):
        self.session = session
        self.trail = trail
        self.program = program
        self.files = files
        self.fixture = grfdots.logo()
        self.screen = os.path.join(session.workdir, "screen.ppm")

    def path(self, name):
        return os.path.join(self.files, name)

    def fill_dialog(self, dialog_title, text, bitmap_type=False):
        """Types text over the name in the file dialog, with bitmap_type first moves from the
        name to the type list and one entry down it, and presses Enter. Returns the dialog."""
        dialog = self.session.wait_window(dialog_title)
        self.session.activate(dialog)
        self.session.key("ctrl+a")
        self.session.type_text(text)
        if bitmap_type:
            self.session.key("Tab", "Down")
        self.trail.shot(dialog_title.lower().replace(" ", "-"))
        self.session.key("Return")
        return dialog

    def through_dialog(self, dialog_title, text, bitmap_type=False):
        dialog = self.fill_dialog(dialog_title, text, bitmap_type)
        wait_for(f'the "{dialog_title}" dialog to close',
                 lambda: dialog not in self.session.visible_windows(dialog_title), 15)

    def message_after_dialog(self, dialog_title, text, message_title, keep):
        """Fills the dialog, waits for the message that follows it, keeps what the message
        window shows (without its frame) as a PPM file, and presses OK."""
        dialog = self.fill_dialog(dialog_title, text)
        message = self.session.wait_other_window(message_title, dialog)
        self.session.activate(message)
        self.trail.shot("message")
        shown = os.path.join(self.session.workdir, keep + ".ppm")
        self.session.screenshot(shown, message, frame=False)
        self.session.key("Return")
        wait_for("the message to close",
                 lambda: message not in self.session.visible_windows(message_title), 15)
        return read_ppm(shown)

    def show_question(self):
        question = self.session.wait_window(QUESTION)
        self.session.activate(question)
        self.trail.shot("question")
        return question

    def answer_question(self, keys):
        self.show_question()
        self.session.key(keys)

    def start_with_turned_logo(self):
        """A fresh start that opens a fresh logo.grf through the dialog and turns it left."""
        logo = self.path("logo.grf")
        with open(logo, "w", newline="", encoding="latin-1") as grf:
            grf.write(grfdots.grf_text(self.fixture))
        app = self.session.start_program([self.program])
        window = self.session.wait_window(title("Untitled"))
        click_button(self.session, window, "bt_OpenGRF")
        self.through_dialog("Open File", logo)
        window = self.session.wait_window(title("logo.grf"))
        check_picture(self.session, window, self.fixture, self.screen,
                      "the file opened through the dialog")
        click_button(self.session, window, "bt_RotLeft")
        window = self.session.wait_window(title("logo.grf", True))
        self.trail.shot("turned")
        return app, window

    def check_grf(self, name, expected):
        with open(self.path(name), "rb") as saved:
            device, internal, dots = grfdots.parse_grf(saved.read().decode("latin-1"))
        if dots != expected:
            raise AssertionError(f"{name} holds other dots than the picture on screen")
        print(f"ok: {name} holds the picture ({device}{internal}, "
              f"{len(dots[0])} x {len(dots)} dots)")

    def dialogs(self):
        app, window = self.start_with_turned_logo()
        turned = grfdots.turned_left(self.fixture)
        with open(self.path("logo.grf"), "rb") as original:
            logo_bytes = original.read()

        click_button(self.session, window, "bt_SaveGRF")
        self.through_dialog("Save File As", "turned.grf")
        window = self.session.wait_window(title("turned.grf"))
        print(f'ok: saved with the GRF type as it came; title "{title("turned.grf")}"')
        self.check_grf("turned.grf", turned)

        click_button(self.session, window, "bt_RotLeft")
        window = self.session.wait_window(title("turned.grf", True))
        click_button(self.session, window, "bt_SaveGRF")
        self.through_dialog("Save File As", "export.grf", bitmap_type=True)
        dots = wait_for("export.bmp to be written", lambda: read_bitmap_dots(
            self.path("export.bmp")), 10)
        if dots != grfdots.turned_left(turned):
            raise AssertionError("export.bmp holds other dots than the picture on screen")
        window = self.session.wait_window(title("turned.grf", True))
        print(f'ok: the bitmap type chosen in the list wrote export.bmp, {len(dots[0])} x '
              f'{len(dots)} dots; the title stays "{title("turned.grf", True)}"')

        click_button(self.session, window, "bt_SaveGRF")
        invalid = self.message_after_dialog("Save File As", "   ", "Save File", "save-blank")
        click_button(self.session, window, "bt_OpenGRF")
        self.answer_question("alt+n")
        blank = self.message_after_dialog("Open File", "   ", "Open File", "open-blank")
        click_button(self.session, window, "bt_OpenGRF")
        self.answer_question("alt+n")
        missing = self.message_after_dialog("Open File", "nothere.grf", "Open File",
                                            "open-missing")
        # The one message titled "Save File" that a blank name can meet is "Invalid file name.";
        # the Open message must read the same, and a message of other words must look different.
        if missing == invalid:
            raise AssertionError("the check cannot tell one message's words from another's")
        if blank != invalid:
            raise AssertionError('a blank name in the Open dialog did not get the message '
                                 '"Invalid file name." that it gets in the Save dialog')
        left = sorted(os.listdir(self.files))
        if left != ["export.bmp", "logo.grf", "turned.grf"]:
            raise AssertionError(f"the folder holds {left}, not just the three files")
        with open(self.path("logo.grf"), "rb") as original:
            if original.read() != logo_bytes:
                raise AssertionError("logo.grf was written over")
        print('ok: a blank name in both dialogs got "Invalid file name." and wrote nothing')

        self.session.close(window)
        self.answer_question("alt+n")
        end_of(app)

    def exit_question(self, answer):
        app, window = self.start_with_turned_logo()
        with open(self.path("logo.grf"), "rb") as original:
            before = original.read()
        self.session.close(window)
        if answer == "Escape":
            question = self.show_question()
            for disturbance, act in (("Escape", lambda: self.session.key("Escape")),
                                     ("the close box", lambda: self.session.close(question))):
                act()
                time.sleep(SETTLE)
                self.trail.shot("after-" + disturbance.replace(" ", "-").lower())
                if app.poll() is not None or question not in self.session.visible_windows(QUESTION):
                    raise AssertionError(f"{disturbance} answered the exit question")
            print("ok: Escape and the close box leave the exit question and the program there")
            answer = "Yes"
        self.answer_question("alt+y" if answer == "Yes" else "alt+n")
        end_of(app)
        if answer == "Yes":
            self.check_grf("logo.grf", grfdots.turned_left(self.fixture))
        else:
            with open(self.path("logo.grf"), "rb") as after:
                if after.read() != before:
                    raise AssertionError("No to the exit question still wrote logo.grf")
            print("ok: No to the exit question ended the program and left logo.grf as it was")


def read_bitmap_dots(path):
    """The pixels of a 24-bit Windows bitmap, rows from the top: True for black, False for
    white, None for any other colour. None while the file is missing or not yet complete."""
    try:
        with open(path, "rb") as bmp:
            data = bmp.read()
    except FileNotFoundError:
        return None
    if len(data) < 54 or struct.unpack_from("<I", data, 2)[0] != len(data):
        return None
    if data[:2] != b"BM":
        raise AssertionError(f"{path} is not a Windows bitmap")
    (offset,) = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0:
        raise AssertionError(f"{path} holds {bits}-bit pixels, compression {compression}")
    stride = (width * 3 + 3) & ~3
    rows = []
    for row in range(abs(height)):
        start = offset + stride * (row if height < 0 else abs(height) - 1 - row)
        rows.append([{b"\0\0\0": True, b"\xff\xff\xff": False}.get(
            data[start + 3 * x:start + 3 * x + 3]) for x in range(width)])
    return rows


def run(program, workdir, trail_folder):
    files = os.path.join(workdir, "files")
    with XSession(workdir) as session:
        trail = Trail(session, trail_folder)
        try:
            for step in ("dialogs", "Escape", "No", "Yes"):
                files_now = files + "-" + step.lower()
                os.makedirs(files_now)
                steps = Run(session, trail, program, files_now)
                if step == "dialogs":
                    steps.dialogs()
                else:
                    steps.exit_question(step)
        except AssertionError:
            trail.shot("at-the-failure")
            raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--artifacts", required=True,
                        help="folder that keeps the screenshots of a failed run")
    args = parser.parse_args()
    shutil.rmtree(args.artifacts, ignore_errors=True)

    def keep_trail(workdir):
        trail = os.path.join(workdir, "trail")
        if os.path.isdir(trail):
            shutil.copytree(trail, args.artifacts)
            print(f"the screenshots of the run are kept in {args.artifacts}")
    return run_main("dotwright-dialogs-", lambda workdir: run(
        os.path.abspath(args.program), workdir, os.path.join(workdir, "trail")), keep_trail)


if __name__ == "__main__":
    sys.exit(main())
