#!/usr/bin/env python3
"""Put Back into Job as a user meets it under a private X display: a label job with a stored
graphic and a field is opened through the Open button and the file dialog, the field is picked,
turned with Ctrl+L, and put back with Ctrl+Shift+J, after the context menu has listed the
command with its key. The job must hold the turned dots in the field, every other byte as it
was, while the window keeps its title and mark. Then the job is changed from outside: No to the
question about it leaves the job as the other program left it, and Yes replaces it; a line
added before the graphic brings, after Yes, the message that it is no longer where it was, and
a read-only job the message that it is protected, and neither writes. Opened again and picked,
the field shows the turned dots. The run is made again with the screen at twice its size, where
the screen's dots are not compared. With --shots it keeps screenshots of the context menu, the
question and the message.

usage: put_back_run.py PROGRAM [--shots DIR]   (exit 77: skipped, tools missing)"""

import os
import re
import sys

import grfdots
from desktop_run import UNTITLED, check_picture, end_of, shots_main
from job_picker_run import PICKER, answer_question, open_job
from xsession import XSession, wait_for

PICKED = "Dotwright 2 - [labels.grf]*"
PUT_BACK = "Put Back into Job"


def job_text(first, second):
    first_hex, second_hex = grfdots.to_hex(first), grfdots.to_hex(second)
    total = len(second_hex) // 2
    wrapped = "\r\n".join(second_hex[start:start + 80] for start in range(0, len(second_hex), 80))
    return (f"~DGR:LOGO.GRF,{len(first_hex) // 2},{len(first[0]) // 8},{first_hex}\r\n"
            f"^XA^FO0,0^XGR:LOGO.GRF,1,1^FS\r\n"
            f"^FO60,0^GFA,{total},{total},{len(second[0]) // 8},\r\n{wrapped}\r\n^FS\r\n^XZ\r\n")


def field_of(job, before):
    """The dots of the job's field, its counts checked, once the text before it is as it was."""
    if not job.startswith(before):
        raise AssertionError("the bytes before the field changed")
    match = re.fullmatch(r"\^GFA,(\d+),(\d+),(\d+),([0-9A-F]*)\r\n\^FS\r\n\^XZ\r\n", job[len(before):])
    if not match:
        raise AssertionError(f"the field is not one line of hex before ^FS: {job[len(before):][:80]!r}")
    characters, total, per_row, data = match.groups()
    if int(characters) != int(total) or 2 * int(total) != len(data):
        raise AssertionError(f"the field's counts {characters}, {total} do not fit its {len(data)} digits")
    return grfdots.grid_of_bytes(bytes.fromhex(data), int(per_row))


def program_windows(session):
    code, out = session.run("xdotool", "search", "--onlyvisible", "--class", "dotwright")
    return set(out.split()) if code == 0 else set()


def context_menu_shot(session, window, shots, name):
    """Right-clicks the window and waits for its menu, which comes as a window of its own."""
    shown = program_windows(session)
    session.run("xdotool", "mousemove", "--window", str(window), "20", "200", "click", "3")
    wait_for("the context menu", lambda: program_windows(session) - shown, 10)
    if shots:
        session.screenshot(os.path.join(shots, name))
    session.key("Escape")
    wait_for("the context menu to close", lambda: not program_windows(session) - shown, 10)


def read_job(path):
    with open(path, encoding="latin-1", newline="") as now:
        return now.read()


def write_job(path, text):
    with open(path, "w", encoding="latin-1", newline="") as out:
        out.write(text)


def put_back_answering(session, window, title, key, shot=None):
    """Ctrl+Shift+J, then the box titled title that it brings, answered with key."""
    session.activate(window)
    session.key("ctrl+shift+j")
    box = session.wait_window(title)
    if shot:
        session.screenshot(shot, box)
    session.activate(box)
    session.key(key)
    session.wait_gone(title)


def changed_from_outside(session, window, path, job, turned, shots, scale):
    """The other program writes the job as it first was, with a label added at its end."""
    before = job[:job.index("^GFA")]
    appended = job + "^XA^XZ\r\n"
    write_job(path, appended)
    shot = os.path.join(shots, f"put-back-question-{scale}x.png") if shots else None
    put_back_answering(session, window, "Save File", "alt+n", shot)
    if read_job(path) != appended:
        raise AssertionError("No to the question about the changed job wrote it")
    put_back_answering(session, window, "Save File", "alt+y")
    wait_for("the changed job to be replaced", lambda: read_job(path) != appended, 15)
    if not read_job(path).endswith("^XA^XZ\r\n") or field_of(read_job(path)[:-len("^XA^XZ\r\n")], before) != turned:
        raise AssertionError("Yes to the question did not put the field back into the changed job")
    print("ok: the question about a job changed from outside: No kept it, Yes replaced it")

    moved = "^XA^XZ\r\n" + read_job(path)
    write_job(path, moved)
    put_back_answering(session, window, "Save File", "alt+y")
    shot = os.path.join(shots, f"put-back-moved-{scale}x.png") if shots else None
    refused = session.wait_window(PUT_BACK)
    if shot:
        session.screenshot(shot, refused)
    session.activate(refused)
    session.key("Return")
    session.wait_gone(PUT_BACK)
    os.chmod(path, 0o444)
    put_back_answering(session, window, PUT_BACK, "Return")
    os.chmod(path, 0o644)
    if read_job(path) != moved:
        raise AssertionError("a graphic no longer in its place, or a read-only job, was written")
    print("ok: a graphic no longer at its place and a read-only job were refused, nothing written")


def run_at(program, workdir, shots, scale):
    first, second = grfdots.logo(), grfdots.logo("2WD", width=48)
    folder = os.path.join(workdir, f"labels-{scale}")
    os.mkdir(folder)
    path = os.path.join(folder, "labels.zpl")
    job = job_text(first, second)
    with open(path, "w", newline="", encoding="latin-1") as out:
        out.write(job)
    before = job[:job.index("^GFA")]
    turned = grfdots.turned_left(second)
    shot = os.path.join(workdir, "screen.ppm")
    at_one = scale == "1"

    with XSession(workdir) as session:
        app = session.start_program([program], env={"QT_SCALE_FACTOR": scale})
        window = session.wait_window(UNTITLED)
        open_job(session, window, path)
        session.key("Down", "Return")
        session.wait_gone(PICKER)
        window = session.wait_window(PICKED)
        session.activate(window)
        session.key("ctrl+l")
        if at_one:
            check_picture(session, window, turned, shot, "the field, picked and turned left")
        context_menu_shot(session, window, shots, f"put-back-menu-{scale}x.png")
        session.activate(window)
        session.key("ctrl+shift+j")

        def written():
            with open(path, encoding="latin-1", newline="") as now:
                text = now.read()
            return text if text != job else None
        field = field_of(wait_for("the job to be written", written, 15), before)
        if field != turned:
            raise AssertionError(f"at {scale}x the job's field does not hold the turned dots")
        if os.listdir(folder) != ["labels.zpl"]:
            raise AssertionError(f"files were written beside the job: {os.listdir(folder)}")
        if session.visible_window(PICKED) != window:
            raise AssertionError("the window's title or mark changed")
        print(f"ok: at {scale}x Ctrl+Shift+J put the turned field into the job, the rest as it was")
        changed_from_outside(session, window, path, job, turned, shots, scale)

        open_job(session, window, path, answer="alt+n")
        session.key("Down", "Return")
        session.wait_gone(PICKER)
        window = session.wait_window(PICKED)
        if at_one:
            check_picture(session, window, turned, shot, "the field, opened again from the job")
        session.close(window)
        answer_question(session, "alt+n")
        end_of(app)


def run(program, workdir, shots):
    run_at(program, workdir, shots, "1")
    run_at(program, workdir, shots, "2")


if __name__ == "__main__":
    sys.exit(shots_main(__doc__, run, "put_back_run"))
