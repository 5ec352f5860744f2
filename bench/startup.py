#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and peak memory of rapidomath against a bare Qt window.

Each run starts a program with RAPIDO_QUIT_AFTER_FIRST_PAINT set: it prints the monotonic clock
once its first frame is whole (the window and every control painted) and quits. The time is from
just before exec to that frame; the memory is the child's maximum resident set (wait4). The
programs alternate, several runs each, and the medians are compared, since this machine is shared
and noisy.

Besides the goal's baseline (an empty window) two more figures say where the time goes: the same
window showing one line of text (the first text any window draws costs the fonts), and the
program's memory one second after its first frame, once the work it puts off until its window is
up (the sounds) is done.

Usage: startup.py BUILD_DIR [--runs N] [--platform offscreen|xcb]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def run_once(argv, cwd, env, wait_ms=1):
    start = time.monotonic_ns()
    env = dict(env, RAPIDO_QUIT_AFTER_FIRST_PAINT=str(wait_ms))
    proc = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    proc.returncode = os.waitstatus_to_exitcode(status)
    painted = [int(line.split()[1]) for line in err.splitlines() if line.startswith("first-paint ")]
    if proc.returncode != 0 or not painted:
        raise SystemExit(f"{argv[0]} failed (status {proc.returncode}):\n{err}")
    return (painted[0] - start) / 1e6, usage.ru_maxrss / 1024.0


def classroom_folder():
    """A working folder with a default pupil, as a classroom's would be."""
    folder = tempfile.mkdtemp(prefix="rapido-bench-")
    def write(name, lines):
        with open(os.path.join(folder, name), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
    write("CLASSES.txt", ["CM1"])
    write("ELEVESCM1.txt", ["Léa Martin", "Tom Petit"])
    write("DEFAUT.txt", ["CM1", "Léa Martin"])
    return folder


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--platform", default="offscreen")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)

    env = dict(os.environ, QT_QPA_PLATFORM=args.platform)
    folder = classroom_folder()
    bare = os.path.join(args.build, "bench", "bare-window")
    programs = {
        "rapidomath": [os.path.join(args.build, "app", "rapidomath")],
        "bare window": [bare],
        "one label": [bare, "--texte"],
    }
    for argv in programs.values():  # warm the caches once
        run_once(argv, folder, env)
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    settled = []
    for run in range(args.runs):
        for name, argv in programs.items():
            ms, mib = run_once(argv, folder, env)
            times[name].append(ms)
            memory[name].append(mib)
        if run < 5:
            settled.append(run_once(programs["rapidomath"], folder, env, wait_ms=1000)[1])

    base_t = statistics.median(times["bare window"])
    base_m = statistics.median(memory["bare window"])
    app_t = statistics.median(times["rapidomath"])
    app_m = statistics.median(memory["rapidomath"])
    print(f"start-up ({args.platform}, {args.runs} runs each, medians)")
    print(f"  time to first paint: rapidomath {app_t:.1f} ms, bare window {base_t:.1f} ms, "
          f"ratio {app_t / base_t:.2f} (goal <= 1.15)")
    print(f"  peak memory:         rapidomath {app_m:.1f} MiB, bare window {base_m:.1f} MiB, "
          f"ratio {app_m / base_m:.2f} (goal <= 1.15)")
    label_t = statistics.median(times["one label"])
    label_m = statistics.median(memory["one label"])
    print(f"  for reference:       bare window with one label {label_t:.1f} ms, {label_m:.1f} MiB "
          f"(ratio {label_t / base_t:.2f} and {label_m / base_m:.2f}); rapidomath against it: "
          f"{app_t / label_t:.2f} and {app_m / label_m:.2f}")
    print(f"  rapidomath 1 s after its first frame (sounds loaded): "
          f"{statistics.median(settled):.1f} MiB, median of {len(settled)}")


if __name__ == "__main__":
    main()
