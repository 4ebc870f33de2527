"""A private X display for driving the program as a user would: Xvfb on a free display number, a
window manager, and the few xdotool, wmctrl and import calls the runs need. Every wait has a
time limit; closing the session ends every process it started."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ("Xvfb", "openbox", "xdotool", "wmctrl", "xwininfo", "xprop", "import")
# Set by the test command, which installs the tools: there a run that would skip fails.
NO_SKIPS = os.environ.get("DOTWRIGHT_NO_SKIPS") == "1"
# Waits end at an event; their limits are stretched so that a machine at three times its cores'
# load still meets them.
LIMIT_STRETCH = 4


class Skip(Exception):
    pass


class Timeout(AssertionError):
    pass


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def wait_for(what, probe, seconds):
    """Polls probe() until it returns something true, and returns that."""
    deadline = time.monotonic() + seconds * LIMIT_STRETCH
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Timeout(f"timed out after {seconds * LIMIT_STRETCH} s waiting for {what}")
        time.sleep(0.1)


class XSession:
    def __init__(self, workdir, screen="1024x768"):
        self.workdir = workdir
        self.screen = screen
        self.processes = []
        self.display = None

    def __enter__(self):
        # X servers that start at the same moment can race for one display number, and the
        # window manager of the loser finds no display: such a start is tried again.
        for attempt in range(3):
            if self._start_display():
                return self
            self.__exit__(None, None, None)
            self.processes.clear()
            self.display = None
        raise Timeout("no X display with a window manager after 3 tries")

    def _start_display(self):
        read_end, write_end = os.pipe()
        # -displayfd lets the server pick a free display number and tell it.
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen + "x24",
                     "-dpi", "96", "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise Skip("Xvfb did not start (no display number reported)")
        self.display = ":" + number
        manager = self._start(["openbox", "--sm-disable"])
        try:
            wait_for("the window manager",
                     lambda: manager.poll() is not None or self._manager_running(), 10)
        except Timeout:
            return False
        return manager.poll() is None

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        return False

    def environment(self):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_FONT_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR"):
            env.pop(name, None)
        runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", QT_ENABLE_HIGHDPI_SCALING="0",
                   XDG_RUNTIME_DIR=runtime, HOME=self.workdir)
        return env

    def _start(self, command, **options):
        log = open(os.path.join(self.workdir, os.path.basename(command[0]) + ".log"), "wb")
        env = options.pop("env", None) or (self.environment() if self.display else None)
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   env=env, **options)
        log.close()
        self.processes.append(process)
        return process

    def start_program(self, command, cwd=None, env=None, **options):
        """Starts command on the display, with env added to the session's environment; options
        go to subprocess.Popen."""
        return self._start(command, cwd=cwd, env={**self.environment(), **(env or {})}, **options)

    def window_geometry(self, window):
        """The client area as (left, top, width, height) on the screen."""
        _, out = self.run("xwininfo", "-id", str(window))
        values = dict(line.strip().partition(":")[::2] for line in out.splitlines() if ":" in line)
        return tuple(int(values[key].strip()) for key in ("Absolute upper-left X",
                                                         "Absolute upper-left Y", "Width", "Height"))

    def frame_geometry(self, window):
        """The window with the window manager's frame as (left, top, width, height)."""
        left, top, width, height = self.window_geometry(window)
        _, out = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        extents = out.partition("=")[2].split(",")
        if len(extents) != 4:
            return left, top, width, height
        before, after, above, below = (int(value) for value in extents)
        return left - before, top - above, width + before + after, height + above + below

    def run(self, *command, timeout=10):
        done = subprocess.run(command, env=self.environment(), capture_output=True, text=True,
                              timeout=timeout * LIMIT_STRETCH)
        return done.returncode, done.stdout

    def _manager_running(self):
        code, _ = self.run("wmctrl", "-m")
        return code == 0

    def visible_windows(self, title, whole=True):
        """The ids of the shown windows whose title is title (or begins with it)."""
        pattern = "^" + "".join("\\" + c if not c.isalnum() and c != " " else c
                                for c in title) + ("$" if whole else "")
        code, out = self.run("xdotool", "search", "--onlyvisible", "--name", pattern)
        return [int(found) for found in out.split()] if code == 0 else []

    def visible_window(self, title, whole=True):
        """The id of the shown window whose title is title (or begins with it), or None."""
        ids = self.visible_windows(title, whole)
        return ids[0] if ids else None

    def wait_window(self, title, seconds=15, whole=True):
        return wait_for(f'a window titled "{title}"', lambda: self.visible_window(title, whole),
                        seconds)

    def wait_gone(self, title, seconds=15, whole=True):
        wait_for(f'the window "{title}" to close',
                 lambda: self.visible_window(title, whole) is None, seconds)

    def wait_other_window(self, title, gone, seconds=15):
        """Waits until the window gone has closed and another one titled title is shown, and
        returns that one: a message that comes after a dialog of the same title."""
        def other():
            ids = self.visible_windows(title)
            return None if gone in ids else next(iter(ids), None)
        return wait_for(f'the window {gone} to give way to another titled "{title}"', other,
                        seconds)

    def client_origin(self, window):
        """The client area's top-left corner on the screen."""
        _, out = self.run("xwininfo", "-id", str(window))
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

    def click(self, window, x, y):
        self.run("xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1")

    def activate(self, window):
        self.run("xdotool", "windowactivate", "--sync", str(window))

    def type_text(self, text):
        self.run("xdotool", "type", "--delay", "8", text, timeout=60)

    def key(self, *keys):
        self.run("xdotool", "key", *keys)

    def close(self, window):
        self.run("wmctrl", "-i", "-c", hex(window))

    def screenshot(self, path, window=None, frame=True):
        """The screen, or one window with its frame or only what the program draws in it."""
        target = ["-window", str(window)] if window else ["-window", "root"]
        if window and frame:
            target.insert(0, "-frame")
        code, _ = self.run("import", *target, "-depth", "8", path, timeout=30)
        if code != 0:
            raise AssertionError(f"import could not take a screenshot into {path}")


def skipped(reason):
    """The exit code of a run that cannot go on: SKIP, or a failure under the test command."""
    if NO_SKIPS:
        print(f"FAIL: {reason}, though the test command installed what the run needs")
        return 1
    print(f"SKIP: {reason}")
    return SKIP


def run_main(prefix, run, keep_on_failure):
    """Runs run(workdir) in a fresh work folder and returns the exit code: 0 when it passes,
    SKIP when the tools are missing or it skips (1 under the test command), 1 when it fails,
    after keep_on_failure(workdir) and the ends of the logs of the processes that the session
    started."""
    # A runner that gives up on the test still gets the display and the program ended.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: stopped from outside"))
    missing = missing_tools()
    if missing:
        return skipped(f"not installed: {' '.join(missing)} (tools/test.sh installs them)")
    workdir = tempfile.mkdtemp(prefix=prefix)
    try:
        run(workdir)
    except Skip as reason:
        return skipped(str(reason))
    except (AssertionError, OSError) as failure:
        print(f"FAIL: {failure}")
        keep_on_failure(workdir)
        for log in sorted(os.listdir(workdir)):
            if log.endswith(".log"):
                with open(os.path.join(workdir, log), errors="replace") as text:
                    print(f"--- {log}\n{text.read()[-2000:]}")
        return 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


def read_ppm(path):
    """A binary 8-bit PPM as (width, height, bytes of RGB triples)."""
    with open(path, "rb") as ppm:
        data = ppm.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise AssertionError(f"{path} is not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:position + 1 + width * height * 3]
