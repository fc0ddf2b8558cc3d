"""End-to-end cases of vesk and pellaro, driven through the accessibility tree (AT-SPI).

Each case starts the built program under the display and the D-Bus session that
run_e2e.sh made, finds widgets by role and accessible name as a screen reader would, and
waits on conditions (never fixed sleeps) with generous time limits.
"""
import os
import shutil
import subprocess
import sys
import time

import pyatspi

BUILD = os.environ["VESK_E2E_BUILD"]
TMP = os.environ["VESK_E2E_TMP"]
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE = os.path.join(SOURCE, "samples", "catalog")
# Seconds any one condition may take; VESK_E2E_LIMIT raises it for a large catalog.
LIMIT = float(os.environ.get("VESK_E2E_LIMIT", "60"))


class Failure(Exception):
    pass


def wait_for(what, condition, limit=LIMIT):
    """Polls condition() until it returns something true; fails naming what after limit."""
    end = time.monotonic() + limit
    while True:
        try:
            value = condition()
        except Exception:  # a widget that went away meanwhile: look again
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def walk(node):
    """Every showing accessible below node, depth first."""
    stack = [node]
    while stack:
        n = stack.pop()
        yield n
        try:
            count = n.childCount
        except Exception:
            continue
        for i in reversed(range(min(count, 2000))):
            try:
                child = n.getChildAtIndex(i)
            except Exception:
                child = None
            if child is not None:
                stack.append(child)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def find(root, role, name=None, visible=True):
    for n in walk(root):
        try:
            if role is not None and n.getRole() != role:
                continue
            if name is not None and n.name != name:
                continue
        except Exception:
            continue
        if visible and not showing(n):
            continue
        return n
    return None


def find_all(root, role):
    return [n for n in walk(root) if n.getRole() == role]


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


class App:
    """A program started under the test display, found in the accessibility tree by its pid."""

    def __init__(self, argv, env=None, cwd=None):
        full = dict(os.environ)
        full.update(env or {})
        self.process = subprocess.Popen(argv, env=full, cwd=cwd)
        self.root = wait_for("the program in the accessibility tree", self._find_self, 2 * LIMIT)

    def _find_self(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid and app.childCount > 0:
                    return app
            except Exception:
                continue
        return None

    def window(self, title):
        def look():
            for i in range(self.root.childCount):
                w = self.root.getChildAtIndex(i)
                if w is not None and w.name == title:
                    return w
            return None
        return wait_for("the window " + title, look)

    def button(self, name, limit=LIMIT):
        return wait_for("the button " + name, lambda: find(self.root, pyatspi.ROLE_PUSH_BUTTON, name), limit)

    def press(self, name):
        b = self.button(name)
        wait_for(name + " enabled", lambda: enabled(b))
        press(b)

    def top_levels(self):
        """The program's windows (the frame, boxes, dialogs, the viewer). Only these are
        looked through for a box: walking the frame's tree during a slow copy takes long."""
        return [w for w in (self.root.getChildAtIndex(i) for i in range(self.root.childCount)) if w is not None]

    def dialog_with(self, text, limit=LIMIT):
        """A message box (dialog or alert) showing a label with text."""
        def look():
            for d in self.top_levels():
                if d.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) or not showing(d):
                    continue
                for n in walk(d):
                    try:
                        if n.getRole() == pyatspi.ROLE_LABEL and text in (n.name or ""):
                            return d
                    except Exception:
                        pass
            return None
        try:
            return wait_for("a box saying " + text, look, limit)
        except Failure as failure:
            windows = ["%s %r" % (w.getRoleName(), w.name) for w in self.top_levels()]
            raise Failure(str(failure) + "; windows: " + ", ".join(windows))

    def dialog(self, title, limit=LIMIT):
        """A dialog window of the program by its title."""
        return wait_for("the dialog " + title, lambda: next(
            (w for w in self.top_levels() if w.name == title and showing(w)), None), limit)

    def answer(self, text, button):
        d = self.dialog_with(text)
        b = wait_for(button + " in the box", lambda: find(d, pyatspi.ROLE_PUSH_BUTTON, button))
        press(b)

    def label_text(self, text, limit=LIMIT):
        return wait_for("the text " + text, lambda: find(self.root, pyatspi.ROLE_LABEL, text), limit)

    def finish(self, limit=LIMIT):
        code = wait_for("the program to end", lambda: self.process.poll() is not None, limit)
        return self.process.returncode

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def program_copy(name, env_dir):
    """The program copied into a folder of the test's own, so its work tree (DATA beside it)
    belongs to this test alone."""
    folder = os.path.join(TMP, env_dir)
    os.makedirs(folder, exist_ok=True)
    target = os.path.join(folder, os.path.basename(name))
    shutil.copy2(os.path.join(BUILD, name), target)
    return target


def unnamed_widgets(root):
    """Widgets a user reaches (focusable) without an accessible name."""
    missing = []
    for n in walk(root):
        try:
            state = n.getState()
            if state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING) \
                    and not (n.name or "").strip() \
                    and n.getRole() not in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM,
                                            pyatspi.ROLE_LIST_ITEM):
                missing.append(n.getRoleName())
        except Exception:
            pass
    return missing


def screenshot(name, window):
    """With VESK_E2E_SHOTS set (a folder), saves the window as NAME.png there (for the README)."""
    folder = os.environ.get("VESK_E2E_SHOTS")
    if not folder:
        return
    from PIL import ImageGrab
    x, y, w, h = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"]).save(
        os.path.join(folder, name + ".png"))


CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


def main():
    name = sys.argv[1]
    try:
        CASES[name]()
    except Failure as failure:
        print("FAILED: " + str(failure))
        sys.exit(1)
    print("passed: " + name)


if __name__ == "__main__":
    # The cases register themselves in the module e2e (this file imported by its name).
    import e2e
    import e2e_cases  # noqa: F401
    e2e.main()
