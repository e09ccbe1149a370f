#!/usr/bin/env bash
# Installs the Debian packages Pelvo needs to build, test and run.
# Only what is missing is installed; a machine that has everything is left alone.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config ccache clang-format git
  qt6-base-dev qt6-translations-l10n fonts-dejavu-core
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  firebird3.0-server # the server the server tests start on loopback (tests/server/firebird-server.sh)
  libxlsxwriter-dev libfreexl-dev libminizip-dev
  qt6-charts-dev # tread-over-km plots on the tyre analysis page
  libqt6opengl6-dev # Qt6Charts' CMake package needs it, and qt6-charts-dev does not pull it in
  poppler-utils # pdftotext: tests read printed lists back
  libsodium-dev qtkeychain-qt6-dev
  libreoffice-calc-nogui
  libx11-dev
  xvfb xauth x11-apps netpbm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Eksik paketler: ${missing[*]}" >&2
  echo "Kurmak için bu betiği root olarak çalıştırın (sudo $0)." >&2
  exit 1
fi
echo "Kuruluyor: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
