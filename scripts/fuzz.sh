#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (coverage, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for the given
# number of seconds (default 60), FUZZ_JOBS of them at a time (default: one
# per processor). The targets are every one the build defines, as its
# configure step lists them in build-fuzz/fuzz_targets.txt: the logger
# decoders (a target of each tolvex/fuzz/fuzz_*.cpp: fuzz_garmin ...
# fuzz_amod), the track-file readers (fuzz_track_gac ... fuzz_track_kml), the
# landing result file reader (fuzz_landing_file), the GPS Utility route file
# reader (fuzz_gpsu_route), the KML route and target readers
# (fuzz_kml_route), the pentathlon result file reader (fuzz_pentathlon_file)
# and any added since (tests/CMakeLists.txt: orvane_fuzz_target). The
# readers are built with what of common/ they read with instrumented too:
# the number conversions, the line and field walker (TextLines), the user's
# locale (Locale) and the file decoding (FileText).
#
#   scripts/fuzz.sh            # one minute each
#   nice -n 19 scripts/fuzz.sh 600
#   FUZZ_TARGETS="fuzz_garmin fuzz_track_gpx" FUZZ_JOBS=2 scripts/fuzz.sh 120
#
# Each target starts from its seed corpus: a decoder from
# tolvex/fuzz/corpus/<family>/ (valid packets and records made by the test
# simulators), a reader from the track files of tests/tracks/fixtures/, the
# landing file reader from tests/judging/fuzz/corpus/, the route readers from
# tests/routes/fuzz/corpus/ and tests/exchange/data/, the pentathlon file
# reader from tests/pentathlon/fuzz/corpus/.
# Inputs found on the way are kept in build-fuzz/corpus/<name>/, and an input
# that makes a sanitizer report is written to build-fuzz/artifacts/<name>/.
# The script ends with the executions per target and fails when any failed,
# when a target does not build (the others are still built and run), or
# when the build defines none. CI runs it for 5 s a target (.ci/run): a smoke
# run that keeps the clang build whole, not a fuzzing campaign.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${FUZZ_JOBS:-$(nproc)}

if ! [[ "$SECONDS_EACH" =~ ^[0-9]+$ ]] || [ "$SECONDS_EACH" -lt 1 ] || ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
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
# As in build.sh: paths hashed relative to the checkout, so CI's fresh clone
# reuses what an earlier run compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
# The readers' targets sit with their tests, so the test folders are
# configured too; only the fuzz targets (and what they link) are built.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANE_BUILD_TESTS=ON -DORVANE_BUILD_BENCH=OFF
else
  cmake -S . -B "$BUILD_DIR" -DORVANE_BUILD_TESTS=ON -DORVANE_BUILD_BENCH=OFF >/dev/null
fi
# The targets and their programs, as the build defines them.
LIST="$BUILD_DIR/fuzz_targets.txt"
TARGETS=${FUZZ_TARGETS:-$(cut -d' ' -f1 "$LIST" 2>/dev/null | tr '\n' ' ')}
if [ -z "${TARGETS// /}" ]; then
  echo "The build in $BUILD_DIR defines no fuzz target: is its compiler clang?" >&2
  exit 1
fi
failed=0
all_built=1
# A target that does not compile fails the run, after the others are built.
# shellcheck disable=SC2086
if ! cmake --build "$BUILD_DIR" --parallel "${BUILD_JOBS:-$(nproc)}" --target $TARGETS -- -k 0; then
  echo "The fuzz targets did not all build." >&2
  all_built=0
  failed=1
fi

# Leaks of the Qt run time at exit are not the decoders' business.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

# Where a target's program was built and where its seeds are.
program() { awk -v t="$1" '$1 == t { sub(/^[^ ]* /, ""); print; exit }' "$LIST"; }
# Whether the target's program is built from the sources as they are now: a
# program left from an earlier build of a target that no longer compiles is
# not run as if it were. After a failed build each target is built alone
# again, which does nothing for one that is whole.
up_to_date() { [ "$all_built" = 1 ] || cmake --build "$BUILD_DIR" --target "$1" >/dev/null 2>&1; }
seeds() {
  case "$1" in
    fuzz_track_*) echo "tests/tracks/fixtures" ;;
    fuzz_landing_file) echo "tests/judging/fuzz/corpus" ;;
    fuzz_gpsu_route) echo "tests/routes/fuzz/corpus" ;;
    fuzz_kml_route) echo "tests/exchange/data" ;;
    fuzz_pentathlon_file) echo "tests/pentathlon/fuzz/corpus" ;;
    *) if [ -d "tolvex/fuzz/corpus/${1#fuzz_}" ]; then echo "tolvex/fuzz/corpus/${1#fuzz_}"; fi ;;
  esac
}

run_one() {
  local target=$1 name=${1#fuzz_}
  local work="$BUILD_DIR/corpus/$name" artifacts="$BUILD_DIR/artifacts/$name/"
  mkdir -p "$work" "$artifacts"
  # shellcheck disable=SC2046
  "$(program "$target")" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$work" $(seeds "$target") >"$BUILD_DIR/$target.log" 2>&1
}

report() {
  local target=$1 status=$2
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "$target: FAILED, see $BUILD_DIR/$target.log and $BUILD_DIR/artifacts/${target#fuzz_}/"
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD_DIR/$target.log" | tail -n1)
  echo "$target: ${execs:-?} executions in ${SECONDS_EACH} s"
}

# At most JOBS targets run at once; each is reported when its batch ends.
batch=()
pids=()
flush() {
  local i
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then report "${batch[$i]}" 0; else report "${batch[$i]}" 1; fi
  done
  batch=()
  pids=()
}
for target in $TARGETS; do
  if [ -z "$(program "$target")" ] || [ ! -x "$(program "$target")" ] || ! up_to_date "$target"; then
    echo "$target: FAILED, it does not build" >&2
    failed=1
    continue
  fi
  run_one "$target" &
  batch+=("$target")
  pids+=($!)
  if [ "${#pids[@]}" -ge "$JOBS" ]; then flush; fi
done
flush
exit $failed
