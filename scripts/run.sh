#!/usr/bin/env bash
# Installs what is missing, builds Neumora and starts the editor with any arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DNEUMORA_TESTS=OFF -DNEUMORA_BENCH=OFF
exec build/app/neumora "$@"
