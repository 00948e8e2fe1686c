#!/usr/bin/env bash
# Sets everything up and runs every test twice: built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the debug preset), then optimised (the release preset, whose
# compiler sees what -O0 hides). The layer boundary and formatting checks run with them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake --preset debug >/dev/null
cmake --build --preset debug -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset debug -j"$jobs"

cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"
