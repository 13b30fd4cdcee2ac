#!/usr/bin/env bash
# Builds the program, the libraries and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs the whole test suite
# there. Any sanitizer report fails the test that caused it.
#
# The build is a Debug build (-O0, nothing inlined): an optimised build folds
# duplicate inline functions and inlines calls, which hides faults such as
# two types of one name (each file then reads its own layout by chance).
#
#   nice -n 19 scripts/sanitize.sh
#   BUILD_JOBS=3 TEST_JOBS=3 nice -n 19 scripts/sanitize.sh
#   scripts/sanitize.sh -R test_tolvex      # arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${SANITIZE_BUILD_DIR:-build-asan}
scripts/setup.sh

flags="-O0 -fno-inline -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Configured again whenever the flags differ from the ones it was built with.
if [ "$(cat "$BUILD_DIR/.sanitize-flags" 2>/dev/null)" != "$flags" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
  echo "$flags" > "$BUILD_DIR/.sanitize-flags"
fi
BUILD_DIR="$BUILD_DIR" scripts/build.sh

# Leaks are reported only for our own code: the suppressions name the system
# libraries whose caches live until the process ends.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_odr_violation=2:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "${TEST_JOBS:-$(nproc)}" --timeout 1800 "$@"
