#!/usr/bin/env python3
"""The Save dialog's types for printers, picked in the real dialog under a private X display with
nothing answering for the user but xdotool: a turned logo is saved as a ZPL label (an export:
the title keeps its mark), then as a Z64 compressed GRF file (a save: the title names it), then
turned again and saved in the repeat scheme. Each file is read back by the test's own decoders,
its name cut as the GRF type cuts it and its extension that of its type. Last, Ctrl+Shift+C puts
the label's graphic field on the desktop's clipboard, where another program reads it. A
screenshot of each dialog is kept in the shots folder.

usage: save_types_run.py PROGRAM --shots DIR   (exit 77: skipped, tools missing)"""

import argparse
import os
import sys

import grfdots
from desktop_run import click_button, end_of
from xsession import XSession, run_main, wait_for

# The types after the first: how far down the list each stands.
LABEL, Z64, REPEAT = 4, 2, 3


def title(name, modified=False):
    return f"Dotwright 2 - [{name}]" + ("*" if modified else "")


def save_as(session, window, typed, downs, shot):
    """Types the name over the one the dialog offers, moves to the type list and down it, and
    presses Enter."""
    click_button(session, window, "bt_SaveGRF")
    dialog = session.wait_window("Save File As")
    session.activate(dialog)
    session.key("ctrl+a")
    session.type_text(typed)
    session.key("Tab", *(["Down"] * downs))
    session.screenshot(shot)
    session.key("Return")
    wait_for('the "Save File As" dialog to close',
             lambda: dialog not in session.visible_windows("Save File As"), 15)


def read_written(path, parse):
    def complete():
        try:
            with open(path, "rb") as written:
                return parse(written.read().decode("latin-1"))
        except (FileNotFoundError, AssertionError):
            return None
    wait_for(f"{os.path.basename(path)} to be written", complete, 10)
    with open(path, "rb") as written:
        return parse(written.read().decode("latin-1"))


CLIPBOARD_READER = ("import tkinter\n"
                    "root = tkinter.Tk()\n"
                    "root.withdraw()\n"
                    "print(root.clipboard_get(), end='')\n")


def check_copied_field(session, window, expected):
    """Presses Ctrl+Shift+C in the window and reads the clipboard in another program."""
    session.activate(window)
    session.key("ctrl+shift+c")

    def copied():
        status, text = session.run(sys.executable, "-c", CLIPBOARD_READER)
        return text if status == 0 and text.startswith("^FO0,0^GFA,") else None
    field = wait_for("the graphic field on the clipboard", copied, 10)
    dots = grfdots.parse_label("^XA\r\n" + field + "\r\n^XZ\r\n")
    if dots != expected:
        raise AssertionError("the field on the clipboard holds other dots than the picture")
    print(f"ok: Ctrl+Shift+C put the graphic field on the clipboard, {len(field)} characters")


def turn_left(session, window, name):
    click_button(session, window, "bt_RotLeft")
    return session.wait_window(title(name, True))


def run(program, workdir, shots):
    fixture = grfdots.logo()
    logo = os.path.join(workdir, "logo.grf")
    with open(logo, "w", newline="", encoding="latin-1") as grf:
        grf.write(grfdots.grf_text(fixture))
    os.makedirs(shots, exist_ok=True)
    with XSession(workdir) as session:
        app = session.start_program([program, logo])
        window = turn_left(session, session.wait_window(title("logo.grf")), "logo.grf")
        turned = grfdots.turned_left(fixture)

        save_as(session, window, "shop label.grf", LABEL,
                os.path.join(shots, "save-type-label.png"))
        dots = read_written(os.path.join(workdir, "shoplabe.zpl"), grfdots.parse_label)
        if dots != turned:
            raise AssertionError("shoplabe.zpl prints other dots than the picture on screen")
        window = session.wait_window(title("logo.grf", True))
        print(f'ok: the label type wrote shoplabe.zpl, {len(dots[0])} x {len(dots)} dots; the '
              f'title stays "{title("logo.grf", True)}"')

        save_as(session, window, "small", Z64, os.path.join(shots, "save-type-z64.png"))
        device, name, dots = read_written(os.path.join(workdir, "small.grf"), grfdots.parse_stored)
        if (device, name, dots) != ("R:", "LOGO.GRF", turned):
            raise AssertionError(f"small.grf holds {device}{name} and other dots")
        window = session.wait_window(title("small.grf"))
        print(f'ok: the Z64 type wrote small.grf; title "{title("small.grf")}"')

        window = turn_left(session, window, "small.grf")
        save_as(session, window, "runs.old.grf", REPEAT,
                os.path.join(shots, "save-type-repeat.png"))
        _, _, dots = read_written(os.path.join(workdir, "runs.grf"), grfdots.parse_stored)
        if dots != grfdots.turned_left(turned):
            raise AssertionError("runs.grf holds other dots than the picture on screen")
        window = session.wait_window(title("runs.grf"))
        print(f'ok: the repeat type wrote runs.grf; title "{title("runs.grf")}"')

        check_copied_field(session, window, grfdots.turned_left(turned))
        written = sorted(name for name in os.listdir(workdir) if name.endswith((".grf", ".zpl")))
        if written != ["logo.grf", "runs.grf", "shoplabe.zpl", "small.grf"]:
            raise AssertionError(f"the folder holds {written}")
        session.close(window)
        end_of(app)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    return run_main("dotwright-save-types-", lambda workdir: run(
        os.path.abspath(args.program), workdir, os.path.abspath(args.shots)), lambda _: None)


if __name__ == "__main__":
    sys.exit(main())
