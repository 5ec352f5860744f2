#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: first the ordinary build, then the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer (leaks included), whose
# build runs beside the ordinary tests.
# RAPIDO_SKIP_SANITIZERS=1 runs the ordinary build only.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/install-deps.sh"

# Unformatted code fails the run before anything is built.
"$src/scripts/format.sh" --check
# So do types, functions, namespaces and files with French names (scripts/names-allowed.txt
# lists the names that stay as the program's documentation gives them).
"$src/scripts/check-names.py"

# Each build and each test run says what it took, in wall time and in CPU time (the wall time
# depends on what else the machine is doing): the whole run must stay within CI's time.
TIMEFORMAT='  took %0R s (CPU: %0U s user, %0S s system)'
step() {
  echo "== $1"
  shift
  time "$@"
}

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

build="${BUILD_DIR:-$src/build}"
asan="${ASAN_BUILD_DIR:-$src/build-asan}"
sanitizers=1
[ "${RAPIDO_SKIP_SANITIZERS:-0}" = 1 ] && sanitizers=0
jobs="$(nproc)"

step "ordinary build" env BUILD_DIR="$build" "$src/scripts/build.sh"

# The sanitizer build runs while the ordinary tests do, at the lowest priority: many tests wait
# (on timers, windows, sounds, other processes), and the build takes the time they leave, without
# slowing them. Its output goes to a log, shown when it fails.
if ((sanitizers)); then
  asan_log="$(mktemp)"
  # In a session of its own, so that a failure of the ordinary tests stops it at once.
  setsid bash -c 'TIMEFORMAT="  took %0R s (CPU: %0U s user, %0S s system)"
    time nice -n 19 env BUILD_DIR="$1" BUILD_TYPE=Debug "$2/scripts/build.sh" -DRAPIDO_SANITIZE=ON >"$3" 2>&1' \
    sanitizer-build "$asan" "$src" "$asan_log" 2>"$asan_log.time" &
  asan_build=$!
fi

if ! step "ordinary tests" ctest --test-dir "$build" --output-on-failure -j"$jobs"; then
  ((sanitizers)) && kill -- "-$asan_build" 2>/dev/null
  exit 1
fi

if ((sanitizers)); then
  echo "== sanitizer build (beside the ordinary tests)"
  if ! wait "$asan_build"; then
    cat "$asan_log" "$asan_log.time"
    echo "the sanitizer build failed" >&2
    exit 1
  fi
  cat "$asan_log.time"
  rm -f "$asan_log" "$asan_log.time"
fi

if ((sanitizers)); then
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export LSAN_OPTIONS="suppressions=$src/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$src/tests/sanitizers/ubsan.supp"
  step "sanitizer tests" ctest --test-dir "$asan" --output-on-failure -j"$jobs"
fi
