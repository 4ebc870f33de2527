#!/usr/bin/env python3
"""Sending the shown graphic to a printer from the real window, under a private X display with
nothing answering for the user but xdotool, to a fake printer of the test's own on 127.0.0.1:
Ctrl+P opens "Send to Printer", the address typed and Enter send, the printer gets the bytes of
the file as a save writes them, and the status the window shows, copied from lbl_Status to the
desktop's clipboard and read there by another program, names the printer's model and problems.
The run is made at the screen's own size and again at twice it; screenshots of the window
before and after the send are kept in the shots folder.

usage: send_to_printer_run.py PROGRAM --shots DIR   (exit 77: skipped, tools missing)"""

import argparse
import os
import socket
import sys
import threading
import time

import grfdots
from desktop_run import end_of
from xsession import XSession, run_main, wait_for

STATUS_REPLY = (b"\r\n\x02030,1,0,1245,000,0,0,0,000,0,0,0\x03\r\nnoise"
                b"\x02000,0,1,0,0,2,6,0,00000000,1,004\x03\r\n\x021234,0\x03\r\n"
                b"\x02DW-200,V2.0,8,512KB\x03\r\n")
WARNING = "Sent, but the printer reports: paper out, head open."
EXPECTED_STATUS = "DW-200, firmware V2.0, 8 dots per mm\nGraphics stored: 4"
# lbl_Status's place in the window, in twips, beside the warning's icon.
STATUS_LEFT, STATUS_TOP = 720, 1620


class FakePrinter:
    """Takes each connection to its end; answers a status request in small pieces."""

    def __init__(self):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.listener.settimeout(0.2)
        self.address = "127.0.0.1:%d" % self.listener.getsockname()[1]
        self.jobs = []
        self.stopped = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopped:
            try:
                connection, _ = self.listener.accept()
            except socket.timeout:
                continue
            with connection:
                self.take(connection)

    def take(self, connection):
        connection.settimeout(10)
        received = b""
        while True:
            try:
                piece = connection.recv(4096)
            except OSError:
                return
            if not piece:
                break
            received += piece
            if received.startswith(b"~HS") and b"~HI" in received:
                for at in range(0, len(STATUS_REPLY), 5):
                    connection.sendall(STATUS_REPLY[at:at + 5])
                    time.sleep(0.002)
                return
        self.jobs.append(received)

    def stop(self):
        self.stopped = True
        self.thread.join(5)
        self.listener.close()


CLIPBOARD_READER = ("import tkinter\n"
                    "root = tkinter.Tk()\n"
                    "root.withdraw()\n"
                    "print(root.clipboard_get(), end='')\n")


def status_shown(session, dialog, scale):
    """Copies lbl_Status as a user would: a click on it, select all, copy."""
    session.activate(dialog)
    session.click(dialog, scale * (STATUS_LEFT // 15 + 4), scale * (STATUS_TOP // 15 + 4))
    session.key("ctrl+a", "ctrl+c")
    status, text = session.run(sys.executable, "-c", CLIPBOARD_READER)
    return text if status == 0 else ""


def send_once(session, program, logo, expected, printer, shots, scale):
    suffix = "" if scale == 1 else f"-{scale}x"
    env = {"CUPS_SERVER": os.path.join(session.workdir, "no-server.sock")}
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    app = session.start_program([program, logo], env=env)
    window = session.wait_window("Dotwright 2 - [logo.grf]")
    session.activate(window)
    session.key("ctrl+p")
    dialog = session.wait_window("Send to Printer")
    session.screenshot(os.path.join(shots, f"send-to-printer{suffix}.png"), dialog)
    session.type_text(printer.address)
    session.key("Return")
    wait_for("the printer to get the graphic", lambda: len(printer.jobs) > 0, 15)
    if printer.jobs != [expected]:
        raise AssertionError(f"the printer got {printer.jobs!r:.200}, not the saved bytes")
    said = f"{WARNING}\nSent to the printer at {printer.address}.\n{EXPECTED_STATUS}"
    wait_for("the window to show the printer's status",
             lambda: status_shown(session, dialog, scale) == said, 20)
    session.screenshot(os.path.join(shots, f"send-to-printer-sent{suffix}.png"), dialog)
    print(f"ok ({scale}x): {len(expected)} bytes sent; the window says {said!r}")
    session.key("Escape")
    session.wait_gone("Send to Printer")
    session.close(window)
    end_of(app)
    printer.jobs.clear()


def run(program, workdir, shots):
    fixture = grfdots.logo()
    expected = grfdots.grf_text(fixture).encode("latin-1")
    logo = os.path.join(workdir, "logo.grf")
    with open(logo, "wb") as grf:
        grf.write(expected)
    os.makedirs(shots, exist_ok=True)
    printer = FakePrinter()
    try:
        with XSession(workdir) as session:
            for scale in (1, 2):
                send_once(session, program, logo, expected, printer, shots, scale)
    finally:
        printer.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    return run_main("dotwright-send-", lambda workdir: run(
        os.path.abspath(args.program), workdir, os.path.abspath(args.shots)), lambda _: None)


if __name__ == "__main__":
    sys.exit(main())
