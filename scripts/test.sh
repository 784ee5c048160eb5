#!/usr/bin/env bash
# Installs what is missing, builds Neumora and runs every test: once normally, once with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets over their seed corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
# Leak detection stays on; only the known, bounded leaks of libraries are suppressed.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

echo "== build and test"
BUILD_DIR=build scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 120 -j"$jobs"

echo "== release build"
# The optimiser warns where the other builds do not (GCC's restrict analysis, for one). The whole
# program and the model's tests are built and the tests run, without a second build of everything.
BUILD_DIR=build-release BUILD_TYPE=Release TARGETS="neumora model_tests" scripts/build.sh -DNEUMORA_BENCH=OFF
build-release/tests/model/model_tests --gtest_brief=1

echo "== build and test with sanitizers"
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/build.sh -DNEUMORA_SANITIZE=ON -DNEUMORA_BENCH=OFF
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --timeout 300 -j"$jobs"

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzz targets over their seed corpora"
  fuzzers="chant_stream chant_file gabc lyric_anchors mei clipboard_block chant_path gabc_import settings sfnt"
  # Only the fuzz executables: the rest of the tree was built and tested above.
  CC=clang CXX=clang++ BUILD_DIR=build-fuzz BUILD_TYPE=Debug TARGETS="$(printf 'fuzz_%s ' $fuzzers)" \
    scripts/build.sh -DNEUMORA_FUZZ=ON -DNEUMORA_TESTS=OFF -DNEUMORA_BENCH=OFF
  # The slow unwinder sees through the frames of system libraries, where their leaks' suppressions
  # have to match;
  # GLib allocates through malloc, so that leak detection sees its blocks too.
  export G_SLICE=always-malloc
  for name in $fuzzers; do
    ASAN_OPTIONS=fast_unwind_on_malloc=0 "build-fuzz/fuzz/fuzz_$name" -runs=0 "fuzz/corpus/$name" >/dev/null 2>&1 \
      || { echo "fuzz_$name failed on its corpus"; ASAN_OPTIONS=fast_unwind_on_malloc=0 "build-fuzz/fuzz/fuzz_$name" -runs=0 "fuzz/corpus/$name"; exit 1; }
  done
fi
echo "== all tests passed"
