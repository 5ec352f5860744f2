#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and peak memory of rapidomath against a bare Qt window.

Each run starts a program with RAPIDO_QUIT_AFTER_FIRST_PAINT set: it prints the monotonic clock
at its first paint and quits. The time is from just before exec to that paint; the memory is
the child's maximum resident set (wait4). The two programs alternate, several runs each, and
the medians are compared, since this machine is shared and noisy.

Usage: startup.py BUILD_DIR [--runs N] [--platform offscreen|xcb]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def run_once(argv, cwd, env):
    start = time.monotonic_ns()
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

    env = dict(os.environ, RAPIDO_QUIT_AFTER_FIRST_PAINT="1", QT_QPA_PLATFORM=args.platform)
    folder = classroom_folder()
    programs = {
        "rapidomath": [os.path.join(args.build, "app", "rapidomath")],
        "bare window": [os.path.join(args.build, "bench", "bare-window")],
    }
    for argv in programs.values():  # warm the caches once
        run_once(argv, folder, env)
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    for _ in range(args.runs):
        for name, argv in programs.items():
            ms, mib = run_once(argv, folder, env)
            times[name].append(ms)
            memory[name].append(mib)

    base_t = statistics.median(times["bare window"])
    base_m = statistics.median(memory["bare window"])
    app_t = statistics.median(times["rapidomath"])
    app_m = statistics.median(memory["rapidomath"])
    print(f"start-up ({args.platform}, {args.runs} runs each, medians)")
    print(f"  time to first paint: rapidomath {app_t:.1f} ms, bare window {base_t:.1f} ms, "
          f"ratio {app_t / base_t:.2f} (goal <= 1.15)")
    print(f"  peak memory:         rapidomath {app_m:.1f} MiB, bare window {base_m:.1f} MiB, "
          f"ratio {app_m / base_m:.2f} (goal <= 1.15)")


if __name__ == "__main__":
    main()
