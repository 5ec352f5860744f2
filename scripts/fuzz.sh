#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer
# on), then runs each for a bounded time from its committed corpus. New inputs that reach new code
# land in a scratch folder; crashes are written to fuzz-findings/ to become corpus cases.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET=60] [TARGET...]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
"$src/scripts/install-deps.sh"
command -v clang++ >/dev/null || { apt-get install -y -qq clang libclang-rt-dev >/dev/null; }
build="${FUZZ_BUILD_DIR:-$src/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAPIDO_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=()
  for f in "$src"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp | sed 's/^fuzz_//')"); done
fi
cmake --build "$build" -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")
mkdir -p "$src/fuzz-findings"
export QT_QPA_PLATFORM=offscreen
for t in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  echo "== fuzz_$t for ${seconds}s"
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 -timeout=5 \
    -artifact_prefix="$src/fuzz-findings/$t-" "$scratch" "$src/tests/fuzz/corpus/$t" 2>&1 | tail -n 3
  echo "   new corpus inputs found: $(ls "$scratch" | wc -l)"
done
