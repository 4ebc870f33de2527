#!/usr/bin/env python3
"""The installed program opened as a desktop opens a file: its desktop entry's Exec line with
%f replaced by a GRF file's path, under a private X display. The window must come up titled
with the file's name and show its dots; closing it without changes ends the program. A file
that is not there gets the Open command's message over the empty window.

usage: file_argument.py PREFIX   (exit 77: skipped, tools missing)"""

import os
import shlex
import sys

import grfdots
from desktop_run import check_picture, end_of
from xsession import XSession, run_main


def entry_command(prefix, path):
    """The entry's Exec line as a desktop runs it for one file."""
    entry = os.path.join(prefix, "share", "applications", "dotwright.desktop")
    with open(entry, encoding="utf-8") as desktop:
        line = next((text for text in desktop if text.startswith("Exec=")), "Exec=")
    words = shlex.split(line[len("Exec="):].strip())
    if "%f" not in words[1:]:
        raise AssertionError(f"the entry's Exec line passes no file: {line.strip()}")
    words[0] = os.path.join(prefix, "bin", words[0])
    return [path if word == "%f" else word for word in words]


def run(prefix, workdir):
    fixture = grfdots.logo()
    folder = os.path.join(workdir, "labels")
    os.makedirs(folder)
    path = os.path.join(folder, "badge.grf")
    with open(path, "w", newline="", encoding="latin-1") as grf:
        grf.write(grfdots.grf_text(fixture))
    with XSession(workdir) as session:
        app = session.start_program(entry_command(prefix, path))
        window = session.wait_window("Dotwright 2 - [badge.grf]")
        print("ok: the installed program started with the file shows \"Dotwright 2 - [badge.grf]\"")
        check_picture(session, window, fixture, os.path.join(workdir, "screen.ppm"),
                      "the file named on the command line")
        session.close(window)
        end_of(app)
        print("ok: closing the unchanged file ended the program without a question")

        app = session.start_program(entry_command(prefix, os.path.join(folder, "gone.grf")))
        message = session.wait_window("Open File")
        session.wait_window("Dotwright 2 - [Untitled]")
        print("ok: a missing file gets \"Open File\" over the empty window")
        session.activate(message)
        session.key("Return")
        session.wait_gone("Open File")
        session.close(session.wait_window("Dotwright 2 - [Untitled]"))
        end_of(app)


def main():
    prefix = os.path.abspath(sys.argv[1])
    return run_main("dotwright-argument-", lambda workdir: run(prefix, workdir), lambda _: None)


if __name__ == "__main__":
    sys.exit(main())
