#!/usr/bin/env bash
# Builds the libFuzzer targets of the logger decoders with clang (coverage,
# AddressSanitizer, UndefinedBehaviorSanitizer) into build-fuzz/ and runs
# every family for the given number of seconds (default 60), all at once.
#
#   scripts/fuzz.sh            # one minute each
#   nice -n 19 scripts/fuzz.sh 600
#   FUZZ_TARGETS="fuzz_garmin fuzz_amod" scripts/fuzz.sh 120
#
# Each family starts from its seed corpus (tolvex/fuzz/corpus/<family>/,
# valid packets and records made by the test simulators); inputs found on the
# way are kept in build-fuzz/corpus/<family>/, and an input that makes a
# sanitizer report is written to build-fuzz/artifacts/<family>/. The script
# ends with the executions per family and fails when any family failed.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
TARGETS=${FUZZ_TARGETS:-"fuzz_garmin fuzz_airobserver fuzz_gt730 fuzz_royaltek fuzz_amod"}

if ! [[ "$SECONDS_EACH" =~ ^[0-9]+$ ]] || [ "$SECONDS_EACH" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [seconds]" >&2
  exit 2
fi

# The project's own packages, then clang with its fuzzer and sanitizer runtimes.
scripts/setup.sh
clang_rt_missing() {
  ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1
}
if ! command -v clang++ >/dev/null 2>&1 || clang_rt_missing; then
  echo "Installing clang"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends clang
  if clang_rt_missing; then
    version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
    $SUDO apt-get install -y -q --no-install-recommends "libclang-rt-${version}-dev"
  fi
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF
fi
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" --parallel "${BUILD_JOBS:-$(nproc)}" --target $TARGETS

# Leaks of the Qt run time at exit are not the decoders' business.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

pids=()
for target in $TARGETS; do
  family=${target#fuzz_}
  work="$BUILD_DIR/corpus/$family"
  artifacts="$BUILD_DIR/artifacts/$family/"
  mkdir -p "$work" "$artifacts"
  seeds="tolvex/fuzz/corpus/$family"
  [ -d "$seeds" ] || seeds=""
  # shellcheck disable=SC2086
  "$BUILD_DIR/tolvex/$target" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$work" $seeds >"$BUILD_DIR/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
i=0
for target in $TARGETS; do
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "$target: FAILED, see $BUILD_DIR/$target.log and $BUILD_DIR/artifacts/${target#fuzz_}/"
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD_DIR/$target.log" | tail -n1)
  echo "$target: ${execs:-?} executions in ${SECONDS_EACH} s"
  i=$((i + 1))
done
exit $failed
