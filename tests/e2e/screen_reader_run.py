#!/usr/bin/env python3
"""The program's own windows as a screen reader gets them, on a private X display with a private
accessibility bus: every control of the main window, the resize, details, editors, About, Send,
converter, tolerance, threshold and picker windows has a name, and every control but a label a
description, read over AT-SPI from the running program.

usage: screen_reader_run.py PROGRAM   (exit 77: skipped, tools missing)"""

import json
import os
import queue
import shutil
import signal
import subprocess
import sys
import threading
import time

import grfdots
from desktop_run import BUTTON_LEFT, BUTTON_SIZE, end_of, pixels, shots_main
from small_screens_run import grey_ramp, write_bmp
from xsession import Skip, XSession, wait_for

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SYSTEM_PYTHON = "/usr/bin/python3"  # the one Debian's AT-SPI bindings are for
WALKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_controls.py")
TOLERANCE_TOP = 1200
EDIT_NAME = (720, 1440, 255)
WAIT = 20  # seconds, far beyond what a busy machine needs for a key or a menu  # bt_EditName in the details window: left, top, side


def check_tools():
    if shutil.which("dbus-daemon") is None or not os.path.exists(BUS_LAUNCHER):
        raise Skip("no D-Bus or AT-SPI bus (tools/test.sh installs dbus-daemon and at-spi2-core)")
    found = subprocess.run([SYSTEM_PYTHON, "-c", "import gi; gi.require_version('Atspi', '2.0')"],
                           capture_output=True, timeout=30)
    if found.returncode != 0:
        raise Skip("no AT-SPI bindings for Python (tools/test.sh installs gir1.2-atspi-2.0)")


class AccessibilityBus:
    """A private session bus and the accessibility bus on it, each in a process group of its
    own, ended with everything they started."""

    def __init__(self, session, workdir):
        self.session = session
        self.workdir = workdir
        self.groups = []

    def __enter__(self):
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"], stdout=subprocess.PIPE, text=True)
        self.address = bus.stdout.readline().strip()
        if not self.address:
            raise Skip("the session bus did not start")
        self._start([BUS_LAUNCHER, "--launch-immediately"],
                    env={**self.session.environment(), **self.environment()})
        return self

    def _start(self, command, **options):
        log = open(os.path.join(self.workdir, os.path.basename(command[0]) + ".log"), "wb")
        options.setdefault("stdout", log)
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stderr=log,
                                   start_new_session=True, **options)
        log.close()
        self.groups.append(process)
        return process

    def environment(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "NO_AT_BRIDGE": "0"}

    def __exit__(self, *exc):
        for process in reversed(self.groups):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        return False


def spoken_controls(session, bus, title):
    """The controls of the window as AT-SPI gives them, once it lists the window."""
    def listed():
        done = subprocess.run([SYSTEM_PYTHON, WALKER, title], capture_output=True, text=True,
                              env={**session.environment(), **bus.environment()}, timeout=30)
        if done.returncode != 0 or not done.stdout.strip():
            return None
        return [json.loads(line) for line in done.stdout.splitlines()]
    return wait_for(f"the screen reader's view of \"{title}\"", listed, 20)


def check_window(session, bus, title, found):
    controls = spoken_controls(session, bus, title)
    wanting = [f"{c['role']} \"{c['name']}\": no name" for c in controls if not c["name"]]
    wanting += [f"{c['role']} \"{c['name']}\": no description" for c in controls
                if c["role"] != "label" and not c["description"]]
    if wanting:
        raise AssertionError(f"in \"{title}\" a screen reader gets: {'; '.join(wanting)}")
    found[title] = len(controls)
    print(f"ok: the {len(controls)} controls of \"{title}\" have names, and descriptions but "
          f"for labels")


def open_and_check(session, bus, window, keys, title, found, close="Escape"):
    session.activate(window)
    session.key(*keys)
    dialog = session.wait_window(title, whole=False)
    check_window(session, bus, title, found)
    session.activate(dialog)
    session.key(close)
    session.wait_gone(title, whole=False)


def check_step_names(session, bus, window):
    """After two turns and an undo made with the keys, the context menu names the steps that
    Undo and Redo would take: its items as a screen reader hears them, walked with Down."""
    session.activate(window)
    session.key("ctrl+l", "ctrl+r", "ctrl+z")
    listener = subprocess.Popen([SYSTEM_PYTHON, WALKER, "--focus"], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, text=True,
                                env={**session.environment(), **bus.environment()})
    heard = queue.Queue()
    threading.Thread(target=lambda: [heard.put(json.loads(line)) for line in listener.stdout],
                     daemon=True).start()

    def next_heard(what):
        try:
            return heard.get(timeout=WAIT)
        except queue.Empty:
            raise AssertionError(f"the screen reader heard no {what} in {WAIT} s") from None
    try:
        next_heard("start")
        session.run("xdotool", "mousemove", "--window", str(window), "20", "200", "click", "3")
        items = []
        while "Quit" not in items and len(items) < 20:
            session.key("Down")
            item = next_heard("item of the menu")
            if item["role"] == "menu item":
                items.append(item["name"])
        session.key("Escape")
    finally:
        listener.stdin.close()
        listener.wait(WAIT)
    wanted = ["Undo Rotate Left", "Redo Rotate Right"]
    named = [name for name in items if name.startswith(("Undo", "Redo"))]
    if named != wanted:
        raise AssertionError(f"the context menu lists {items}, wanting {wanted} among them")
    session.key("ctrl+z")
    print("ok: the context menu names the steps that Undo and Redo would take")


def run(program, workdir, shots):
    check_tools()
    grf = os.path.join(workdir, "logo.grf")
    with open(grf, "w", newline="", encoding="latin-1") as out:
        out.write(grfdots.grf_text(grfdots.logo()))
    picture = os.path.join(workdir, "ramp.bmp")
    write_bmp(picture, 120, 40, grey_ramp)
    job = os.path.join(workdir, "two.zpl")
    with open(job, "w", newline="", encoding="latin-1") as out:
        out.write("~DGONE.GRF,2,1,80C0\n~DGTWO.GRF,2,1,C080\n")
    found = {}
    with XSession(workdir) as session, AccessibilityBus(session, workdir) as bus:
        app = session.start_program([program, grf], env=bus.environment())
        window = session.wait_window("Dotwright 2 - [logo.grf]")
        check_window(session, bus, "Dotwright 2 - [logo.grf]", found)
        check_step_names(session, bus, window)
        for keys, title in ((["ctrl+e"], "Resize"), (["F1"], "About"),
                            (["ctrl+p"], "Send to Printer")):
            open_and_check(session, bus, window, keys, title, found)
        session.activate(window)
        session.key("ctrl+i")
        details = session.wait_window("Dotwright 2 - Details", whole=False)
        check_window(session, bus, "Dotwright 2 - Details", found)
        left, top, side = EDIT_NAME
        session.click(details, pixels(left) + pixels(side) // 2, pixels(top) + pixels(side) // 2)
        session.wait_window("Edit Internal Name")
        check_window(session, bus, "Edit Internal Name", found)
        session.key("Escape")
        session.wait_gone("Edit Internal Name")
        session.activate(details)
        session.key("Escape")
        session.wait_gone("Dotwright 2 - Details", whole=False)
        session.close(window)
        end_of(app)

        app = session.start_program([program, picture], env=bus.environment())
        converter = session.wait_window("GRF Converter - [ramp.bmp]")
        check_window(session, bus, "GRF Converter - [ramp.bmp]", found)
        open_and_check(session, bus, converter, ["ctrl+t"], "Threshold", found)
        session.activate(converter)
        half = pixels(BUTTON_SIZE) // 2
        session.click(converter, pixels(BUTTON_LEFT) + half, pixels(TOLERANCE_TOP) + half)
        session.wait_window("Color Tolerance")
        check_window(session, bus, "Color Tolerance", found)
        session.key("alt+c")
        session.wait_gone("Color Tolerance")
        session.close(converter)
        session.wait_gone("GRF Converter - [ramp.bmp]")
        session.close(session.wait_window("Dotwright 2 - [Untitled]"))
        end_of(app)

        app = session.start_program([program, job], env=bus.environment())
        picker = session.wait_window("Graphics in two.zpl")
        check_window(session, bus, "Graphics in two.zpl", found)
        session.activate(picker)
        session.key("Escape")
        session.close(session.wait_window("Dotwright 2 - [Untitled]"))
        end_of(app)
    if sum(found.values()) < 40:
        raise AssertionError(f"the screen reader saw too few controls to judge: {found}")


if __name__ == "__main__":
    sys.exit(shots_main(__doc__, run, "screen_reader_run"))
