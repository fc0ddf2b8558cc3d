#!/usr/bin/python3
"""Runs the benchmark cases of bench/run.sh and prints one table.

Each case is a program run as a child process, several times, the cases taking turns so
that a passing disturbance of the machine touches all of them alike. For every run the
wall time, the processor time (user + system, from the child's resource usage) and the
peak resident memory of the child are taken; the table gives the median of each, then
the ratios between cases, each against its target.

usage: bench/run_cases.py BUILD CACHE OUT RUNS [CASES]
  BUILD  the build folder (vesk-cli, bench programs)
  CACHE  the folder holding the generated catalogs and pictures (made by bench/run.sh)
  OUT    a scratch folder for work trees and data trees, emptied between runs
  RUNS   runs of each case
  CASES  comma-separated keys of the cases to run (default all); ratios whose cases
         were not run are left out
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from typing import Callable, List, Optional


@dataclass
class Case:
    key: str
    title: str
    argv: List[str]
    setup: Optional[Callable[[str], None]] = None   # given the run folder, before timing
    # Seconds the program reports for its own part of the run (replaces the wall time in
    # the ratios when set); parsed from its standard output.
    reported: Optional[str] = None
    # Figures the program prints about its own work (regex with named numeric groups); the
    # median of each is printed under the table.
    figures: Optional[str] = None
    # Bytes of the run's input, given the run folder after setup: the peak memory of the
    # case is held to 3 x the input + 50 MB.
    input_bytes: Optional[Callable[[str], int]] = None
    input_mb: float = 0.0
    walls: List[float] = field(default_factory=list)
    cpus: List[float] = field(default_factory=list)
    peaks: List[float] = field(default_factory=list)
    own: List[float] = field(default_factory=list)
    figure_values: dict = field(default_factory=dict)


def run_once(case, folder):
    if os.path.exists(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    if case.setup:
        case.setup(folder)
    argv = [a.replace("{RUN}", folder) for a in case.argv]
    if case.input_bytes:
        case.input_mb = case.input_bytes(folder) / 1048576.0
    with tempfile.TemporaryFile() as out_file, tempfile.TemporaryFile() as err_file:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdout=out_file, stderr=err_file)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        out_file.seek(0)
        err_file.seek(0)
        out, err = out_file.read(), err_file.read()
    if child.returncode != 0:
        sys.stderr.write("case %s failed (%d): %s\n%s\n" % (case.key, child.returncode, " ".join(argv),
                                                          err.decode("utf-8", "replace")))
        sys.exit(1)
    case.walls.append(wall)
    case.cpus.append(usage.ru_utime + usage.ru_stime)
    case.peaks.append(usage.ru_maxrss / 1024.0)
    if case.reported:
        m = re.search(case.reported, out.decode("utf-8", "replace"))
        if not m:
            sys.stderr.write("case %s: no '%s' in its output\n" % (case.key, case.reported))
            sys.exit(1)
        case.own.append(float(m.group(1)))
    if case.figures:
        m = re.search(case.figures, out.decode("utf-8", "replace"))
        if not m:
            sys.stderr.write("case %s: no '%s' in its output\n" % (case.key, case.figures))
            sys.exit(1)
        for name, value in m.groupdict().items():
            case.figure_values.setdefault(name, []).append(float(value))
    shutil.rmtree(folder)


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    build, cache, out, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    chosen = set(sys.argv[5].split(",")) if len(sys.argv) > 5 and sys.argv[5] else None
    cli = os.path.join(build, "cli", "vesk-cli")
    bench = os.path.join(build, "bench")
    src = os.path.join(out, "sources")
    pages_of = lambda n: sorted(os.path.join(src, "pictures-%d" % n, "PDATA", f)
                                for f in os.listdir(os.path.join(src, "pictures-%d" % n, "PDATA")))
    maps = sorted(os.path.join(src, "pictures-300", "MDATA", f) for f in os.listdir(os.path.join(src, "pictures-300", "MDATA")))
    dates = os.path.join(out, "prepared", "L_Date.dat")
    catalog = lambda s: os.path.join(cache, "catalog-scale%d" % s)
    card = os.path.join(out, "prepared", "card", "VESK_DS")
    full_card = os.path.join(out, "prepared", "full", "VESK_DS")
    data_tree = os.path.join(out, "prepared", "data-tree")

    def work_with_dates(folder):
        os.makedirs(os.path.join(folder, "DATA", "CDATA"))
        shutil.copy(dates, os.path.join(folder, "DATA", "CDATA", "L_Date.dat"))

    def convert(source, kind):
        return [cli, "convert", source, "{RUN}/dest", "--type", kind, "--work", "{RUN}/DATA"]

    def converted_once(folder):
        # The conversion the timed re-run repeats: same work tree, same card.
        subprocess.run([a.replace("{RUN}", folder) for a in convert(catalog(1), "data")], check=True,
                       stdout=subprocess.DEVNULL)

    def million_line_list(folder):
        # A check list of 1,000,000 short circle lines (about 15 MB), written before timing.
        with open(os.path.join(folder, "list.csv"), "w", newline="") as f:
            f.write("CATAROM,1\r\n")
            for i in range(1000000):
                f.write("%d,%d,,,,,,,,m\r\n" % (i % 12000, i % 10))

    def size_of(*paths):
        return sum(os.path.getsize(os.path.join(d, f)) for p in paths for d, _, fs in os.walk(p) for f in fs) \
            if all(os.path.isdir(p) for p in paths) else sum(os.path.getsize(p) for p in paths)

    def write_repeated(f, byte, count):
        # Written in pieces: a child's peak memory counts this process's size when it starts.
        piece = byte * 1048576
        for _ in range(count // len(piece)):
            f.write(piece)
        f.write(byte * (count % len(piece)))

    tab_line = 100000000  # a line of 100 MB of tabs

    def catalog_with_tab_line(folder):
        # The 1x catalog whose definition text ends in a line of 100 MB of tabs.
        source = os.path.join(folder, "source", "CDATA")
        os.makedirs(source)
        for name in os.listdir(os.path.join(catalog(1), "CDATA")):
            shutil.copy(os.path.join(catalog(1), "CDATA", name), source)
            if "DEF" in name.upper():
                with open(os.path.join(source, name), "ab") as f:
                    write_repeated(f, b"\t", tab_line)
                    f.write(b"x\r\n")

    def one_line_list(folder):
        # A check list of one line whose quoted third field is 50 MB long.
        with open(os.path.join(folder, "list.csv"), "wb") as f:
            f.write(b'CATAROM,1,"')
            write_repeated(f, b"y", 50000000)
            f.write(b'"\r\n')

    def card_with_tab_line(folder):
        # The export's card whose day-1 full text ends in a checked circle's line of 100 MB of tabs.
        shutil.copytree(card, os.path.join(folder, "VESK_DS"))
        full = os.path.join(folder, "VESK_DS", "DataFull", "D_Full1.dat")
        with open(full, "rb") as f:
            serial = f.readline().split(b"\t")[0]
        with open(full, "ab") as f:
            f.write(serial + b"\t")
            write_repeated(f, b"\t", tab_line)
            f.write(b"\r\n")

    texts = sorted(os.path.join(catalog(1), "CDATA", f) for f in os.listdir(os.path.join(catalog(1), "CDATA")))
    export_inputs = [os.path.join(card, "CDATA", "DEF.dat"), os.path.join(card, "CDATA", "L_DayTop.dat")]
    for d in range(1, 5):
        export_inputs += [os.path.join(card, "DataFull", "D_Full%d.dat" % d),
                          os.path.join(card, "CheckList", "Check%d.dat" % d),
                          os.path.join(card, "CheckList", "D_Buy%d.dat" % d)]
    full_source = os.path.join(src, "pictures-300")

    cases = [
        Case("image300", "image job, 300 pages + 9 maps (vesk-cli --type pictures)",
             convert(full_source, "pictures"), work_with_dates),
        Case("decode300", "decode-only baseline, same 300 pages + 18 map PNGs",
             [os.path.join(bench, "decode_baseline")] + pages_of(300) + maps),
        Case("pillow300", "Pillow peer, same 300 pages (open, RGB, reduce(2))",
             ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "pillow_peer.py")] + pages_of(300)),
        Case("maps", "image job, the 9 hall maps alone (no pages)",
             convert(os.path.join(src, "maps-only"), "pictures"), work_with_dates),
        Case("image150", "image job, 150 pages + 9 maps",
             convert(os.path.join(src, "pictures-150"), "pictures"), work_with_dates),
        Case("image600", "image job, 600 pages + 9 maps",
             convert(os.path.join(src, "pictures-600"), "pictures"), work_with_dates),
        Case("data1", "data conversion, 4 days x 12000 circles (--type data)", convert(catalog(1), "data")),
        Case("copy1", "copy baseline: read the texts, write the data tree's bytes",
             [os.path.join(bench, "copy_baseline"), data_tree, "{RUN}/copy"] + texts),
        Case("data2", "data conversion, 2x circles", convert(catalog(2), "data")),
        Case("data4", "data conversion, 4x circles", convert(catalog(4), "data")),
        Case("export", "check list export, 4000 checks (vesk-cli export)", [cli, "export", card, "{RUN}"]),
        Case("import1m", "check list import, 1,000,000 short lines (vesk-cli import; peak is the figure)",
             [cli, "import", "{RUN}/list.csv", "{RUN}/CheckList", "--work", card], million_line_list,
             input_bytes=lambda f: size_of(os.path.join(f, "list.csv"))),
        Case("importline", "check list import, one line of 50 MB",
             [cli, "import", "{RUN}/list.csv", "{RUN}/CheckList", "--work", card], one_line_list,
             input_bytes=lambda f: size_of(os.path.join(f, "list.csv"))),
        Case("tabline", "data conversion, a catalog line of 100 MB of tabs",
             [cli, "convert", "{RUN}/source", "{RUN}/dest", "--type", "data", "--work", "{RUN}/DATA"],
             catalog_with_tab_line, input_bytes=lambda f: size_of(os.path.join(f, "source"))),
        Case("exportline", "check list export, a full-text line of 100 MB of tabs",
             [cli, "export", "{RUN}/VESK_DS", "{RUN}"], card_with_tab_line,
             input_bytes=lambda f: size_of(os.path.join(f, "VESK_DS", "DataFull"), os.path.join(f, "VESK_DS", "CheckList"),
                                           os.path.join(f, "VESK_DS", "CDATA"))),
        Case("readexp", "reading the export's input files", [os.path.join(bench, "read_baseline")] + export_inputs),
        Case("fullcli", "full conversion, data + 300 pages + maps, vesk-cli", convert(full_source, "both")),
        Case("fullwin", "the same through vesk's status window (offscreen)",
             [os.path.join(bench, "status_window_bench"), full_source, "{RUN}/dest", "{RUN}", "--type", "both"],
             reported=r"run ([0-9.]+) s"),
        Case("check", "card check, the full catalog's card (vesk-cli check)", [cli, "check", full_card]),
        Case("rerun", "re-run of an unchanged data conversion onto its card", convert(catalog(1), "data"),
             converted_once, figures=r"書き込み (?P<files_written>[0-9]+) 個 \((?P<card_MB_written>[0-9.]+) MB\)、"
                                     r"変更なし (?P<files_unchanged>[0-9]+) 個"),
        Case("verify", "deployment copy of the data tree: copy, read-back, re-run",
             [os.path.join(bench, "card_copy_bench"), data_tree, "{RUN}/card"],
             figures=r"tree (?P<tree_MB>[0-9.]+) MB .*copy (?P<copy_s>[0-9.]+) s; verify (?P<verify_s>[0-9.]+) s "
                     r"\((?P<verify_percent_of_copy>[0-9]+) % .*rerun (?P<rerun_s>[0-9.]+) s, wrote (?P<rerun_MB>[0-9.]+) MB"),
    ]

    if chosen:
        unknown = chosen - {c.key for c in cases}
        if unknown:
            sys.stderr.write("unknown cases: %s (known: %s)\n" % (", ".join(sorted(unknown)), ", ".join(c.key for c in cases)))
            return 2
        cases = [c for c in cases if c.key in chosen]

    for r in range(runs):
        for case in cases:
            run_once(case, os.path.join(out, "run"))
        sys.stderr.write("round %d of %d done\n" % (r + 1, runs))

    by = {c.key: c for c in cases}
    print("Median of %d runs each; work trees and data trees in %s." % (runs, out))
    print("%-62s %9s %9s %9s  %s" % ("case", "wall s", "cpu s", "peak MB", "wall s of each run"))
    for c in cases:
        print("%-62s %9.3f %9.3f %9.1f  %s" % (c.title, median(c.walls), median(c.cpus), median(c.peaks),
                                               " ".join("%.3f" % w for w in c.walls)))
        if c.own:
            print("%-62s %9.3f" % ("  of which the run itself (after Qt start-up)", median(c.own)))
        for name, values in c.figure_values.items():
            print("%-62s %9.3f" % ("  " + name.replace("_", " "), median(values)))

    wall = lambda k: median(by[k].own) if by[k].own else median(by[k].walls)
    process_wall = lambda k: median(by[k].walls)
    # name, numerator, denominator, target
    ratios = [
        ("image job / decode-only baseline", wall, "image300", "decode300", 0.35),
        ("image job / Pillow peer", wall, "image300", "pillow300", 0.4),
        ("data conversion / copy baseline", wall, "data1", "copy1", 3.0),
        ("export / reading its inputs", wall, "export", "readexp", 2.0),
        ("image job 300 / 150 pages", wall, "image300", "image150", 2.2),
        ("image job 600 / 300 pages", wall, "image600", "image300", 2.2),
        ("data conversion 2x / 1x circles", wall, "data2", "data1", 2.2),
        ("data conversion 4x / 2x circles", wall, "data4", "data2", 2.2),
        ("status window run / vesk-cli run (full conversion)", wall, "fullwin", "fullcli", 1.05),
        # The conversion checks the card after its copy: that check costs at most a tenth of it.
        ("card check / full conversion (vesk-cli)", wall, "check", "fullcli", 0.10),
        ("status window process / vesk-cli (with Qt start-up)", process_wall, "fullwin", "fullcli", None),
    ]
    ratios = [(name, of(a) / of(b), target) for name, of, a, b, target in ratios if a in by and b in by]
    print()
    print("%-62s %9s %9s" % ("ratio of median wall times", "ratio", "target"))
    failed = 0
    for name, value, target in ratios:
        verdict = ""
        if target is not None:
            ok = value <= target
            failed += not ok
            verdict = "met" if ok else "NOT MET"
        print("%-62s %9.2f %9s  %s" % (name, value, "<= %.2f" % target if target else "-", verdict))
    full = [by[k] for k in ("fullcli", "fullwin") if k in by]
    if full:
        peak = max(median(c.peaks) for c in full)
        ok = peak <= 100
        failed += not ok
        print("%-62s %7.1f MB %9s  %s" % ("peak memory of a full conversion (larger of cli and window)", peak,
                                           "<= 100", "met" if ok else "NOT MET"))
    if "check" in by:
        took = median(by["check"].walls)
        ok = took <= 2.0
        failed += not ok
        print("%-62s %7.2f s  %9s  %s" % ("card check of the full catalog's card (wall time)", took, "<= 2.00",
                                           "met" if ok else "NOT MET"))
    for c in cases:
        if not c.input_bytes:
            continue
        limit = 3 * c.input_mb + 50
        peak = median(c.peaks)
        ok = peak <= limit
        failed += not ok
        print("%-62s %7.1f MB %9s  %s" % ("peak memory, %s (input %.1f MB)" % (c.key, c.input_mb), peak,
                                           "<= %.0f" % limit, "met" if ok else "NOT MET"))
    if "rerun" in by and by["rerun"].figure_values:
        written = median(by["rerun"].figure_values["card_MB_written"])
        card_mb = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(card) for f in fs) / 1048576.0
        ok = written <= 0.05 * card_mb
        failed += not ok
        print("%-62s %7.1f MB %9s  %s" % ("card bytes a re-run writes (card %.1f MB)" % card_mb, written,
                                           "<= 5 %", "met" if ok else "NOT MET"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
