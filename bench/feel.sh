#!/usr/bin/env bash
# Runs bench_feel on an X server of its own (Xvfb, no window manager); arguments go to the benchmark,
# e.g. bench/feel.sh --benchmark_filter=Keystroke. BUILD_DIR names the build (default build);
# NEUMORA_FEEL_BINARY another editor to measure in its place (an older build, to compare).
set -euo pipefail
cd "$(dirname "$0")/.."
exec xvfb-run -a -s "-screen 0 1920x1200x24" "${BUILD_DIR:-build}/bench/bench_feel" "$@"
