#!/usr/bin/env bash
# Configures and builds Neumora into build/ (or the folder given as $BUILD_DIR); $TARGETS, when
# given, names the only targets to build; $JOBS caps the parallel compile jobs. Warnings are errors
# here (a plain cmake build leaves them warnings); -DNEUMORA_WERROR=OFF among the arguments overrides it.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DNEUMORA_WERROR=ON "$@" >/dev/null
# shellcheck disable=SC2086
cmake --build "$build_dir" -j"${JOBS:-$(nproc)}" ${TARGETS:+--target $TARGETS}
