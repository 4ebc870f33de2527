#!/usr/bin/env python3
"""Sending the shown graphic to a printer from the real window, under a private X display with
nothing answering for the user but xdotool, to two fake printers of the test's own on 127.0.0.1
whose addresses begin alike (127.0.0.1:P and 127.0.0.1:P7):

- Ctrl+P opens "Send to Printer"; the longer address typed and Enter send there, and the
  printer gets the bytes of the file as a save writes them.
- Opened again, the field holds that address, and the first Enter sends there again.
- The shorter address typed over it is sent to as it stands, though the recent one begins with
  it; that printer answers the status only when let: until then the window says that the graphic
  was sent, and then that the printer reports paper out and head open, first, beside the
  warning's icon. The status is copied from lbl_Status to the desktop's clipboard and read there
  by another program.
- Sent there again, Escape while the status is awaited closes the window at once.
- With a print server that answers one byte a second, Ctrl+P then Escape, and Ctrl+P then
  Close, close the window at once; a queue's name sent to gets the server's silence in a message.

The run is made at the screen's own size and again at twice it; screenshots are kept in the
shots folder.

usage: send_to_printer_run.py PROGRAM --shots DIR   (exit 77: skipped, tools missing)"""

import argparse
import os
import random
import socket
import sys
import threading
import time

import grfdots
from desktop_run import end_of
from xsession import XSession, read_ppm, run_main, wait_for

STATUS_REPLY = (b"\r\n\x02030,1,0,1245,000,0,0,0,000,0,0,0\x03\r\nnoise"
                b"\x02000,0,1,0,0,2,6,0,00000000,1,004\x03\r\n\x021234,0\x03\r\n"
                b"\x02DW-200,V2.0,8,512KB,00000001\x03\r\n")
WARNING = "Sent, but the printer reports: paper out, head open."
EXPECTED_STATUS = "DW-200, firmware V2.0, 8 dots per mm, options 00000001\nGraphics stored: 4"
SILENT = "The print server did not answer within 2 seconds."
# Places in the window, in twips: lbl_Status (beside the warning's icon, or without it), the
# icon, and btn_Close.
STATUS_TOP, STATUS_BESIDE_ICON, STATUS_ALONE = 1620, 720, 120
ICON_LEFT, ICON_SIZE = 120, 480
CLOSE_LEFT, CLOSE_TOP = 4305, 3030
# A window closed on Escape or Close is gone within this, however busy the machine.
CLOSE_SECONDS = 5


class LoopbackServer:
    """Listens on 127.0.0.1, on a thread of its own, and hands each connection to take()."""

    def __init__(self, port=0):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", port))
        self.listener.listen(16)
        self.listener.settimeout(0.2)
        self.address = "127.0.0.1:%d" % self.listener.getsockname()[1]
        self.stopped = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopped:
            try:
                connection, _ = self.listener.accept()
            except socket.timeout:
                continue
            self.take(connection)

    def stop(self):
        self.stopped = True
        self.thread.join(5)
        self.listener.close()


class FakePrinter(LoopbackServer):
    """Takes each connection to its end; answers a status request in small pieces, when it has
    a reply and once it is let (at once unless held), and keeps the connection open until the
    asker closes it, as printers do."""

    def __init__(self, port=0, status_reply=None):
        self.status_reply = status_reply
        self.jobs = []
        self.status_requests = 0
        self.let = threading.Event()
        self.let.set()
        super().__init__(port)

    def take(self, connection):
        with connection:
            self.receive(connection)

    def receive(self, connection):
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
                self.status_requests += 1
                self.answer(connection)
                return
        self.jobs.append(received)

    def answer(self, connection):
        if self.status_reply is None:
            return
        self.let.wait(30)
        try:
            for at in range(0, len(self.status_reply), 5):
                connection.sendall(self.status_reply[at:at + 5])
                time.sleep(0.002)
            while connection.recv(64):
                pass
        except OSError:
            pass


def printers_whose_addresses_begin_alike():
    """A printer at 127.0.0.1:P that reports problems, and a healthy one at 127.0.0.1:P7."""
    for _ in range(200):
        port = random.randrange(1100, 6553)
        try:
            typed = FakePrinter(port, STATUS_REPLY)
        except OSError:
            continue
        try:
            return typed, FakePrinter(port * 10 + 7)
        except OSError:
            typed.stop()
    raise AssertionError("no two free ports whose numbers begin alike")


class SlowPrintServer(LoopbackServer):
    """Takes every connection and answers it one byte a second, without end."""

    def __init__(self):
        self.connections = 0
        super().__init__()

    def take(self, connection):
        self.connections += 1
        threading.Thread(target=self.answer, args=(connection,), daemon=True).start()

    def answer(self, connection):
        answer = b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n" + b"X" * 10000
        with connection:
            for at in range(len(answer)):
                if self.stopped:
                    return
                try:
                    connection.sendall(answer[at:at + 1])
                except OSError:
                    return
                time.sleep(1)


CLIPBOARD_READER = ("import tkinter\n"
                    "root = tkinter.Tk()\n"
                    "root.withdraw()\n"
                    "print(root.clipboard_get(), end='')\n")


def at(scale, twips):
    return scale * (twips // 15) + 4


def status_shown(session, dialog, scale, left):
    """Copies lbl_Status as a user would: a click on it, select all, copy."""
    session.activate(dialog)
    session.click(dialog, at(scale, left), at(scale, STATUS_TOP))
    session.key("ctrl+a", "ctrl+c")
    status, text = session.run(sys.executable, "-c", CLIPBOARD_READER)
    return text if status == 0 else ""


def wait_status(session, dialog, scale, left, said):
    wait_for(f"the window to show {said!r}",
             lambda: status_shown(session, dialog, scale, left) == said, 20)


def icon_drawn(session, dialog, scale, workdir):
    """Whether the warning's icon is drawn: colour where the window's face is grey."""
    shot = os.path.join(workdir, "icon.ppm")
    session.screenshot(shot, dialog, frame=False)
    width, _, rgb = read_ppm(shot)
    left, top = scale * ICON_LEFT // 15, scale * STATUS_TOP // 15
    size = scale * ICON_SIZE // 15
    for y in range(top, top + size):
        for x in range(left, left + size):
            r, g, b = rgb[3 * (y * width + x):3 * (y * width + x) + 3]
            if max(r, g, b) - min(r, g, b) > 60:
                return True
    return False


def timed_close(session, close):
    started = time.monotonic()
    close()
    session.wait_gone("Send to Printer", CLOSE_SECONDS)
    return time.monotonic() - started


def open_send_window(session, program, logo, scale, cups_server, settings):
    """Starts the program with its own settings folder and opens the send window with Ctrl+P:
    the program, its main window and the send window."""
    env = {"CUPS_SERVER": cups_server, "XDG_CONFIG_HOME": settings}
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    app = session.start_program([program, logo], env=env)
    window = session.wait_window("Dotwright 2 - [logo.grf]")
    session.activate(window)
    session.key("ctrl+p")
    return app, window, session.wait_window("Send to Printer")


def send_to_both(session, program, logo, expected, printers, shots, scale, workdir):
    typed, longer = printers
    suffix = "" if scale == 1 else f"-{scale}x"
    app, window, dialog = open_send_window(session, program, logo, scale,
                                           os.path.join(workdir, "no-server.sock"),
                                           os.path.join(workdir, f"config{suffix}"))
    session.screenshot(os.path.join(shots, f"send-to-printer{suffix}.png"), dialog)
    session.type_text(longer.address)
    session.key("Return")
    wait_for("the longer address to get the graphic", lambda: len(longer.jobs) == 1, 15)
    wait_status(session, dialog, scale, STATUS_ALONE,
                f"Sent to the printer at {longer.address}.\nNo status from the printer.")
    session.key("Escape")
    session.wait_gone("Send to Printer")

    session.activate(window)
    session.key("ctrl+p")
    dialog = session.wait_window("Send to Printer")
    session.screenshot(os.path.join(shots, f"send-to-printer-again{suffix}.png"), dialog)
    session.key("Return")
    wait_for("the first Enter to send to the last printer", lambda: len(longer.jobs) == 2, 15)
    print(f"ok ({scale}x): opened again, the first Enter sent to {longer.address}")

    session.activate(dialog)
    session.key("ctrl+a")
    session.type_text(typed.address)
    typed.let.clear()
    session.key("Return")
    wait_for("the typed address to get the graphic", lambda: len(typed.jobs) == 1, 15)
    wait_for("the status request", lambda: typed.status_requests == 1, 15)
    # The window asks for the status for 2 s: the one look before the printer is let answer is
    # the copy of the status.
    sent = f"Sent to the printer at {typed.address}."
    said_first = status_shown(session, dialog, scale, STATUS_ALONE)
    typed.let.set()
    if said_first != sent:
        raise AssertionError(f"while the status was awaited the window said {said_first!r}")
    print(f"ok ({scale}x): while the status was awaited the window said {sent!r}")
    said = f"{WARNING}\n{sent}\n{EXPECTED_STATUS}"
    wait_status(session, dialog, scale, STATUS_BESIDE_ICON, said)
    if len(longer.jobs) != 2:
        raise AssertionError(f"{longer.address} got a send meant for {typed.address}")
    if longer.jobs + typed.jobs != [expected] * 3:
        raise AssertionError(f"the printers got {longer.jobs + typed.jobs!r:.200}, not the file")
    if not icon_drawn(session, dialog, scale, workdir):
        raise AssertionError("the warning's icon is not drawn beside the status")
    # A click of its own ends the selection that the copy made, for the screenshot.
    session.click(dialog, at(scale, STATUS_BESIDE_ICON), at(scale, STATUS_TOP + 1100))
    session.screenshot(os.path.join(shots, f"send-to-printer-sent{suffix}.png"), dialog)
    print(f"ok ({scale}x): {typed.address} typed was sent to as it stands; the window says "
          f"{said!r}")
    session.key("Escape")
    session.wait_gone("Send to Printer")

    session.activate(window)
    session.key("ctrl+p")
    dialog = session.wait_window("Send to Printer")
    typed.let.clear()
    session.key("Return")
    wait_for("the status request", lambda: typed.status_requests == 2, 15)
    session.screenshot(os.path.join(shots, f"send-to-printer-awaiting{suffix}.png"), dialog)
    took = timed_close(session, lambda: session.key("Escape"))
    typed.let.set()
    if len(typed.jobs) != 2:
        raise AssertionError(f"{typed.address} did not get the graphic again")
    print(f"ok ({scale}x): Escape while the status was awaited closed the window in {took:.2f} s")
    session.close(window)
    end_of(app)
    longer.jobs.clear()
    typed.jobs.clear()
    typed.status_requests = 0


def slow_server(session, program, logo, server, shots, scale, workdir):
    suffix = "" if scale == 1 else f"-{scale}x"
    app, window, dialog = open_send_window(session, program, logo, scale, server.address,
                                           os.path.join(workdir, f"slow-config{suffix}"))
    wait_for("the window to ask the print server", lambda: server.connections > 0, 10)
    took = timed_close(session, lambda: session.key("Escape"))
    print(f"ok ({scale}x): Escape closed the window in {took:.2f} s with the server silent")

    session.activate(window)
    session.key("ctrl+p")
    dialog = session.wait_window("Send to Printer")
    session.type_text("labels")
    session.key("Return")
    message = wait_for("the message over the window", lambda: next(
        (shown for shown in session.visible_windows("Send to Printer") if shown != dialog), None),
        20)
    session.screenshot(os.path.join(shots, f"send-to-printer-silent-server{suffix}.png"),
                       message)
    session.activate(message)
    session.key("Return")
    wait_status(session, dialog, scale, STATUS_ALONE, f"Not sent. {SILENT}")
    session.screenshot(os.path.join(shots, f"send-to-printer-not-sent{suffix}.png"), dialog)
    took = timed_close(session, lambda: session.click(dialog, at(scale, CLOSE_LEFT),
                                                       at(scale, CLOSE_TOP)))
    print(f"ok ({scale}x): the server's silence told; Close closed the window in {took:.2f} s")
    session.close(window)
    end_of(app)


def run(program, workdir, shots):
    fixture = grfdots.logo()
    expected = grfdots.grf_text(fixture).encode("latin-1")
    logo = os.path.join(workdir, "logo.grf")
    with open(logo, "wb") as grf:
        grf.write(expected)
    os.makedirs(shots, exist_ok=True)
    printers = printers_whose_addresses_begin_alike()
    server = SlowPrintServer()
    try:
        with XSession(workdir) as session:
            for scale in (1, 2):
                send_to_both(session, program, logo, expected, printers, shots, scale, workdir)
                slow_server(session, program, logo, server, shots, scale, workdir)
    finally:
        for printer in printers:
            printer.stop()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    return run_main("dotwright-send-", lambda workdir: run(
        os.path.abspath(args.program), workdir, os.path.abspath(args.shots)), lambda _: None)


if __name__ == "__main__":
    sys.exit(main())
