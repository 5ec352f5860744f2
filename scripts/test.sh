#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks included). RAPIDO_SKIP_SANITIZERS=1 runs them in the ordinary
# build instead.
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

# Every test runs once, in the build with AddressSanitizer and UndefinedBehaviorSanitizer; running
# the whole suite in the ordinary build as well no longer fits the time a run may take.
# RAPIDO_SKIP_SANITIZERS=1 runs it in the ordinary build instead.
if [ "${RAPIDO_SKIP_SANITIZERS:-0}" = 1 ]; then
  build="${BUILD_DIR:-$src/build}"
  step "ordinary build" env BUILD_DIR="$build" "$src/scripts/build.sh"
  step "ordinary tests" ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
  exit 0
fi

asan="${ASAN_BUILD_DIR:-$src/build-asan}"
step "sanitizer build" env BUILD_DIR="$asan" BUILD_TYPE=Debug "$src/scripts/build.sh" -DRAPIDO_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$src/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$src/tests/sanitizers/ubsan.supp"
step "sanitizer tests" ctest --test-dir "$asan" --output-on-failure -j"$(nproc)"
