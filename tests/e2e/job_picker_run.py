#!/usr/bin/env python3
"""A label job with two graphics, as a user meets it under a private X display: opened through
the Open button and the file dialog, it brings up the picker. Escape there ends the Open
command; Down and Enter open the second graphic and a double-click on the first line the first,
each as a new, unsaved document whose dots the screen shows. Leaving with No to the exit
question writes nothing, the job least of all. With --shots it keeps a screenshot of the picker.

usage: job_picker_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import os
import sys

import grfdots
from desktop_run import UNTITLED, check_picture, click_button, end_of, shots_main
from xsession import XSession

PICKER = "Graphics in labels.zpl"
FIRST_LINE = (40, 16)  # in the picker: the list starts 8 pixels in, a line is some 14 high


def job_text(first, second):
    first_hex, second_hex = grfdots.to_hex(first), grfdots.to_hex(second)
    second_total = len(second_hex) // 2
    return (f"~DGR:LOGO.GRF,{len(first_hex) // 2},{len(first[0]) // 8},\r\n{first_hex}\r\n"
            f"^XA^FO0,0^XGR:LOGO.GRF,1,1^FS\r\n"
            f"^FO60,0^GFA,{second_total},{second_total},{len(second[0]) // 8},{second_hex}^FS\r\n^XZ\r\n")


def open_job(session, window, path, answer=None):
    """Opens the job through the Open button and the file dialog, answering the save question
    first when there is one, and returns the picker that comes up."""
    click_button(session, window, "bt_OpenGRF")
    if answer:
        answer_question(session, answer)
    dialog = session.wait_window("Open File")
    session.activate(dialog)
    session.type_text(path)
    session.key("Return")
    session.wait_gone("Open File")
    picker = session.wait_window(PICKER)
    session.activate(picker)
    return picker


def answer_question(session, key):
    question = session.wait_window("Dotwright 2")
    session.activate(question)
    session.key(key)
    session.wait_gone("Dotwright 2")


def run(program, workdir, shots):
    first, second = grfdots.logo(), grfdots.logo("2WD", width=48)
    folder = os.path.join(workdir, "labels")
    os.mkdir(folder)
    path = os.path.join(folder, "labels.zpl")
    job = job_text(first, second)
    with open(path, "w", newline="", encoding="latin-1") as out:
        out.write(job)
    shot = os.path.join(workdir, "screen.ppm")

    with XSession(workdir) as session:
        app = session.start_program([program])
        window = session.wait_window(UNTITLED)

        picker = open_job(session, window, path)
        if shots:
            session.screenshot(os.path.join(shots, "graphic-picker.png"), picker)
        session.key("Escape")
        session.wait_gone(PICKER)
        window = session.wait_window(UNTITLED)
        print(f"ok: \"{PICKER}\" came up, and Escape left the window untitled")

        open_job(session, window, path)
        session.key("Down", "Return")
        session.wait_gone(PICKER)
        window = session.wait_window("Dotwright 2 - [labels.grf]*")
        check_picture(session, window, second, shot, "the second graphic, picked with Down and Enter")

        picker = open_job(session, window, path, answer="alt+n")
        session.run("xdotool", "mousemove", "--window", str(picker), *map(str, FIRST_LINE),
                    "click", "--repeat", "2", "--delay", "80", "1")
        session.wait_gone(PICKER)
        window = session.wait_window("Dotwright 2 - [LOGO.grf]*")
        check_picture(session, window, first, shot, "the first graphic, picked with a double-click")

        session.close(window)
        answer_question(session, "alt+n")
        end_of(app)

    with open(path, encoding="latin-1", newline="") as kept:
        if kept.read() != job:
            raise AssertionError("the job file changed")
    if os.listdir(folder) != ["labels.zpl"]:
        raise AssertionError(f"files were written beside the job: {os.listdir(folder)}")
    print("ok: No to the exit question left the job as it was and wrote nothing beside it")


if __name__ == "__main__":
    sys.exit(shots_main(__doc__, run, "job_picker_run"))
