#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release (build-bench/, or $BENCH_BUILD_DIR) and runs them.
#   bench/run.sh [generator|startup|scale|timing|lock|sound|all]   (default: all)
# The machine may be shared: read the figures as orders of magnitude, and compare medians.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$src/build-bench}"
what="${1:-all}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$src" -B "$build" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DRAPIDO_BUILD_BENCH=ON \
    -DRAPIDO_BUILD_TESTS=ON >/dev/null

if [[ "$what" == generator || "$what" == all ]]; then
    cmake --build "$build" --target generator-bench -j"$(nproc)"
    # Median of three repetitions of every benchmark: one time per question, per kind code.
    "$build/bench/generator-bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_display_aggregates_only=true
fi
if [[ "$what" == startup || "$what" == all ]]; then
    cmake --build "$build" --target rapidomath bare-window -j"$(nproc)"
    python3 "$src/bench/startup.py" "$build" --platform offscreen
    if command -v Xvfb >/dev/null; then
        Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb=$!
        sleep 1
        DISPLAY=:77 python3 "$src/bench/startup.py" "$build" --platform xcb
        kill "$xvfb"
    fi
fi
if [[ "$what" == scale || "$what" == all ]]; then
    cmake --build "$build" --target results-scale report-scale report-window-scale report-journal-scale \
        -j"$(nproc)"
    "$build/bench/results-scale"
    "$build/bench/report-scale"
    "$build/bench/report-window-scale"
    "$build/bench/report-journal-scale"
fi
if [[ "$what" == lock || "$what" == all ]]; then
    # The folder's lock, and a series' end with its answer journal (the append of its 20+ lines):
    # a local folder, then an sshfs mount of a folder (local only without FUSE).
    cmake --build "$build" --target lock-cost -j"$(nproc)"
    status=0
    "$src/tests/concurrency/with_sshfs_share.sh" "$build/bench/lock-cost" || status=$?
    if [ "$status" -eq 77 ]; then
        "$build/bench/lock-cost"
    elif [ "$status" -ne 0 ]; then
        exit "$status"
    fi
fi
if [[ "$what" == sound || "$what" == all ]]; then
    # From a click to its sound, the program's player and Qt's QSoundEffect (about 70 s; skipped,
    # status 77, without pulseaudio).
    cmake --build "$build" --target sound-latency -j"$(nproc)"
    for player in player qsoundeffect; do
        status=0
        "$build/bench/sound-latency" "$player" 200 150 || status=$?
        [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
    done
fi
if [[ "$what" == timing || "$what" == all ]]; then
    # About 70 s: 19 verdicts, then a minute of the series clock, a busy process beside it.
    cmake --build "$build" --target series-timing -j"$(nproc)"
    "$build/bench/series-timing"
fi
