#!/usr/bin/env python3
"""A label job with three graphics, as a user meets it under a private X display: opened through
the Open button and the file dialog, it brings up the picker, one line per graphic on the
screen and the graphic over 600 x 600 dots in grey, which neither Enter nor a double-click
takes. Escape ends the Open command; the next picker comes back on the line left, where Up and
Enter open the second graphic; a double-click on the first line opens the first; a filter typed
at once, the focus starting in the field, leaves one line on the screen, which Enter opens, and
the next picker keeps it; each opens as a new, unsaved document whose dots the screen shows. Leaving
with No to the exit question writes nothing, the job least of all. With --shots it keeps a
screenshot of the picker.

usage: job_picker_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import os
import sys
import time

import grfdots
from desktop_run import UNTITLED, check_picture, click_button, end_of, shots_main
from xsession import Timeout, XSession, read_ppm, wait_for

PICKER = "Graphics in labels.zpl"
LIST_AREA = (10, 39, 440, 200)  # in the picker: left, top, width, height inside the list's frame


def job_text(first, second):
    first_hex, second_hex = grfdots.to_hex(first), grfdots.to_hex(second)
    second_total = len(second_hex) // 2
    return (f"~DGR:LOGO.GRF,{len(first_hex) // 2},{len(first[0]) // 8},\r\n{first_hex}\r\n"
            f"^XA^FO0,0^XGR:LOGO.GRF,1,1^FS\r\n"
            f"^FO60,0^GFA,{second_total},{second_total},{len(second[0]) // 8},{second_hex}^FS\r\n^XZ\r\n"
            f"~DGR:POSTER.GRF,76000,100,{'0' * 152000}\r\n")


def text_lines(session, picker, shot):
    """The lines of text that the list shows on the screen, top to bottom, each as (middle,
    darkness): the picker's y of its middle, and the darkness of its darkest pixel (0 to 255).
    A line is a run of pixel rows that are not all the list's background colour."""
    session.screenshot(shot)
    width, _, rgb = read_ppm(shot)
    origin_x, origin_y = session.client_origin(picker)
    left, top, area_width, area_height = LIST_AREA
    def row_at(y):
        return [rgb[((origin_y + y) * width + x) * 3:((origin_y + y) * width + x) * 3 + 3]
                for x in range(origin_x + left, origin_x + left + area_width)]
    # The list's lowest pixel row is below its lines: the colour of its background.
    background = row_at(top + area_height - 1)[0]
    lines, start, darkest = [], None, 0
    for y in range(top, top + area_height + 1):
        row = row_at(y) if y < top + area_height else []
        marks = [255 - min(pixel) for pixel in row if pixel != background]
        if marks:
            start = y if start is None else start
            darkest = max(darkest, max(marks))
        elif start is not None:
            lines.append(((start + y) // 2, darkest))
            start, darkest = None, 0
    return lines


def check_lines(session, picker, shot, count, what):
    lines = []

    def shown():
        nonlocal lines
        lines = text_lines(session, picker, shot)
        return len(lines) == count
    try:
        wait_for(what, shown, 10)
    except Timeout:
        raise AssertionError(f"{what}: {len(lines)} lines of text on the screen, not {count}") \
            from None
    print(f"ok: {what}: {count} lines of text on the screen")
    return lines


def double_click(session, window, x, y):
    session.run("xdotool", "mousemove", "--window", str(window), str(x), str(y),
                "click", "--repeat", "2", "--delay", "80", "1")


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
        lines = check_lines(session, picker, shot, 3, "the picker lists the three graphics")
        if not lines[2][1] < lines[1][1] - 40:
            raise AssertionError(f"the graphic too large is not greyed: {lines}")
        session.key("End", "Return")
        double_click(session, picker, 40, lines[2][0])
        time.sleep(1)
        if session.visible_window(PICKER) != picker:
            raise AssertionError("Enter or a double-click took the graphic too large")
        print("ok: the graphic too large is greyed, and Enter and a double-click left it")
        session.key("Escape")
        session.wait_gone(PICKER)
        window = session.wait_window(UNTITLED)
        print(f"ok: \"{PICKER}\" came up, and Escape left the window untitled")

        # The picker comes back on the line the last one was left on, the third.
        open_job(session, window, path)
        session.key("Up", "Return")
        session.wait_gone(PICKER)
        window = session.wait_window("Dotwright 2 - [labels.grf]*")
        check_picture(session, window, second, shot,
                      "the second graphic, one line up from where the last picker was left")

        picker = open_job(session, window, path, answer="alt+n")
        double_click(session, picker, 40, lines[0][0])
        session.wait_gone(PICKER)
        window = session.wait_window("Dotwright 2 - [LOGO.grf]*")
        check_picture(session, window, first, shot, "the first graphic, picked with a double-click")

        # Typing goes to the filter, where the focus starts.
        picker = open_job(session, window, path, answer="alt+n")
        session.type_text("FIELD")
        check_lines(session, picker, shot, 1, "the filter \"FIELD\" typed at once leaves one line")
        session.key("Return")
        session.wait_gone(PICKER)
        window = session.wait_window("Dotwright 2 - [labels.grf]*")
        check_picture(session, window, second, shot, "the graphic the filter kept, opened with Enter")

        picker = open_job(session, window, path, answer="alt+n")
        check_lines(session, picker, shot, 1, "the next picker keeps the filter \"FIELD\"")
        session.key("Down", "Home", "Return")
        session.wait_gone(PICKER)
        window = session.wait_window("Dotwright 2 - [labels.grf]*")
        check_picture(session, window, second, shot, "the kept filter's graphic, opened with Enter")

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
