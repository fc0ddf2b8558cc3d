"""The cases: vesk's catalog wizard on a slow card (progress, paint gaps, stop, close
question) and on one behind a write cache (the bar's bytes against the card's, the window's
answers and the stop's delay reported), its folder pages (keyboard, F5, hints), the whole catalog conversion by the
keyboard alone (設定 by Alt+S included), kill -TERM to vesk mid-copy and idle, kill -KILL mid-copy (the card's mark
of an unfinished copy and vesk-cli check's report of it), the card check's summary and the card
viewer after a conversion, the check list import to its closing message, and pellaro's
accessible names, its change, load and save, and its close question."""
import os
import shutil
import signal
import subprocess
import time

import pyatspi

from e2e import (App, BUILD, Failure, LIMIT, SAMPLE, TMP, case, enabled, find, find_all, press, program_copy,
                 screenshot, showing, text_of, unnamed_widgets, wait_for, walk)
from xclose import close_window
from xfocus import focus_window

VESK_TITLE = "Quillmoth  RizaVedav"
PELLARO_TITLE = "VESK-DS チェックカラー変更"
HERE = os.path.dirname(os.path.abspath(__file__))
SLOW_CARD = os.path.join(os.environ["VESK_E2E_BUILD"], "tests", "e2e", "libvesk_slow_card.so")


def home():
    return os.environ["HOME"]


def tree_of(app):
    def look():
        for role in (pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TABLE):
            t = find(app.root, role)
            if t is not None:
                return t
        return None
    return wait_for("the folder tree", look)


def cell(app, tree, name):
    """The tree's cell for a folder name, once the tree has loaded it."""
    def look():
        for n in walk(tree):
            try:
                if n.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM) and n.name == name:
                    return n
            except Exception:
                pass
        return None
    return wait_for("the folder " + name + " in the tree", look)


def click(node):
    """A left click in the middle of a widget, as the mouse does."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "b1c")


KEY_CODES = {"Down": 116, "Right": 114, "Return": 36, "F5": 71, "Tab": 23, "space": 65, "Alt": 64, "s": 39}


def key(name, held=None):
    """Presses and releases a key; held (a modifier's name) is kept down meanwhile."""
    if held:
        pyatspi.Registry.generateKeyboardEvent(KEY_CODES[held], None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(KEY_CODES[name], None, pyatspi.KEY_PRESSRELEASE)
    if held:
        pyatspi.Registry.generateKeyboardEvent(KEY_CODES[held], None, pyatspi.KEY_RELEASE)


def type_text(text):
    for ch in text:
        pyatspi.Registry.generateKeyboardEvent(0, ch, pyatspi.KEY_STRING)


def box_text(app):
    """The folder box of the page in front (a read-only text named like the page's first line)."""
    for n in walk(app.root):
        try:
            if n.getRole() == pyatspi.ROLE_TEXT and showing(n) and \
                    not n.getState().contains(pyatspi.STATE_MULTI_LINE):
                return text_of(n)
        except Exception:
            pass
    return None


def choose(app, folder):
    """Chooses folder (directly below HOME) in the tree of the page in front: a click on it,
    or, when it lies outside the tree's view, typing its name as the keyboard does."""
    tree = tree_of(app)
    c = cell(app, tree, os.path.basename(folder))
    tx, ty, tw, th = tree.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y, w, h = c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if ty <= y and y + h <= ty + th:
        click(c)
    else:
        click(tree)  # the pointer and the focus on the tree
        wait_for("the tree's focus", lambda: tree.getState().contains(pyatspi.STATE_FOCUSED))
        type_text(os.path.basename(folder))
    wait_for("the box to show " + folder, lambda: box_text(app) == folder)


def quit_vesk(app):
    """プログラムの終了 on the main menu; vesk must end with status 0."""
    app.press("プログラムの終了")
    if app.finish() != 0:
        raise Failure("vesk did not end cleanly")


def start_vesk(slow=False, rate=None, write_back_log=None):
    """slow: HOME/card is a slow card; with write_back_log (a file) it has a write cache, and
    the file tells when its bytes were on the card (slow_card.c)."""
    exe = program_copy(os.path.join("ui", "vesk"), "vesk")
    env = {}
    if slow:
        env["LD_PRELOAD"] = SLOW_CARD
        env["VESK_SLOW_CARD"] = os.path.join(home(), "card")
        env["VESK_SLOW_CARD_RATE"] = str(rate or 1000000)
    if write_back_log:
        env["VESK_SLOW_CARD_WRITEBACK"] = "1"
        env["VESK_SLOW_CARD_LOG"] = write_back_log
    app = App([exe], env)
    app.window(VESK_TITLE)
    return app


def prepare_folders():
    """HOME/catalog and HOME/card. The catalog is the sample, or with VESK_E2E_CATALOG (a
    source root) that catalog's CDATA, MDATA and PDATA linked in, for measuring a large run."""
    catalog = os.path.join(home(), "catalog")
    other = os.environ.get("VESK_E2E_CATALOG")
    if other and not os.path.exists(catalog):
        os.makedirs(catalog)
        for part in ("CDATA", "MDATA", "PDATA"):
            os.symlink(os.path.realpath(os.path.join(other, part)), os.path.join(catalog, part))
    elif not os.path.exists(catalog):
        shutil.copytree(SAMPLE, catalog)
    os.makedirs(os.path.join(home(), "card"), exist_ok=True)
    return catalog, os.path.join(home(), "card")


def walk_to_run(app, catalog, card):
    app.press("「CD-ROM Catalog」 から各種データをＤＳ用に変換")
    app.press("次へ")
    app.label_text("変換元データのあるフォルダを指定して下さい。")
    choose(app, catalog)
    app.press("次へ")
    app.label_text("変換済みデータを保存するフォルダを指定して下さい。")
    choose(app, card)
    missing = unnamed_widgets(app.root)
    if missing:
        raise Failure("widgets without an accessible name: " + ", ".join(missing))
    status = StatusWindow(app)
    app.press("次へ")
    answer_prefix(app, "以下の設定でデータ作成作業を開始します。", "はい")
    return status


def answer_prefix(app, text, prefix):
    d = app.dialog_with(text)
    def look():
        for b in find_all(d, pyatspi.ROLE_PUSH_BUTTON):
            if (b.name or "").startswith(prefix):
                return b
        return None
    press(wait_for(prefix + " in the box", look))

    def gone():
        try:
            return not showing(d) or d not in app.top_levels()
        except Exception:
            return True
    wait_for("the box to close", gone)


def progress_bar(app):
    return wait_for("the progress bar", lambda: find(app.root, pyatspi.ROLE_PROGRESS_BAR))


class StatusWindow:
    """The status window's widgets, found once before a run: during a slow copy the window
    answers only between the pieces it writes, so nothing walks the whole tree then."""

    def __init__(self, app):
        self.bar = wait_for("the progress bar", lambda: find(app.root, pyatspi.ROLE_PROGRESS_BAR, visible=False))
        page = self.bar.parent
        self.log = find(page, pyatspi.ROLE_TEXT, "ログ", visible=False)
        self.stop = find(page, pyatspi.ROLE_PUSH_BUTTON, "中止", visible=False)
        self.back = find(page, pyatspi.ROLE_PUSH_BUTTON, "戻る", visible=False)
        panel = find(page, pyatspi.ROLE_FRAME, visible=False)
        self.caption = find(panel, pyatspi.ROLE_LABEL, visible=False)

    def wait_caption(self, text):
        try:
            wait_for("the caption " + text, lambda: self.caption.name == text)
        except Failure as failure:
            raise Failure(str(failure) + "; the log says: " + text_of(self.log))


def copy_progress(status, window=None):
    """Watches the bar through the copy: the values seen and the longest times the window took
    to answer (a window that does not repaint does not answer either), while the bar moved
    and after it was full (the read-back and the card check), with the bar's place then, and
    the first answer apart."""
    status.wait_caption("ファイルコピー中です。")
    seen = set()
    # (seconds, fraction of the bar): the first answer once the copy began, the longest while
    # the bar moved, the longest after it was full
    longest = {"first": (0.0, 0.0), "copy": (0.0, 0.0), "after": (0.0, 0.0)}
    fraction = None
    end = time.monotonic() + LIMIT
    while time.monotonic() < end:
        before = time.monotonic()
        try:
            value = status.bar.queryValue()
            if window is not None and 0.3 < value.currentValue / max(value.maximumValue, 1) < 0.7:
                screenshot("vesk-CopyProgress", window)
                window = None
            seen.add((value.currentValue, value.maximumValue))
            done = status.caption.name == "作業終了しました。"
        except Exception:
            done = False
        took = time.monotonic() - before
        part = "first" if fraction is None else "after" if fraction >= 1.0 else "copy"
        if took > longest[part][0]:
            longest[part] = (took, fraction or 0.0)
        try:
            fraction = value.currentValue / max(value.maximumValue, 1)
        except Exception:
            fraction = fraction or 0.0
        if done:
            return seen, longest
        time.sleep(0.02)
    raise Failure("the copy did not end")


@case
def vesk_catalog_on_a_slow_card():
    """VESK_E2E_CARD_RATE sets the card's bytes a second (default 1 MB/s)."""
    catalog, card = prepare_folders()
    app = start_vesk(slow=True, rate=os.environ.get("VESK_E2E_CARD_RATE"))
    try:
        status = walk_to_run(app, catalog, card)
        seen, longest = copy_progress(status, app.window(VESK_TITLE))
        partial = [v for v, m in seen if 0 < v < m]
        if not partial:
            raise Failure("the bar never showed a part of the copy: " + repr(sorted(seen)))
        for part, what in (("first", "once the copy began"), ("copy", "while the bar moved"),
                           ("after", "after the bar was full, until the end")):
            took, at = longest[part]
            print("longest wait for the window to answer %s: %.0f ms (bar at %.0f %%)" % (what, took * 1000, at * 100))
        wait_for("戻る enabled", lambda: enabled(status.back))
        if not os.path.exists(os.path.join(card, "VESK_DS", "CDATA", "DEF.dat")):
            raise Failure("no DEF.dat on the card")
        app.press("戻る")
        app.button("プログラムの終了")
        quit_vesk(app)
    finally:
        app.kill()


def on_card_at(log, moment):
    """The bytes the write-back card held at moment (time.monotonic), from its log."""
    held = 0
    try:
        with open(log) as f:
            for line in f:
                when, total = line.split()
                if float(when) <= moment:
                    held = max(held, int(total))
    except FileNotFoundError:
        pass
    return held


def watch_copy(app, status, log, until, limit=LIMIT):
    """Reads the bar until until() is true: the longest time the window took to answer (ms)
    and the readings in which the bar showed more bytes than the card held."""
    longest = 0.0
    beyond = []
    end = time.monotonic() + limit
    while time.monotonic() < end:
        before = time.monotonic()
        try:
            value = status.bar.queryValue().currentValue
        except Exception:
            value = None
        answered = time.monotonic()
        longest = max(longest, answered - before)
        if value is not None:
            held = on_card_at(log, answered)
            if value > held:  # the bar counts bytes (one unit each below 2 GB)
                beyond.append((value, held))
        try:
            if until():
                return longest * 1000, beyond
        except Exception:
            pass
        time.sleep(0.02)
    raise Failure("the run did not get there in time")


@case
def vesk_progress_on_a_write_back_card():
    """A card behind a write cache: the bar shows only bytes a sync put on the card, the window
    answers through the copy, the re-run's comparison and every sync, and 中止 takes effect
    soon. The times go into the report; the bar's bytes are checked against the card's."""
    catalog, card = prepare_folders()
    log = os.path.join(home(), "card-log")
    app = start_vesk(slow=True, rate=300000, write_back_log=log)
    try:
        report = []
        status = walk_to_run(app, catalog, card)
        status.wait_caption("ファイルコピー中です。")
        took, beyond = watch_copy(app, status, log, lambda: status.caption.name in ("作業終了しました。", "エラー発生"))
        if status.caption.name != "作業終了しました。":
            raise Failure("the first run failed: " + text_of(status.log))
        report.append("first copy: longest wait for the window %.0f ms" % took)
        if beyond:
            raise Failure("the bar showed more bytes than the card held (bar, card): %r" % beyond[:5])
        if "カードへの書き込み " not in text_of(status.log):
            raise Failure("no line of the copy's time in the log: " + text_of(status.log))

        # The re-run compares the card with the work tree and writes nothing.
        wait_for("戻る enabled", lambda: enabled(status.back))
        app.press("戻る")
        status = walk_to_run(app, catalog, card)
        # Its copy is short (nothing to write): watched from the start, not from its caption.
        took, beyond = watch_copy(app, status, log, lambda: status.caption.name in ("作業終了しました。", "エラー発生"))
        if status.caption.name != "作業終了しました。":
            raise Failure("the re-run failed: " + text_of(status.log))
        report.append("re-run (conversion and comparison): longest wait for the window %.0f ms" % took)
        if beyond:
            raise Failure("the re-run's bar showed more bytes than the card held: %r" % beyond[:5])

        # A card emptied: 中止 once the bar moved, timed to the caption that says it stopped.
        wait_for("戻る enabled", lambda: enabled(status.back))
        shutil.rmtree(os.path.join(card, "VESK_DS"))
        os.remove(log)
        app.press("戻る")
        status = walk_to_run(app, catalog, card)
        status.wait_caption("ファイルコピー中です。")
        took, beyond = watch_copy(app, status, log, lambda: status.bar.queryValue().currentValue > 0)
        wait_for("中止 enabled", lambda: enabled(status.stop))
        pressed = time.monotonic()
        press(status.stop)
        status.wait_caption("作業を中断しました")
        report.append("中止: the run stopped %.0f ms after the click" % ((time.monotonic() - pressed) * 1000))
        if beyond:
            raise Failure("the bar showed more bytes than the card held before 中止: %r" % beyond[:5])
        for line in report:
            print(line)
        wait_for("戻る enabled", lambda: enabled(status.back))
        app.press("戻る")
        app.button("プログラムの終了")
        quit_vesk(app)
    finally:
        app.kill()


@case
def vesk_stop_and_close_question():
    catalog, card = prepare_folders()
    app = start_vesk(slow=True, rate=300000)
    try:
        status = walk_to_run(app, catalog, card)
        status.wait_caption("ファイルコピー中です。")
        wait_for("中止 enabled", lambda: enabled(status.stop))
        press(status.stop)
        status.wait_caption("作業を中断しました")
        screenshot("vesk-Stopped", app.window(VESK_TITLE))
        wait_for("戻る enabled", lambda: enabled(status.back))
        if enabled(status.stop):
            raise Failure("中止 still enabled after the stop")
        note = "のデータは不完全です。もう一度データ変換を行ってください。"
        if note not in text_of(status.log):
            raise Failure("no note of the incomplete card in the log: " + text_of(status.log))
        leftovers = [f for _, _, files in os.walk(card) for f in files if f.startswith(".vesk-tmp-")]
        if leftovers:
            raise Failure("temporary files left on the card: " + ", ".join(leftovers))

        # Again; closing during the copy asks; いいえ goes on, then はい stops and closes.
        app.press("戻る")
        status = walk_to_run(app, catalog, card)
        status.wait_caption("ファイルコピー中です。")
        if not close_window(VESK_TITLE):
            raise Failure("no window to close")
        answer_prefix(app, "作業中です。中止して終了しますか？", "いいえ")
        if app.process.poll() is not None:
            raise Failure("vesk ended after いいえ")
        close_window(VESK_TITLE)
        answer_prefix(app, "作業中です。中止して終了しますか？", "はい")
        if app.finish() != 0:
            raise Failure("vesk did not end cleanly after the stop")
    finally:
        app.kill()


def files_below(root):
    """The files below root, as paths relative to it."""
    return {os.path.relpath(os.path.join(d, f), root) for d, _, files in os.walk(root) for f in files}


def terminate(app):
    """kill -TERM, as a user or the session's end sends it."""
    subprocess.run(["kill", "-TERM", str(app.process.pid)], check=True)


@case
def vesk_stops_for_a_signal():
    """kill -TERM mid-copy: the run stops at its next file boundary, leaving the card's tree
    incomplete (files of the work tree missing, no temporary file), and vesk exits with 143;
    kill -TERM to an idle window: it closes, and vesk exits with 143."""
    catalog, card = prepare_folders()
    app = start_vesk(slow=True, rate=300000)
    try:
        work = os.path.join(os.path.dirname(app.process.args[0]), "DATA")
        status = walk_to_run(app, catalog, card)
        status.wait_caption("ファイルコピー中です。")
        copied = lambda: {f for f in files_below(os.path.join(card, "VESK_DS")) if not os.path.basename(f).startswith(".vesk")}
        wait_for("a file copied to the card", lambda: len(copied()) > 0)
        started = time.monotonic()
        terminate(app)
        code = app.finish()
        print("vesk ended %.0f ms after SIGTERM" % ((time.monotonic() - started) * 1000))
        if code != 143:
            raise Failure("vesk's exit status after SIGTERM mid-copy: %r, not 143" % code)
        on_card = copied()
        in_work = {f for f in files_below(work) if not os.path.basename(f).startswith(".vesk")}
        leftovers = [f for f in files_below(card) if os.path.basename(f).startswith(".vesk-tmp-")]
        if leftovers:
            raise Failure("temporary files left on the card: " + ", ".join(leftovers))
        if not on_card or not in_work - on_card:
            raise Failure("the card holds %d of the work tree's %d files: the copy was not stopped midway"
                          % (len(on_card & in_work), len(in_work)))
    finally:
        app.kill()

    app = start_vesk()
    try:
        app.button("プログラムの終了")  # the main menu is up
        terminate(app)
        code = app.finish()
        if code != 143:
            raise Failure("idle vesk's exit status after SIGTERM: %r, not 143" % code)
    finally:
        app.kill()


@case
def vesk_killed_mid_copy_leaves_the_mark():
    """kill -KILL mid-copy: the card keeps the mark of an unfinished copy, VESK_DS/.vesk-incomplete,
    and vesk-cli check reports it (exit 1); a conversion that then ends well removes it."""
    catalog, card = prepare_folders()
    tree = os.path.join(card, "VESK_DS")
    mark = os.path.join(tree, ".vesk-incomplete")
    cli = os.path.join(BUILD, "cli", "vesk-cli")
    app = start_vesk(slow=True, rate=300000)
    try:
        work = os.path.join(os.path.dirname(app.process.args[0]), "DATA")
        status = walk_to_run(app, catalog, card)
        status.wait_caption("ファイルコピー中です。")
        copied = lambda: {f for f in files_below(tree) if not os.path.basename(f).startswith(".vesk")}
        wait_for("a file copied to the card", lambda: len(copied()) > 0)
        subprocess.run(["kill", "-KILL", str(app.process.pid)], check=True)
        code = app.finish()
        if code != -signal.SIGKILL:
            raise Failure("vesk's exit status after SIGKILL: %r" % code)
    finally:
        app.kill()
    in_work = {f for f in files_below(work) if not os.path.basename(f).startswith(".vesk")}
    if not in_work - copied():
        raise Failure("the card holds every file of the work tree: the copy was not killed midway")
    if not os.path.exists(mark):
        raise Failure("no mark of an unfinished copy on the card: " + ", ".join(sorted(files_below(tree))))
    check = subprocess.run([cli, "check", tree], capture_output=True, text=True)
    print("vesk-cli check after the kill: exit %d; %s" % (check.returncode, check.stderr.strip().replace("\n", " / ")))
    if check.returncode != 1:
        raise Failure("vesk-cli check's exit status: %d, not 1" % check.returncode)
    said = "前回のカードへの書き込みが最後まで終わっていません。もう一度データ変換を行ってください。: " + mark
    if said not in check.stderr.splitlines():
        raise Failure("vesk-cli check did not report the mark: " + check.stderr)

    again = subprocess.run([cli, "convert", catalog, card, "--work", work], capture_output=True, text=True)
    if again.returncode != 0:
        raise Failure("the conversion after the kill failed: " + again.stderr)
    if os.path.exists(mark):
        raise Failure("the mark stayed after a conversion that ended well")
    check = subprocess.run([cli, "check", tree], capture_output=True, text=True)
    if check.returncode != 0:
        raise Failure("vesk-cli check after the conversion: exit %d: %s" % (check.returncode, check.stderr))


@case
def vesk_folder_pages_answer_the_keyboard():
    catalog, card = prepare_folders()
    for name in ("a-first", "b-second"):
        os.makedirs(os.path.join(home(), name), exist_ok=True)
    app = start_vesk()
    try:
        app.press("「CD-ROM Catalog」 から各種データをＤＳ用に変換")
        app.press("次へ")
        choose(app, os.path.join(home(), "a-first"))
        # The hint under the box: no definition file in this folder.
        app.label_text("このフォルダには CDATA/C??DEF.TXT がありません")
        screenshot("vesk-Hint", app.window(VESK_TITLE))
        key("Down")
        wait_for("the keyboard's folder in the box", lambda: box_text(app) == os.path.join(home(), "b-second"))
        # F5 shows a folder made after the start.
        os.makedirs(os.path.join(home(), "b-third"))
        key("F5")
        cell(app, tree_of(app), "b-third")
        choose(app, catalog)
        wait_for("no hint for the catalog", lambda: find(app.root, pyatspi.ROLE_LABEL,
                                                         "このフォルダには CDATA/C??DEF.TXT がありません") is None)
        key("Return")  # presses 次へ
        app.label_text("変換済みデータを保存するフォルダを指定して下さい。")
    finally:
        app.kill()


def focused(root):
    """The widget with the keyboard focus below root, looked for on what is shown only (the
    pages behind keep their trees). A tree's current cell says it is focused whether the
    tree has the focus or not: the tree's own state tells."""
    stack = [root]
    while stack:
        n = stack.pop()
        try:
            if not showing(n) and n is not root:
                continue
            if n.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM):
                continue
            if n.getState().contains(pyatspi.STATE_FOCUSED):
                return n
            count = min(n.childCount, 2000)
        except Exception:
            continue
        for i in reversed(range(count)):
            try:
                child = n.getChildAtIndex(i)
            except Exception:
                child = None
            if child is not None:
                stack.append(child)
    return None


def is_focused(root, role, name):
    n = focused(root)
    return n is not None and n.getRole() in role and n.name == name


def tab_to(app, role, name):
    """Tab until the widget of a role (or of one of several) and name has the focus."""
    roles = role if isinstance(role, tuple) else (role,)
    for _ in range(12):
        try:
            wait_for("the focus to settle", lambda: focused(app.root) is not None, 5)
        except Failure:
            pass
        if is_focused(app.root, roles, name):
            return
        key("Tab")
    n = focused(app.root)
    raise Failure("Tab never reached %s; the focus is on %s" % (name, "nothing" if n is None else
                                                                     "%s %r" % (n.getRoleName(), n.name)))


def focus_vesk():
    """The frame gets the keyboard, as a window manager gives it to a window mapped or
    shown again after its box closed."""
    if not focus_window(VESK_TITLE):
        raise Failure("no vesk window to focus")


@case
def vesk_whole_conversion_by_the_keyboard_alone():
    """Every step by keys: the menu, the introduction, both folder pages (a folder typed in
    the tree, back and forward again, Space on the folder still highlighted), 設定 by Alt+S,
    データのみ変換 by the arrow keys, the question, the status window, the end."""
    catalog, card = prepare_folders()
    app = start_vesk()
    trees = (pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TABLE)
    source_line = "変換元データのあるフォルダを指定して下さい。"
    destination_line = "変換済みデータを保存するフォルダを指定して下さい。"
    try:
        app.window(VESK_TITLE)
        focus_vesk()
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "「CD-ROM Catalog」 から各種データをＤＳ用に変換")
        key("Return")
        app.label_text("作業を開始してもよろしいですか？")
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "次へ")
        key("space")

        # The source: its tree has the focus; the folder's name typed chooses it.
        app.label_text(source_line)
        tab_to(app, trees, source_line)
        type_text(os.path.basename(catalog))
        wait_for("the box to show " + catalog, lambda: box_text(app) == catalog)
        key("Return")  # in the tree: 次へ

        app.label_text(destination_line)
        tab_to(app, trees, destination_line)
        type_text(os.path.basename(card))
        wait_for("the box to show " + card, lambda: box_text(app) == card)

        # Back twice by Enter on 戻る (not 次へ), forward again: each box is empty over the
        # folder still highlighted, and Space on the tree chooses it.
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "戻る")
        key("Return")
        app.label_text(source_line)
        wait_for("the source box kept", lambda: box_text(app) == catalog)
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "戻る")
        key("Return")
        app.label_text("作業を開始してもよろしいですか？")
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "次へ")
        key("Return")
        app.label_text(source_line)
        wait_for("an empty source box", lambda: box_text(app) == "")
        tab_to(app, trees, source_line)
        key("space")
        wait_for("Space to choose " + catalog, lambda: box_text(app) == catalog)
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "次へ")
        key("Return")
        app.label_text(destination_line)
        wait_for("an empty destination box", lambda: box_text(app) == "")
        tab_to(app, trees, destination_line)
        key("space")
        wait_for("Space to choose " + card, lambda: box_text(app) == card)

        # 設定 by Alt+S; データのみ変換 by the arrow key; 決定 by Enter.
        key("s", held="Alt")
        data_only = wait_for("the type page", lambda: find(app.root, pyatspi.ROLE_RADIO_BUTTON, "データのみ変換"))
        tab_to(app, pyatspi.ROLE_RADIO_BUTTON, "データと画像を変換")
        key("Down")
        wait_for("データのみ変換 chosen", lambda: data_only.getState().contains(pyatspi.STATE_CHECKED))
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "決定")
        key("Return")
        app.label_text(destination_line)
        wait_for("the destination box kept", lambda: box_text(app) == card)

        # Enter in the tree starts the run; Enter in the question answers its default, はい.
        status = StatusWindow(app)
        tab_to(app, trees, destination_line)
        key("Return")
        box = app.dialog_with("以下の設定でデータ作成作業を開始します。")
        wait_for("the question to have the keyboard", lambda: box.getState().contains(pyatspi.STATE_ACTIVE))
        key("Return")
        status.wait_caption("作業終了しました。")
        wait_for("戻る enabled", lambda: enabled(status.back))
        focus_vesk()
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "戻る")
        key("Return")
        tab_to(app, pyatspi.ROLE_PUSH_BUTTON, "プログラムの終了")
        key("space")
        if app.finish() != 0:
            raise Failure("vesk did not end cleanly")

        tree = os.path.join(card, "VESK_DS")
        if not os.path.exists(os.path.join(tree, "CDATA", "DEF.dat")):
            raise Failure("no DEF.dat on the card")
        pictures = [d for d in os.listdir(tree) if d.startswith("PDATA")]
        if pictures:
            raise Failure("データのみ変換 wrote pictures: " + ", ".join(pictures))
    finally:
        app.kill()


@case
def pellaro_names_and_an_unchanged_close():
    exe = program_copy(os.path.join("colour_editor", "pellaro"), "pellaro")
    app = App([exe])
    try:
        app.window(PELLARO_TITLE)
        missing = unnamed_widgets(app.root)
        if missing:
            raise Failure("widgets without an accessible name: " + ", ".join(missing))
        app.button("色9 文字 変更")
        # Nothing changed: closing asks nothing and ends the program.
        if not close_window(PELLARO_TITLE):
            raise Failure("no window to close")
        if app.finish() != 0:
            raise Failure("pellaro did not end cleanly")
    finally:
        app.kill()


def in_window(window, role, name):
    """A showing widget of one window by role and name (the frame holds a 次へ too)."""
    return wait_for(name + " in " + window.name, lambda: find(window, role, name))


def selected_item(window):
    for n in walk(window):
        try:
            if n.getRole() == pyatspi.ROLE_LIST_ITEM and n.getState().contains(pyatspi.STATE_SELECTED):
                return n.name
        except Exception:
            pass
    return None


def set_text(field, text):
    field.queryEditableText().setTextContents(text)
    wait_for("the field to hold " + text, lambda: text_of(field) == text)


def dialog_button(dialog, names):
    """The dialog's push button named one of names (Qt's own texts, translated or not, with
    or without their access key: "開く(O)")."""
    def look():
        for b in find_all(dialog, pyatspi.ROLE_PUSH_BUTTON):
            name = (b.name or "").replace("&", "")
            if any(name == n or name.startswith(n + "(") for n in names) and showing(b) and enabled(b):
                return b
        return None
    try:
        return wait_for(" or ".join(names) + " in " + (dialog.name or "the dialog"), look)
    except Failure as failure:
        raise Failure(str(failure) + "; its buttons: " + ", ".join(
            repr(b.name) for b in find_all(dialog, pyatspi.ROLE_PUSH_BUTTON)))


def file_dialog(app, title, path, accept):
    """Answers Qt's file dialog: the file's path typed into its name box, then accept."""
    d = app.dialog(title)
    field = wait_for("the file name box", lambda: next(
        (n for n in walk(d) if n.getRole() == pyatspi.ROLE_TEXT and showing(n)
         and n.getState().contains(pyatspi.STATE_EDITABLE)), None))
    set_text(field, path)
    press(dialog_button(d, accept))
    wait_for("the file dialog to close", lambda: not showing(d) or d not in app.top_levels())


def write_check_list(path, first_cut):
    """A check list CSV with one check of colour 3 on the circle of the first cut."""
    with open(path, "wb") as f:
        f.write(b"CATAROM,100,ComicMarket88,Windows\r\n0,3," + str(first_cut).encode() + b",,,,,,,,,,,,,,,,\r\n")


@case
def vesk_card_viewer_and_check_list_import():
    catalog, card = prepare_folders()
    app = start_vesk()
    try:
        status = walk_to_run(app, catalog, card)
        status.wait_caption("作業終了しました。")
        log = text_of(status.log)
        for line in ("日数: 3 ", "カットページ 21 枚", "問題はありません"):
            if line not in log:
                raise Failure("no card check summary (" + line + ") in the log: " + log)

        # The card's pictures: the first cut page, then the next one.
        app.press("カードを見る")
        viewer = app.window("カードの画像")
        first = wait_for("a picture chosen", lambda: selected_item(viewer))
        if not first.endswith("ページ"):
            raise Failure("the viewer opens on " + first + ", not a cut page")
        if enabled(in_window(viewer, pyatspi.ROLE_PUSH_BUTTON, "前へ")):
            raise Failure("前へ enabled on the first picture")
        press(in_window(viewer, pyatspi.ROLE_PUSH_BUTTON, "次へ"))
        second = wait_for("the next picture", lambda: (lambda s: s if s != first else None)(selected_item(viewer)))
        if not second.endswith("ページ"):
            raise Failure("次へ went from " + first + " to " + second)
        missing = unnamed_widgets(viewer)
        if missing:
            raise Failure("viewer widgets without an accessible name: " + ", ".join(missing))
        press(in_window(viewer, pyatspi.ROLE_PUSH_BUTTON, "閉じる"))
        wait_for("the viewer to close", lambda: not showing(viewer))
        print("the viewer showed %s, then %s" % (first, second))

        # The check list import to its closing message, onto the card chosen by its root.
        wait_for("戻る enabled", lambda: enabled(status.back))
        press(status.back)
        dates = open(os.path.join(os.path.dirname(app.process.args[0]), "DATA", "CDATA", "L_Date.dat"), "rb").read()
        csv = os.path.join(home(), "check.csv")
        write_check_list(csv, dates[6] | dates[7] << 8)
        check1 = os.path.join(card, "VESK_DS", "CheckList", "Check1.dat")
        before = open(check1, "rb").read()
        app.press("サークルチェックファイル(Ver.1形式) をＤＳ用に変換")
        app.press("ファイル選択")
        file_dialog(app, "サークルチェックファイルの指定", csv, ("開く", "Open"))
        app.press("次へ")
        app.label_text("変換されたデータを保存するフォルダを指定して下さい。")
        choose(app, card)
        app.label_text("カードの VESK_DS フォルダを選んでください")
        app.press("次へ")
        answer_prefix(app, "に取り込みますか？", "はい")
        answer_prefix(app, "以下の設定でデータ作成作業を開始します。", "はい")
        answer_prefix(app, "作業が終了しました。", "OK")
        if open(check1, "rb").read() == before:
            raise Failure("the import left Check1.dat as it was")
        quit_vesk(app)
    finally:
        app.kill()


def box_label(dialog, text):
    """The text of the label in a message box that holds text."""
    for n in walk(dialog):
        try:
            if n.getRole() == pyatspi.ROLE_LABEL and text in (n.name or ""):
                return n.name
        except Exception:
            pass
    raise Failure("no label with " + text + " in the box")


def import_onto_card(app, csv, card, shot=None):
    """The check list import of csv onto the card chosen by its root, from the main menu to the
    closing box, which is answered (and kept as the picture shot); returns the box's text."""
    app.press("サークルチェックファイル(Ver.1形式) をＤＳ用に変換")
    app.press("ファイル選択")
    file_dialog(app, "サークルチェックファイルの指定", csv, ("開く", "Open"))
    app.press("次へ")
    app.label_text("変換されたデータを保存するフォルダを指定して下さい。")
    choose(app, card)
    app.press("次へ")
    answer_prefix(app, "に取り込みますか？", "はい")
    answer_prefix(app, "以下の設定でデータ作成作業を開始します。", "はい")
    box = app.dialog_with("作業が終了しました。")
    text = box_label(box, "作業が終了しました。")
    if shot:
        screenshot(shot, box)
    answer_prefix(app, "作業が終了しました。", "OK")
    return text


def check_list_lines(first_cut, checks):
    """A check list CSV: (serial, colour, memo) lines on the day of first_cut."""
    lines = [b"CATAROM,100,ComicMarket88,Windows"]
    for serial, colour, memo in checks:
        fields = [b""] * 19
        fields[0], fields[1], fields[2], fields[17] = str(serial).encode(), str(colour).encode(), \
            str(first_cut).encode(), memo.encode()
        lines.append(b",".join(fields))
    return b"\r\n".join(lines) + b"\r\n"


def files_below(folder):
    """Every file below folder with its bytes, by relative path."""
    found = {}
    for top, _, files in os.walk(folder):
        for f in files:
            path = os.path.join(top, f)
            with open(path, "rb") as data:
                found[os.path.relpath(path, folder)] = data.read()
    return found


def convert_sample(app, catalog, card):
    status = walk_to_run(app, catalog, card)
    status.wait_caption("作業終了しました。")
    wait_for("戻る enabled", lambda: enabled(status.back))
    press(status.back)
    app.button("プログラムの終了")


@case
def vesk_import_twice_keeps_the_first_in_a_backup():
    catalog, card = prepare_folders()
    app = start_vesk()
    try:
        convert_sample(app, catalog, card)
        dates = open(os.path.join(os.path.dirname(app.process.args[0]), "DATA", "CDATA", "L_Date.dat"), "rb").read()
        first_cut = dates[6] | dates[7] << 8
        check_list = os.path.join(card, "VESK_DS", "CheckList")
        csv = os.path.join(home(), "first.csv")
        with open(csv, "wb") as f:
            f.write(check_list_lines(first_cut, [(0, 3, "memo"), (5, 4, ""), (10, 5, "")]))
        # The fresh card holds no checks: nothing to keep.
        text = import_onto_card(app, csv, card)
        if "退避" in text or any(n.startswith("Backup-") for n in os.listdir(check_list)):
            raise Failure("a backup of a card without checks: " + text)
        first = files_below(check_list)

        # The second list replaces the first's checks; they are kept in the backup it names.
        csv = os.path.join(home(), "second.csv")
        with open(csv, "wb") as f:
            f.write(check_list_lines(first_cut, [(1, 2, "")]))
        text = import_onto_card(app, csv, card, "vesk-ImportBackup")
        prefix = "カードのチェックデータを退避しました: "
        if prefix not in text:
            raise Failure("the closing box names no backup: " + text)
        backup = text.split(prefix, 1)[1].strip()
        if os.path.dirname(backup) != check_list or not os.path.basename(backup).startswith("Backup-"):
            raise Failure("the backup is not a folder of the card's CheckList: " + backup)
        kept = files_below(backup)
        for name in ("Check1.dat", "C_Memo1.dat"):
            if kept.get(name) != first[name]:
                raise Failure(name + " of the first import is not in the backup")
        now = open(os.path.join(check_list, "Check1.dat"), "rb").read()
        if now[0] | now[1] << 8 != 1:
            raise Failure("the card does not hold the second list's one check")
        print("the second import kept the first in " + os.path.basename(backup))
        quit_vesk(app)
    finally:
        app.kill()


@case
def vesk_pictures_of_another_catalog_are_refused():
    catalog, card = prepare_folders()
    other = os.path.join(home(), "other-catalog")
    shutil.copytree(SAMPLE, other)
    definition = os.path.join(other, "CDATA", "C88DEF.TXT")
    text = open(definition, "rb").read()
    with open(definition, "wb") as f:
        f.write(text.replace(b"\n88\t", b"\n78\t", 1))
    app = start_vesk()
    try:
        convert_sample(app, catalog, card)
        before = files_below(os.path.join(card, "VESK_DS"))

        app.press("「CD-ROM Catalog」 から各種データをＤＳ用に変換")
        app.press("次へ")
        app.label_text("変換元データのあるフォルダを指定して下さい。")
        choose(app, other)
        app.press("次へ")
        app.label_text("変換済みデータを保存するフォルダを指定して下さい。")
        choose(app, card)
        app.press("設定")
        press(wait_for("画像のみ変換", lambda: find(app.root, pyatspi.ROLE_RADIO_BUTTON, "画像のみ変換")))
        app.press("決定")
        status = StatusWindow(app)
        app.press("次へ")
        answer_prefix(app, "以下の設定でデータ作成作業を開始します。", "はい")
        refusal = "変換元のカタログが変換済みデータと一致しません。「データと画像を変換」で変換してください"
        screenshot("vesk-PicturesRefused", app.dialog_with(refusal))
        answer_prefix(app, refusal, "OK")
        status.wait_caption("エラー発生")
        if refusal not in text_of(status.log):
            raise Failure("the log does not say why: " + text_of(status.log))
        wait_for("戻る enabled", lambda: enabled(status.back))
        if files_below(os.path.join(card, "VESK_DS")) != before:
            raise Failure("the refused run changed the card")
        press(status.back)
        quit_vesk(app)
    finally:
        app.kill()


def colour_spin_boxes(dialog):
    """Qt's colour dialog: its red, green and blue boxes (after hue, saturation and value)."""
    boxes = wait_for("the colour boxes", lambda: (lambda b: b if len(b) >= 6 else None)(
        [n for n in find_all(dialog, pyatspi.ROLE_SPIN_BUTTON) if showing(n)]))
    return boxes[3:6]


@case
def pellaro_change_load_save_and_close_question():
    exe = program_copy(os.path.join("colour_editor", "pellaro"), "pellaro")
    csv = os.path.join(home(), "colours.csv")
    with open(csv, "wb") as f:
        f.write(b"CATAROM,100,ComicMarket88,Windows\r\nCOLOR,2,0080F8\r\n")
    saved = os.path.join(home(), "vesk_chk.col")
    app = App([exe])
    try:
        app.window(PELLARO_TITLE)
        # Load: colour 2's back from the file (an edit like a change: no save).
        app.press("チェックリスト読込")
        file_dialog(app, "チェックリストファイルを開く", csv, ("開く", "Open"))
        # Change colour 1's back in Qt's colour dialog.
        app.press("色1 バック 変更")
        dialog = wait_for("the colour dialog", lambda: next(
            (w for w in app.top_levels() if w.getRole() == pyatspi.ROLE_DIALOG and showing(w)), None))
        for box, value in zip(colour_spin_boxes(dialog), (0x12, 0xAB, 0x34)):
            box.queryValue().currentValue = value
            wait_for("the colour box at %d" % value, lambda: int(box.queryValue().currentValue) == value)
        press(dialog_button(dialog, ("OK",)))
        wait_for("the colour dialog to close", lambda: not showing(dialog) or dialog not in app.top_levels())

        question = "変更を保存しますか？"
        # キャンセル keeps the window; はい then a cancelled save dialog keeps it too.
        close_window(PELLARO_TITLE)
        answer_prefix(app, question, "キャンセル")
        close_window(PELLARO_TITLE)
        answer_prefix(app, question, "はい")
        d = app.dialog("VESK-DS用チェックカラーデータの保存")
        press(dialog_button(d, ("キャンセル", "Cancel")))
        wait_for("the save dialog to close", lambda: not showing(d) or d not in app.top_levels())
        if app.process.poll() is not None:
            raise Failure("pellaro ended although the save was cancelled")
        # はい and a save: the file, its message, and the program ends.
        close_window(PELLARO_TITLE)
        answer_prefix(app, question, "はい")
        file_dialog(app, "VESK-DS用チェックカラーデータの保存", saved, ("保存", "Save"))
        answer_prefix(app, "が指定された場所に作成されました。", "OK")
        if app.finish() != 0:
            raise Failure("pellaro did not end cleanly after saving")
        data = open(saved, "rb").read()
        if len(data) != 54 or data[0:3] != bytes([0x10, 0xA8, 0x30]) or data[6:9] != bytes([0xF8, 0x80, 0x00]):
            raise Failure("the saved colours are not the changed and loaded ones: " + data.hex())
    finally:
        app.kill()
