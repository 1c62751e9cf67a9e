#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release, Google Benchmark) and runs each;
# fails when one of them failed (a reply it fed was not taken, a file not written, ...).
#   BUILD_DIR   build folder (default: build-bench)
#   JOBS        parallel build jobs (default: all cores)
# Further arguments go to every benchmark, for example --benchmark_min_time=0.05 or
# --benchmark_filter=DayOfReplies.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build="${BUILD_DIR:-build-bench}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRONDIX_BENCH=ON
cmake --build "$build" -j"$jobs" --target benchmarks
export QT_QPA_PLATFORM=offscreen LC_ALL=C
failed=()
for b in "$build"/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "-- $b"
    "$b" "$@" || failed+=("$(basename "$b")")
done
if ((${#failed[@]})); then
    echo "benchmarks failed: ${failed[*]}"
    exit 1
fi
