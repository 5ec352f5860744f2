#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the whole suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer (leaks included), then the checks of the package
# in the ordinary build, which is made beside the sanitizer tests.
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
jobs="$(nproc)"

# Every test runs in the build with AddressSanitizer and UndefinedBehaviorSanitizer; the ordinary
# build, the program as it is shipped, checks its installation and its package. (Both builds of
# every test no longer fit the time a run may take.) RAPIDO_SKIP_SANITIZERS=1 runs every test in
# the ordinary build instead.
if [ "${RAPIDO_SKIP_SANITIZERS:-0}" = 1 ]; then
  step "ordinary build" env BUILD_DIR="$build" "$src/scripts/build.sh" -DRAPIDO_PACKAGE_TESTS_ONLY=OFF
  step "ordinary tests" ctest --test-dir "$build" --output-on-failure -j"$jobs"
  exit 0
fi

step "sanitizer build" env BUILD_DIR="$asan" BUILD_TYPE=Debug "$src/scripts/build.sh" -DRAPIDO_SANITIZE=ON

# The ordinary build runs while the sanitizer tests do, at the lowest priority: many tests wait
# (on timers, windows, sounds, other processes), and the build takes the time they leave without
# slowing them. It is in a session of its own, so that a failing test stops it at once, and its
# output goes to a log, shown when it fails.
ordinary_log="$(mktemp)"
setsid bash -c 'TIMEFORMAT="  took %0R s (CPU: %0U s user, %0S s system)"
  time nice -n 19 env BUILD_DIR="$1" "$2/scripts/build.sh" -DRAPIDO_PACKAGE_TESTS_ONLY=ON >"$3" 2>&1' \
  ordinary-build "$build" "$src" "$ordinary_log" 2>"$ordinary_log.time" &
ordinary_build=$!

if ! (
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export LSAN_OPTIONS="suppressions=$src/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$src/tests/sanitizers/ubsan.supp"
  step "sanitizer tests" ctest --test-dir "$asan" --output-on-failure -j"$jobs"
); then
  kill -- "-$ordinary_build" 2>/dev/null
  exit 1
fi

echo "== ordinary build (beside the sanitizer tests)"
if ! wait "$ordinary_build"; then
  cat "$ordinary_log" "$ordinary_log.time"
  echo "the ordinary build failed" >&2
  exit 1
fi
cat "$ordinary_log.time"
rm -f "$ordinary_log" "$ordinary_log.time"
step "package tests" ctest --test-dir "$build" --output-on-failure -j"$jobs"
