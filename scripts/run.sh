#!/usr/bin/env bash
# Installs what is missing, builds Neumora and starts the editor with any arguments given.
# Builds only the program, in the same build folder as scripts/test.sh, without changing its options;
# $JOBS caps the parallel compile jobs, as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build_dir" --target neumora -j"${JOBS:-$(nproc)}"
exec "$build_dir/app/neumora" "$@"
