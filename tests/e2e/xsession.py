"""A private X display for driving the program as a user would: Xvfb on a free display number, a
window manager, and the few xdotool, wmctrl and import calls the runs need. Every wait has a
time limit; closing the session ends every process it started."""

import os
import shutil
import subprocess
import tempfile
import time

SKIP = 77
TOOLS = ("Xvfb", "openbox", "xdotool", "wmctrl", "xwininfo", "import")


class Skip(Exception):
    pass


class Timeout(AssertionError):
    pass


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def run_in_workdir(name, run):
    """Calls run(workdir) with a new work folder, removed afterwards, and returns the exit
    status: 0, SKIP, or 1 on a failure, after keeping the last screenshot and printing the
    end of each program's log."""
    workdir = tempfile.mkdtemp(prefix=f"dotwright-{name}-")
    try:
        run(workdir)
    except Skip as reason:
        print(f"SKIP: {reason}")
        return SKIP
    except (AssertionError, OSError) as failure:
        print(f"FAIL: {failure}")
        screen = os.path.join(workdir, "screen.ppm")
        if os.path.exists(screen):
            kept = os.path.abspath(f"{name}-last-screen.ppm")
            shutil.copyfile(screen, kept)
            print(f"the last screenshot is kept as {kept}")
        for log in sorted(os.listdir(workdir)):
            if log.endswith(".log"):
                with open(os.path.join(workdir, log), errors="replace") as text:
                    print(f"--- {log}\n{text.read()[-2000:]}")
        return 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


def wait_for(what, probe, seconds):
    """Polls probe() until it returns something true, and returns that."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Timeout(f"timed out after {seconds} s waiting for {what}")
        time.sleep(0.1)


class XSession:
    def __init__(self, workdir):
        self.workdir = workdir
        self.processes = []
        self.display = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        # -displayfd lets the server pick a free display number and tell it.
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                     "-dpi", "96", "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise Skip("Xvfb did not start (no display number reported)")
        self.display = ":" + number
        self._start(["openbox", "--sm-disable"])
        wait_for("the window manager", self._manager_running, 10)
        return self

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

    def start_program(self, command):
        return self._start(command)

    def run(self, *command, timeout=10):
        done = subprocess.run(command, env=self.environment(), capture_output=True, text=True,
                              timeout=timeout)
        return done.returncode, done.stdout

    def _manager_running(self):
        code, _ = self.run("wmctrl", "-m")
        return code == 0

    def visible_window(self, title, whole=True):
        """The id of the shown window whose title is title (or begins with it), or None."""
        pattern = "^" + "".join("\\" + c if not c.isalnum() and c != " " else c
                                for c in title) + ("$" if whole else "")
        code, out = self.run("xdotool", "search", "--onlyvisible", "--name", pattern)
        ids = out.split()
        return int(ids[0]) if code == 0 and ids else None

    def wait_window(self, title, seconds=15, whole=True):
        return wait_for(f'a window titled "{title}"', lambda: self.visible_window(title, whole),
                        seconds)

    def wait_gone(self, title, seconds=15, whole=True):
        wait_for(f'the window "{title}" to close',
                 lambda: self.visible_window(title, whole) is None, seconds)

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

    def screenshot(self, path, window=None):
        target = ["-frame", "-window", str(window)] if window else ["-window", "root"]
        code, _ = self.run("import", *target, "-depth", "8", path, timeout=30)
        if code != 0:
            raise AssertionError(f"import could not take a screenshot into {path}")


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
