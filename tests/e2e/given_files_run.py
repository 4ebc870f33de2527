#!/usr/bin/env python3
"""Files handed to Dotwright 2 from outside its Open dialog, under a private X display with
nothing answering for the user but xdotool. First the program is started from a folder that
holds an unrelated a.grf, with files/a.grf on its command line; the picture is turned and saved
with Ctrl+S, Enter and Yes: the Save dialog must start in files/, so that the file replaced is
files/a.grf. Then a turned document whose file has become read-only gets a file dropped on it
from a drag source: Yes to the save question meets the writer's message, and the drop must end
there with the document, its title and its undo history kept; once the turn is undone, the
same drop opens the dropped file. Then a file whose name is not UTF-8 is opened from the command
line and saved back under its own bytes, through the Save dialog as it comes and at the exit
question; opened again, turned, and another file whose name shows
alike dropped on it: Yes saves the document over its own file, and the dropped one opens. A file
named "-reverse" opens after "--". Under a file-size limit (with the signal of an oversized write
as a shell leaves it), a save in place and a save by rename fail with the writer's message and
leave the file as it was. Last, a hard-linked file whose save in place was killed half-way is
opened, through the link that was saved and through its link in another folder: Yes to "The last
save of NAME did not finish." shows the picture from before that save.

usage: given_files_run.py PROGRAM DRAG_SOURCE SAVE_CHILD   (exit 77: skipped, tools missing)"""

import os
import resource
import signal
import subprocess
import sys
import time

import grfdots
from desktop_run import check_picture, click_button, end_of
from xsession import XSession, run_main, wait_for

SETTLE = 1.5  # seconds in which a file opened by mistake would have shown its title


def title(name, modified=False):
    return f"Dotwright 2 - [{name}]" + ("*" if modified else "")


def write_grf(path, grid, name="LOGO.GRF"):
    with open(path, "w", newline="", encoding="latin-1") as grf:
        grf.write(grfdots.grf_text(grid, name=name))


def check_grf(path, expected, what):
    with open(path, "rb") as saved:
        _, _, dots = grfdots.parse_grf(saved.read().decode("latin-1"))
    if dots != expected:
        raise AssertionError(f"{what}: {path} holds other dots")


def turn(session, window, name):
    click_button(session, window, "bt_RotLeft")
    return session.wait_window(title(name, True))


def save_as_it_comes(session, window):
    """Ctrl+S, Enter in the Save dialog, and Yes to replace the file."""
    session.activate(window)
    session.key("ctrl+s")
    dialog = session.wait_window("Save File As")
    session.activate(dialog)
    session.key("Return")
    question = session.wait_other_window("Save File As", dialog)
    session.activate(question)
    session.key("alt+y")


def saved_in_the_files_folder(session, program, workdir):
    here = os.path.join(workdir, "here")
    os.makedirs(os.path.join(here, "files"))
    unrelated = os.path.join(here, "a.grf")
    write_grf(unrelated, grfdots.logo("WD"), name="OTHER.GRF")
    with open(unrelated, "rb") as before:
        unrelated_bytes = before.read()
    fixture = grfdots.logo()
    write_grf(os.path.join(here, "files", "a.grf"), fixture)
    shot = os.path.join(workdir, "screen.ppm")

    app = session.start_program([program, os.path.join("files", "a.grf")], cwd=here)
    window = session.wait_window(title("a.grf"))
    check_picture(session, window, fixture, shot, "files/a.grf given on the command line")
    window = turn(session, window, "a.grf")
    save_as_it_comes(session, window)
    window = session.wait_window(title("a.grf"))
    check_grf(os.path.join(here, "files", "a.grf"), grfdots.turned_left(fixture),
              "Ctrl+S, Enter, Yes")
    with open(unrelated, "rb") as after:
        if after.read() != unrelated_bytes:
            raise AssertionError("the unrelated a.grf of the working folder was written over")
    print("ok: Ctrl+S, Enter, Yes saved files/a.grf and left the working folder's a.grf alone")
    session.close(window)
    end_of(app)


def drag(session, source, target):
    """Presses the mouse on the source window, moves it in steps onto the target window's
    picture and lets go there."""
    session.run("xdotool", "mousemove", "--window", str(source), "80", "60", "mousedown", "1")
    for step in range(1, 4):
        session.run("xdotool", "mousemove_relative", "--", str(8 * step), "0")
        time.sleep(0.2)
    left, top = session.client_origin(target)
    for dx in (20, 30, 40):
        session.run("xdotool", "mousemove", str(left + dx), str(top + 20))
        time.sleep(0.3)
    session.run("xdotool", "mouseup", "1")


def start_drag_source(session, drag_source, path, window):
    """Places the program's window at the top left and a drag source of path beside it;
    returns the source's process and window."""
    session.run("xdotool", "windowmove", str(window), "40", "40")
    process = session.start_program([drag_source, path])
    source = session.wait_window("Drag source")
    session.run("xdotool", "windowmove", str(source), "600", "400")
    time.sleep(0.5)
    return process, source


def drop_over_unsaved_document(session, program, drag_source, workdir):
    folder = os.path.join(workdir, "drop")
    os.makedirs(folder)
    fixture = grfdots.logo()
    logo = os.path.join(folder, "a.grf")
    write_grf(logo, fixture)
    dropped = os.path.join(folder, "b.grf")
    write_grf(dropped, grfdots.logo("WD"))
    shot = os.path.join(workdir, "screen.ppm")

    app = session.start_program([program, logo])
    window = session.wait_window(title("a.grf"))
    source_process, source = start_drag_source(session, drag_source, dropped, window)
    window = turn(session, window, "a.grf")
    turned = grfdots.turned_left(fixture)
    check_picture(session, window, turned, shot, "the turned picture")
    os.chmod(logo, 0o444)

    drag(session, source, window)
    question = session.wait_window("Dotwright 2")
    session.activate(question)
    session.key("alt+y")
    message = session.wait_window("Save File")
    session.activate(message)
    session.key("Return")
    session.wait_gone("Save File")
    time.sleep(SETTLE)
    if session.visible_window(title("b.grf")):
        raise AssertionError("the dropped file opened over the document whose save failed")
    window = session.wait_window(title("a.grf", True))
    check_picture(session, window, turned, shot, "the document after the failed save")
    session.activate(window)
    session.key("ctrl+z")
    window = session.wait_window(title("a.grf"))
    check_picture(session, window, fixture, shot, "the turn undone after the failed save")
    print("ok: the drop ended at the failed save; the document, its title and history stayed")

    drag(session, source, window)
    window = session.wait_window(title("b.grf"))
    check_picture(session, window, grfdots.logo("WD"), shot, "the dropped file")
    print("ok: dropped on the saved document, the same file opens")
    source_process.terminate()
    session.close(window)
    end_of(app)


def name_that_is_not_text(session, program, drag_source, workdir):
    folder = os.path.join(workdir, "bytes").encode()
    os.makedirs(folder)
    path = os.path.join(folder, b"caf\xe9.grf")
    fixture = grfdots.logo()
    with open(path, "wb") as grf:
        grf.write(grfdots.grf_text(fixture).encode("latin-1"))
    shown = "caf\ufffd.grf"
    shot = os.path.join(workdir, "screen.ppm")

    app = session.start_program([program, path])
    window = session.wait_window(title(shown))
    check_picture(session, window, fixture, shot, "a name that is not text, on the command line")
    window = turn(session, window, shown)
    save_as_it_comes(session, window)
    window = session.wait_window(title(shown))
    check_grf(path, grfdots.turned_left(fixture), "saved through the Save dialog")
    window = turn(session, window, shown)
    session.close(window)
    question = session.wait_window("Dotwright 2")
    session.activate(question)
    session.key("alt+y")
    end_of(app)
    saved = grfdots.turned_left(grfdots.turned_left(fixture))
    check_grf(path, saved, "saved at the exit question")
    if sorted(os.listdir(folder)) != [b"caf\xe9.grf"]:
        raise AssertionError(f"the folder holds {sorted(os.listdir(folder))}")
    print(f'ok: "{title(shown)}" opened from its bytes and saved back under them, through the '
          "Save dialog and at the exit question")

    other_path = os.path.join(folder, b"caf\xe8.grf")
    other = grfdots.logo("WD")
    with open(other_path, "wb") as grf:
        grf.write(grfdots.grf_text(other, name="OTHER.GRF").encode("latin-1"))
    with open(other_path, "rb") as before:
        other_bytes = before.read()
    app = session.start_program([program, path])
    window = session.wait_window(title(shown))
    window = turn(session, window, shown)
    source_process, source = start_drag_source(session, drag_source, other_path, window)
    drag(session, source, window)
    question = session.wait_window("Dotwright 2")
    session.activate(question)
    session.key("alt+y")
    window = session.wait_window(title(shown))
    wait_for("the dropped file's picture",
             lambda: not check_picture_fails(session, window, other, shot,
                                             "the dropped caf\ufffd.grf"), 10)
    check_grf(path, grfdots.turned_left(saved),
              "the document saved over its own file before the drop opened")
    with open(other_path, "rb") as after:
        if after.read() != other_bytes:
            raise AssertionError("the dropped file was written over")
    if sorted(os.listdir(folder)) != [b"caf\xe8.grf", b"caf\xe9.grf"]:
        raise AssertionError(f"the folder holds {sorted(os.listdir(folder))}")
    print("ok: a file whose name shows alike was dropped; the document went to its own file")
    source_process.terminate()
    session.close(window)
    end_of(app)


def check_picture_fails(session, window, grid, shot, what):
    try:
        check_picture(session, window, grid, shot, what)
        return False
    except AssertionError:
        return True


def name_after_dashes(session, program, workdir):
    folder = os.path.join(workdir, "dashes")
    os.makedirs(folder)
    fixture = grfdots.logo()
    write_grf(os.path.join(folder, "-reverse"), fixture)
    shot = os.path.join(workdir, "screen.ppm")
    app = session.start_program([program, "--", "-reverse"], cwd=folder)
    window = session.wait_window(title("-reverse"))
    check_picture(session, window, fixture, shot, "the file -reverse named after --")
    print('ok: "dotwright -- -reverse" opened the file -reverse')
    session.close(window)
    end_of(app)


def limited_file_size(limit):
    """A child's limit on the size of the files it writes; the signal of an oversized write is
    left at its default, as subprocess restores it."""
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))


def save_past_file_size_limit(session, program, workdir):
    for way in ("in place", "by rename"):
        folder = os.path.join(workdir, "limit-" + way.replace(" ", "-"))
        os.makedirs(folder)
        path = os.path.join(folder, "big.grf")
        write_grf(path, grfdots.logo(width=320, height=100))
        if way == "in place":
            os.link(path, os.path.join(folder, "big-link.grf"))
        with open(path, "rb") as before:
            old = before.read()
        app = session.start_program([program, path], preexec_fn=limited_file_size(len(old) + 100))
        window = session.wait_window(title("big.grf"))
        window = turn(session, window, "big.grf")
        save_as_it_comes(session, window)
        message = session.wait_window("Save File")
        session.activate(message)
        session.key("Return")
        session.wait_gone("Save File")
        if app.poll() is not None:
            raise AssertionError(f"saving {way} past the limit ended the program ({app.returncode})")
        session.wait_window(title("big.grf", True))
        with open(path, "rb") as after:
            if after.read() != old:
                raise AssertionError(f"the save {way} past the limit changed the file")
        left = sorted(name for name in os.listdir(folder) if name.startswith(".dotwright-"))
        if left:
            raise AssertionError(f"the save {way} past the limit left {left}")
        print(f"ok: a save {way} past the file-size limit told so and kept the file")
        session.close(window)
        question = session.wait_window("Dotwright 2")
        session.activate(question)
        session.key("alt+n")
        end_of(app)


def killed_save_in_place(session, save_child, path, text):
    """Runs a save in place of text over path, as the program's user, and kills it once half of
    text is written."""
    saver = subprocess.Popen([save_child, "stop", path, text], stdout=subprocess.PIPE,
                             env=session.environment())
    try:
        if saver.stdout.readline() != b"stopped\n":
            raise AssertionError("the save child did not stop part-way")
    finally:
        saver.send_signal(signal.SIGKILL)
        saver.wait(10)
        saver.stdout.close()


def kept_copy_offered(session, program, save_child, workdir):
    for opened in ("a", "b"):
        folder = os.path.join(workdir, "killed-" + opened)
        os.makedirs(os.path.join(folder, "a"))
        os.makedirs(os.path.join(folder, "b"))
        fixture = grfdots.logo()
        path = os.path.join(folder, "a", "k.grf")
        other = os.path.join(folder, "b", "k.grf")
        write_grf(path, fixture)
        os.link(path, other)
        killed_save_in_place(session, save_child, path,
                             grfdots.grf_text(grfdots.turned_left(fixture)))
        shot = os.path.join(workdir, "screen.ppm")

        app = session.start_program([program, os.path.join(folder, opened, "k.grf")])
        question = session.wait_window("Open File")
        session.activate(question)
        session.key("alt+y")
        window = session.wait_window(title("k.grf"))
        check_picture(session, window, fixture, shot, "the copy kept before the killed save")
        for link in (path, other):
            check_grf(link, fixture, f"{link} after Yes")
        print(f'ok: Yes to "The last save of k.grf did not finish." through {opened}/ opened the '
              "kept copy, in both links")
        session.close(window)
        end_of(app)


def run(program, drag_source, save_child, workdir):
    with XSession(workdir) as session:
        saved_in_the_files_folder(session, program, workdir)
        drop_over_unsaved_document(session, program, drag_source, workdir)
        name_that_is_not_text(session, program, drag_source, workdir)
        name_after_dashes(session, program, workdir)
        save_past_file_size_limit(session, program, workdir)
        kept_copy_offered(session, program, save_child, workdir)


def main():
    program, drag_source, save_child = (os.path.abspath(argument) for argument in sys.argv[1:4])
    return run_main("dotwright-given-",
                    lambda workdir: run(program, drag_source, save_child, workdir),
                    lambda _: None)


if __name__ == "__main__":
    sys.exit(main())
