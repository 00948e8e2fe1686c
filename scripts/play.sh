#!/usr/bin/env bash
# Sets everything up, builds the optimised game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target plate-runner -j"$(nproc)"
exec ./build/release/app/plate-runner "$@"
