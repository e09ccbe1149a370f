#!/usr/bin/env bash
# Installs what is missing, builds the program, makes a demo data folder the first time,
# and starts Pelvo. Without a display it starts the program on a virtual one and saves a
# screenshot of its login window.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"

program_dir="$root/build/release"
cmake -S "$root" -B "$program_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$program_dir" -j"$(nproc)" --target pelvo pelvo-db

data="$root/demo-data"
settings="$program_dir/Ayarlar"
"$root/scripts/prepare-demo-data.sh" "$program_dir/pelvo-db" "$data" "$program_dir"

# A new build folder over existing demo data: point it at the data again.
if [ ! -f "$settings/Db_Ayar.ini" ]; then
  mkdir -p "$settings"
  printf '[DB_YOL]\r\nVeri Tabanı Yol=%s\r\n' "$data" > "$settings/Db_Ayar.ini"
fi
# Pre-fill the login with the demo company and user.
if [ ! -f "$settings/Acilis.ini" ]; then
  printf '[ACILIS]\r\nANIMSA=False\r\nFIRMA=DEMO\r\nKULLANICI=demo\r\nSIFRE=\r\n' > "$settings/Acilis.ini"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program_dir/pelvo"
fi

shot="$root/build/pelvo-giris.png"
echo "Ekran yok: Pelvo sanal bir ekranda (Xvfb) başlatılıyor..."
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  sleep 6
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "$program_dir/pelvo" "$shot"
echo "Giriş penceresinin ekran görüntüsü: $shot"
echo "Masaüstü olan bir makinede programı şöyle başlatın: $program_dir/pelvo  (ya da yeniden ./run.sh)"
