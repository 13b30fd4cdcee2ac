#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent and non-interactive: apt-get runs only when something is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  qt6-serialport-dev qt6-connectivity-dev libqt6bluetooth6-bin
  libsqlite3-dev sqlite3 python3
  libicu-dev
  libftdi1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils libcups2-dev fonts-liberation2 fonts-droid-fallback libxml2-utils
  xauth xvfb
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests run under the default locale and under en_US.UTF-8 and
# de_DE.UTF-8, the file logic also under ar_EG.UTF-8 and ps_AF.UTF-8, the
# report suites and the layout check of every window also under ar_EG.UTF-8
# (Arabic-Indic digits and the decimal sign "\u066B")
# (tests/CMakeLists.txt); the C library needs those locales built so that the
# program sees them as a user of those locales does. ps_AF's C library decimal
# sign is the two-byte "\u066B" (ar_EG's is "."), so a number taken from the C
# library's locale shows there. sv_SE and nl_NL write their short dates with
# "-" (the date suites' runs under them, DASH_DATES).
for loc in en_US de_DE ar_EG ps_AF sv_SE nl_NL; do
  if ! locale -a 2>/dev/null | grep -qix "${loc}.utf8"; then
    echo "Generating locale ${loc}.UTF-8"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO localedef -i "$loc" -c -f UTF-8 -A /usr/share/locale/locale.alias "${loc}.UTF-8"
  fi
done
