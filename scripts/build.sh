#!/usr/bin/env bash
# Configures (once) and builds incrementally into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths below the checkout are hashed relative to it, so a second checkout
# (a worktree, a clean clone) reuses what the first one compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Qt's automatic moc step only reruns when a file it scanned before changes, so
# a header added since the last build (a merge, a new window) would never be
# moc'ed. When the list of sources changes, make every moc step run again.
sources=$(find common quillet tolvex orvane tests bench -name '*.h' -o -name '*.cpp' -o -name '*.qrc' 2>/dev/null | sort | md5sum)
if [ "$(cat "$BUILD_DIR/.source-list" 2>/dev/null)" != "$sources" ]; then
  find "$BUILD_DIR" -path '*_autogen/timestamp' -delete
  echo "$sources" > "$BUILD_DIR/.source-list"
fi
cmake --build "$BUILD_DIR" --parallel "${BUILD_JOBS:-$(nproc)}"
