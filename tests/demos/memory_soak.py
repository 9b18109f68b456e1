#!/usr/bin/env python3
"""Soak check of the desktop program: runs it headless on the title screen with a memory report
and checks that between two frames its resident memory, the GPU memory manager's live objects
and the GL objects alive in the driver stayed flat (within small allowances).

usage: memory_soak.py PROGRAM WORKDIR [--from N] [--to N] [--rss-allowance-mb MB] [-- extra program flags]

The title screen does not change once it is up, so whatever grows between --from and --to is
held by something made every frame and never given back. Exit status 0 when everything stayed
within its allowance, 1 otherwise (each figure that grew is named), 2 when the run itself failed.
"""
import argparse
import csv
import os
import shutil
import subprocess
import sys

# Live objects that may come and go on a screen that does not change (a text re-laid out, a
# private buffer re-sized): a leak adds one every frame, thousands by the end.
COUNT_ALLOWANCE = 2
COUNTS = ["vertex_buffers", "index_buffers", "textures", "targets", "depth_buffers", "gl_objects"]
# Bytes the memory manager holds may shift as buffers are re-sized.
BYTES_ALLOWANCE = 1 << 20
BYTES = ["buffer_bytes", "texture_bytes", "target_bytes"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("workdir")
    ap.add_argument("--from", dest="first", type=int, default=600)
    ap.add_argument("--to", dest="last", type=int, default=3000)
    ap.add_argument("--rss-allowance-mb", type=float, default=6)
    argv = sys.argv[1:]
    extra = argv[argv.index("--") + 1:] if "--" in argv else []
    a = ap.parse_args(argv[:argv.index("--")] if "--" in argv else argv)

    shutil.rmtree(a.workdir, ignore_errors=True)
    os.makedirs(a.workdir)
    report = os.path.join(a.workdir, "memory.csv")
    cmd = [a.program, "--headless", "--frames", str(a.last), "--documents", os.path.join(a.workdir, "documents"),
           "--memory-report", report] + extra
    run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        print(run.stdout[-4000:])
        print("memory soak: the program ended with status %d" % run.returncode)
        return 2
    with open(report) as f:
        rows = {int(r["frame"]): r for r in csv.DictReader(f)}
    if a.first not in rows or a.last not in rows:
        print("memory soak: the report has no line for frame %d or %d (it has %s)" % (a.first, a.last, sorted(rows)))
        return 2
    first, last = rows[a.first], rows[a.last]

    problems = []
    # The peak at the end covers every moment in between, not just the last.
    rss_growth_kb = int(last["peak_rss_kb"]) - int(first["rss_kb"])
    allowance_kb = int(a.rss_allowance_mb * 1024)
    if rss_growth_kb > allowance_kb:
        problems.append("resident memory grew by %d KB (allowed %d KB)" % (rss_growth_kb, allowance_kb))
    for name in COUNTS:
        grew = int(last[name]) - int(first[name])
        if grew > COUNT_ALLOWANCE:
            problems.append("%s grew from %s to %s" % (name, first[name], last[name]))
    for name in BYTES:
        grew = float(last[name]) - float(first[name])
        if grew > BYTES_ALLOWANCE:
            problems.append("%s grew by %d bytes" % (name, grew))

    print("memory soak: frames %d -> %d: resident %s KB -> peak %s KB (%+d KB, allowed %d KB); "
          "GPU buffers/indexes/textures/targets/depths %s -> %s; GL objects %s -> %s; %s -> %s ms a frame"
          % (a.first, a.last, first["rss_kb"], last["peak_rss_kb"], rss_growth_kb, allowance_kb,
             "/".join(first[n] for n in COUNTS[:5]), "/".join(last[n] for n in COUNTS[:5]),
             first["gl_objects"], last["gl_objects"], first["ms_per_frame"], last["ms_per_frame"]))
    for p in problems:
        print("memory soak: " + p)
    if problems:
        return 1
    print("memory soak: flat")
    return 0


if __name__ == "__main__":
    sys.exit(main())
