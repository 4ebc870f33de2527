#!/usr/bin/env python3
"""The printer's own graphics from the real windows, under a private X display with nothing
answering for the user but xdotool, on a printer of the test's own on 127.0.0.1 that keeps what
it is sent: the shown graphic is sent (Ctrl+P), Ctrl+Shift+P opens "Printer Graphics", Enter
lists what the printer stores, Open brings the graphic back as a new document, which is turned
and sent again under the same name (the window lists again by itself), and Delete, answered
Yes, removes it. The printer's memory holds the right dots and names at every step, and the
screen shows them. The run is made at the screen's own size and again at twice it; screenshots
of the window are kept in the shots folder.

usage: printer_graphics_run.py PROGRAM STORING_PRINTER --shots DIR   (exit 77: skipped)"""

import argparse
import os
import queue
import subprocess
import sys
import threading
import time

import grfdots
from desktop_run import check_picture, end_of
from xsession import XSession, run_main, wait_for

TITLE = "Printer Graphics"


class Printer:
    """The storing printer, a program of the test's own: its address, then a line for each
    graphic stored or deleted and each connection that ended."""

    def __init__(self, program, workdir):
        self.log = open(os.path.join(workdir, "storing_printer.log"), "wb")
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.log)
        self.address = self.process.stdout.readline().decode().strip()
        if not self.address:
            raise AssertionError("the storing printer did not start")
        self.lines = queue.Queue()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            self.lines.put(line.decode("latin-1").rstrip("\n"))

    def wait_line(self, start, seconds=30):
        """The next line that begins with start; the lines before it are passed over."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"the printer did not report {start!r} within {seconds} s")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line.startswith(start):
                return line

    def wait_lines(self, starts, seconds=30):
        """A line that begins with each of starts, in any order."""
        deadline = time.monotonic() + seconds
        missing = set(starts)
        while missing:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"the printer did not report {sorted(missing)} within "
                                     f"{seconds} s")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            missing = {start for start in missing if not line.startswith(start)}

    def wait_stored(self, expected, what):
        line = self.wait_line("stored R:LOGO.GRF ")
        device, name, dots = grfdots.parse_grf(line.split(" ", 2)[2])
        if (device, name) != ("R:", "LOGO.GRF") or dots != expected:
            raise AssertionError(f"{what}: the printer stores {device}{name}, "
                                 f"{len(dots[0])} x {len(dots)} dots, not the graphic shown")
        print(f"ok: {what}: the printer stores R:LOGO.GRF, {len(dots[0])} x {len(dots)} dots")

    def stop(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.log.close()


def turned_right(grid):
    """A quarter turn clockwise: column x, read from the bottom, becomes row x; the new rows are
    padded with white on the right to whole bytes."""
    height, width = len(grid), len(grid[0])
    padded = height + (-height) % 8
    return [[grid[height - 1 - column][row] if column < height else False
             for column in range(padded)] for row in range(width)]


def question_beside(session, window):
    """The message titled like the window, shown over it."""
    return wait_for("the question", lambda: next(
        (found for found in session.visible_windows(TITLE) if found != window), None), 15)


def send_shown(session, main, printer):
    session.activate(main)
    session.key("ctrl+p")
    send = session.wait_window("Send to Printer")
    session.activate(send)
    session.key("ctrl+a")
    session.type_text(printer.address)
    session.key("Return")
    return send


def round_trip(session, program, logo, fixture, printer, shots, scale):
    suffix = "" if scale == 1 else f"-{scale}x"
    env = {"CUPS_SERVER": os.path.join(session.workdir, "no-server.sock"),
           "XDG_CONFIG_HOME": os.path.join(session.workdir, f"config-{scale}")}
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    shot = os.path.join(session.workdir, "screen.ppm")
    app = session.start_program([program, logo], env=env)
    main = session.wait_window("Dotwright 2 - [logo.grf]")

    send_shown(session, main, printer)
    printer.wait_stored(fixture, f"sent ({scale}x)")
    # The status request comes after the graphic, on a connection of its own.
    printer.wait_line("connection ~HS")
    session.key("Escape")
    session.wait_gone("Send to Printer")

    session.activate(main)
    session.key("ctrl+shift+p")
    window = session.wait_window(TITLE)
    session.activate(window)
    session.key("Return")
    printer.wait_line("connection ^XA^HW")
    time.sleep(0.5)
    session.screenshot(os.path.join(shots, f"printer-graphics{suffix}.png"), window)

    # The first row of lst_Graphics, placed at 120, 1110 twips.
    session.click(window, scale * (120 // 15 + 30), scale * (1110 // 15 + 8))
    session.key("alt+o")
    opened = session.wait_window("Dotwright 2 - [LOGO.grf]*")
    print(f"ok ({scale}x): Open made R:LOGO.GRF the document")
    if scale == 1:
        check_picture(session, opened, fixture, shot, "the graphic opened from the printer")
    session.activate(opened)
    session.key("ctrl+r")
    turned = turned_right(fixture)
    if scale == 1:
        check_picture(session, opened, turned, shot, "the opened graphic turned right")

    send_shown(session, opened, printer)
    printer.wait_stored(turned, f"turned and sent again ({scale}x)")
    # Once the graphic is sent, the window lists again while the printer is asked its status.
    printer.wait_lines(["connection ~HS", "connection ^XA^HW"])
    session.key("Escape")
    session.wait_gone("Send to Printer")
    print(f"ok ({scale}x): the window listed again after the send")

    session.activate(window)
    session.key("alt+d")
    question = question_beside(session, window)
    session.screenshot(os.path.join(shots, f"delete-question{suffix}.png"), question)
    session.activate(question)
    session.key("alt+y")
    printer.wait_line("deleted R:LOGO.GRF")
    printer.wait_line("connection ^XA^IDR:LOGO.GRF^FS^XZ^XA^HW")
    time.sleep(0.5)
    session.screenshot(os.path.join(shots, f"printer-graphics-deleted{suffix}.png"), window)
    print(f"ok ({scale}x): Delete, answered Yes, removed R:LOGO.GRF")

    session.activate(window)
    session.key("Escape")
    session.wait_gone(TITLE)
    session.close(opened)
    exit_question = session.wait_window("Dotwright 2")
    session.activate(exit_question)
    session.key("alt+n")
    end_of(app)


def run(program, printer_program, workdir, shots):
    fixture = grfdots.logo()
    logo = os.path.join(workdir, "logo.grf")
    with open(logo, "w", newline="", encoding="latin-1") as grf:
        grf.write(grfdots.grf_text(fixture))
    os.makedirs(shots, exist_ok=True)
    printer = Printer(printer_program, workdir)
    try:
        with XSession(workdir) as session:
            for scale in (1, 2):
                round_trip(session, program, logo, fixture, printer, shots, scale)
    finally:
        printer.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("printer")
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    return run_main("dotwright-graphics-", lambda workdir: run(
        os.path.abspath(args.program), os.path.abspath(args.printer), workdir,
        os.path.abspath(args.shots)), lambda _: None)


if __name__ == "__main__":
    sys.exit(main())
