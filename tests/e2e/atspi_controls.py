"""Lists what a screen reader gets of the controls of one window of the program over AT-SPI, a
JSON object a line: role, name, description. Run by a Python that has the AT-SPI bindings.

usage: atspi_controls.py TITLE   (exit 3: no such window yet)
       atspi_controls.py --focus  prints each control that takes the focus (a menu's item too:
                                  popups are not among the windows), until its input ends"""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

CONTROLS = {"push button", "toggle button", "check box", "radio button", "text", "entry",
            "password text", "label", "list", "list box", "combo box", "slider", "spin button",
            "image"}
COMPOUND = {"list", "list box", "combo box", "spin button"}


def windows():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is None or app.get_name() != "dotwright":
            continue
        for window_index in range(app.get_child_count()):
            window = app.get_child_at_index(window_index)
            if window is not None:
                yield window


def controls(node, found):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is None:
            continue
        role = child.get_role_name()
        if role in CONTROLS:
            found.append({"role": role, "name": child.get_name() or "",
                          "description": child.get_description() or ""})
        if role not in COMPOUND:
            controls(child, found)
    return found


def print_focused():
    def focused(event):
        if event.detail1 == 1:
            print(json.dumps({"role": event.source.get_role_name(),
                              "name": event.source.get_name() or ""}), flush=True)
    listener = Atspi.EventListener.new(focused)
    listener.register("object:state-changed:focused")
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, lambda *_: Atspi.event_quit())
    print(json.dumps({"role": "listening", "name": ""}), flush=True)
    Atspi.event_main()
    return 0


def main():
    title = sys.argv[1]
    if title == "--focus":
        return print_focused()
    for window in windows():
        if (window.get_name() or "").startswith(title):
            for control in controls(window, []):
                print(json.dumps(control))
            return 0
    return 3


if __name__ == "__main__":
    sys.exit(main())
