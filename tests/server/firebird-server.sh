#!/usr/bin/env bash
# A Firebird server of the test run's own, for the tests that work through a server as an
# office's workstations do. Nothing of it is system-wide: its configuration, lock,
# temporary and security folders live in STATE_DIR, it listens on 127.0.0.1 only, on a
# port that was free, and its SYSDBA password is made for the run. It runs as the calling
# user, who therefore owns the database files it serves, and it is stopped by its pid.
#
#   firebird-server.sh start STATE_DIR    a new server; STATE_DIR/port and STATE_DIR/password
#   firebird-server.sh stop STATE_DIR     stops it and removes STATE_DIR
#   firebird-server.sh halt STATE_DIR     stops it and keeps STATE_DIR, for resume
#   firebird-server.sh resume STATE_DIR   starts it again with the same port and password
set -euo pipefail

command=${1:-}
state=${2:-}
if [ -z "$command" ] || [ -z "$state" ]; then
  echo "kullanım: $0 start|stop|halt|resume STATE_DIR" >&2
  exit 2
fi

find_server() {
  for candidate in /usr/sbin/firebird /opt/firebird/bin/firebird; do
    [ -x "$candidate" ] && { echo "$candidate"; return; }
  done
  echo "Firebird sunucusu bulunamadı (/usr/sbin/firebird): firebird3.0-server paketi kurulu mu?" >&2
  exit 1
}

engine_root() {
  for root in /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/lib/aarch64-linux-gnu/firebird/3.0 /opt/firebird; do
    [ -f "$root/intl/libfbintl.so" ] && { echo "$root"; return; }
  done
  echo "Firebird'ün karakter kümesi kitaplığı bulunamadı (intl/libfbintl.so)." >&2
  exit 1
}

# The server and isql read everything from here, never from /etc/firebird.
use_state_environment() {
  export FIREBIRD="$state/conf" FIREBIRD_LOCK="$state/lock" FIREBIRD_TMP="$state/tmp"
  unset ISC_USER ISC_PASSWORD
}

server_pid() { cat "$state/pid" 2>/dev/null || true; }

is_running() {
  local pid
  pid=$(server_pid)
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

write_configuration() {
  local port=$1
  cat >"$state/conf/firebird.conf" <<EOF
# The test run's own server: loopback only, its own security database.
ServerMode = Super
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $state/security3.fdb
UdfAccess = None
EOF
}

# The security database, with SYSDBA and the run's password, made by the embedded engine.
make_security_database() {
  local password
  password=$(od -An -N15 -tx1 /dev/urandom | tr -d ' \n')
  (umask 077 && printf '%s' "$password" >"$state/password")
  isql-fb -q -user SYSDBA >"$state/isql.out" 2>&1 <<EOF
create database '$state/security3.fdb';
create user SYSDBA password '$password' using plugin Srp;
commit;
EOF
  grep -q . "$state/isql.out" && { cat "$state/isql.out" >&2; exit 1; }
  return 0
}

# Starts the server on `port`; true once it answers there, false when it ended (the port
# was taken after all) or never answered.
launch() {
  local port=$1 binary
  binary=$(find_server)
  write_configuration "$port"
  setsid "$binary" >>"$state/server.log" 2>&1 </dev/null &
  echo $! >"$state/pid"
  for _ in $(seq 1 200); do
    is_running || return 1
    port_answers "$port" && return 0
    sleep 0.05
  done
  return 1
}

stop_server() {
  local pid
  pid=$(server_pid)
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 1 200); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  fi
  rm -f "$state/pid"
}

start() {
  [ -e "$state/pid" ] && stop_server
  rm -rf "$state"
  mkdir -p "$state"
  chmod 700 "$state"
  mkdir -p "$state/conf" "$state/lock" "$state/tmp"
  local root
  root=$(engine_root)
  mkdir -p "$state/conf/intl"
  cp "$root/intl/libfbintl.so" "$root/intl/fbintl.conf" "$state/conf/intl/"
  [ -f "$root/firebird.msg" ] && cp "$root/firebird.msg" "$state/conf/"
  : >"$state/conf/databases.conf"
  use_state_environment
  write_configuration 0
  make_security_database
  for _ in $(seq 1 20); do
    local port=$((20000 + RANDOM % 40000))
    port_answers "$port" && continue
    if launch "$port"; then
      echo "$port" >"$state/port"
      echo "Firebird sunucusu 127.0.0.1:$port üzerinde çalışıyor (pid $(server_pid))."
      return 0
    fi
    stop_server
  done
  echo "Firebird sunucusu başlatılamadı; günlük: $state/server.log" >&2
  exit 1
}

resume() {
  is_running && return 0
  use_state_environment
  local port
  port=$(cat "$state/port")
  launch "$port" || { echo "Firebird sunucusu yeniden başlatılamadı (port $port); günlük: $state/server.log" >&2; exit 1; }
}

case "$command" in
  start) start ;;
  stop) stop_server; rm -rf "$state" ;;
  halt) stop_server ;;
  resume) resume ;;
  *) echo "bilinmeyen komut: $command" >&2; exit 2 ;;
esac
