#!/usr/bin/env bash
# Makes the demo data folder once: the catalog with the company DEMO and the user demo, the
# company's database filled with a demo fleet, and the user's password in demo-sifre.txt,
# readable by its owner alone. The password is kept before any step that can fail, so a
# folder left half-made by a failed or interrupted run is finished by the next run with
# the same password.
# Usage: scripts/prepare-demo-data.sh PELVO_DB DATA_DIR PROGRAM_DIR
set -euo pipefail
pelvo_db=${1:?pelvo-db programı}
data=${2:?veri klasörü}
program_dir=${3:?program klasörü}

password_file="$data/demo-sifre.txt"
# Present while the folder is being made; it names the step to do next (init or demo).
pending="$data/.hazirlaniyor"

new_password() {
  local password=''
  while [ ${#password} -lt 16 ]; do
    password+=$(head -c 64 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9')
  done
  printf '%s' "${password:0:16}"
}

# mktemp makes the file readable by its owner alone before the password is in it; the
# rename then replaces any older file, whatever its mode was.
keep_password() {
  local temporary
  temporary=$(mktemp "$data/.demo-sifre.XXXXXX")
  printf '%s\n' "$1" > "$temporary"
  mv -f "$temporary" "$password_file"
}

if [ ! -f "$pending" ]; then
  if [ -f "$data/FIRMA.FDB" ]; then
    # Made before; a copy or an editor may have widened the file's mode since.
    [ ! -e "$password_file" ] || chmod 600 "$password_file"
    exit 0
  fi
  mkdir -p "$data"
  keep_password "$(new_password)"
  echo init > "$pending"
fi
chmod 600 "$password_file"
password=$(head -n 1 "$password_file")

unfinished() {
  echo "Demo klasörü yarım kaldı: $data" >&2
  echo "Şifre saklandı: $password_file; ./run.sh yeniden çalıştırıldığında klasör tamamlanır." >&2
  exit 1
}

if [ "$(cat "$pending")" = init ]; then
  PELVO_PASSWORD="$password" "$pelvo_db" init "$data" --company DEMO --user demo \
    --title "Demo Filo Lojistik A.Ş." --program-dir "$program_dir" || unfinished
  echo demo > "$pending"
fi
"$pelvo_db" demo "$data" --company DEMO || unfinished
rm -f "$pending"

echo
echo "Demo firması: DEMO   kullanıcı: demo   şifre: $password"
echo "(Şifre yalnızca size okunur bir dosyada saklandı: $password_file)"
echo
