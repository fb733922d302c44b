#!/usr/bin/env bash
# Starts or stops a private Firebird server for the server-mode tests.
#
#   firebird-test-server.sh start STATE_DIR   start it (a server already running there is stopped first)
#   firebird-test-server.sh stop STATE_DIR    stop it
#   firebird-test-server.sh kill STATE_DIR    end its process at once (SIGKILL), as a crash or an
#                                             administrator's kill -9 would; its folder stays
#   firebird-test-server.sh restart STATE_DIR start the server of STATE_DIR again, on the same port
#                                             and with the same configuration and user
#
# The server is the firebird3.0-server package's program, run with a root folder of its own under
# STATE_DIR (configuration, security database, lock folder), listening on 127.0.0.1 only, on the
# first free port from 3050 up. The Debian service, its configuration and its security database
# are not touched; a service that already holds 3050 simply makes us take the next port. A test
# that kills its own server and starts it again sets VEDIV_FB_TEST_FIRST_PORT to a range of its
# own, so that no other test's server takes that port meanwhile.
# STATE_DIR/server.env tells the tests the port. The suite's user is created from VEDIV_DB_USER and
# VEDIV_DB_PASSWORD (defaults QALOADM8 / hvbn); the password is never written to a file.
set -euo pipefail

action="${1:-}"
state="${2:-}"
if [[ -z "$action" || -z "$state" ]]; then
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
fi

user="${VEDIV_DB_USER:-QALOADM8}"
first_port="${VEDIV_FB_TEST_FIRST_PORT:-3050}"
password="${VEDIV_DB_PASSWORD:-hvbn}"
server_bin=/usr/sbin/firebird
isql="$(command -v isql-fb || command -v isql || true)"
fb_lib=""
for dir in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0; do
  if [[ -f "$dir/plugins.conf" ]]; then fb_lib="$dir"; break; fi
done

pid_file="$state/server.pid"

# True while the process runs; a process ended but not yet reaped (a zombie) counts as ended.
alive() {
  kill -0 "$1" 2>/dev/null || return 1
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  [[ "${stat%% *}" != Z ]]
}

stop_server() {
  if [[ -f "$pid_file" ]]; then
    local pid
    pid="$(cat "$pid_file")"
    if [[ -n "$pid" ]] && alive "$pid"; then
      kill -TERM "$pid" 2>/dev/null || true
      for _ in $(seq 1 100); do
        alive "$pid" || break
        sleep 0.1
      done
      if alive "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
      fi
    fi
    rm -f "$pid_file"
  fi
  rm -f "$state/server.env"
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

kill_server() {
  if [[ -f "$pid_file" ]]; then
    local pid
    pid="$(cat "$pid_file")"
    if [[ -n "$pid" ]]; then
      kill -KILL "$pid" 2>/dev/null || true
      for _ in $(seq 1 600); do
        alive "$pid" || break
        sleep 0.1
      done
      if alive "$pid"; then
        echo "the Firebird test server (pid $pid) did not end" >&2
        exit 1
      fi
    fi
    rm -f "$pid_file"
  fi
  rm -f "$state/server.env"
}

case "$action" in
  stop)
    stop_server
    exit 0
    ;;
  kill)
    kill_server
    exit 0
    ;;
  start | restart) ;;
  *)
    echo "unknown action: $action" >&2
    exit 2
    ;;
esac

if [[ ! -x "$server_bin" || -z "$isql" || -z "$fb_lib" ]]; then
  echo "Firebird server or utilities missing: run scripts/install-deps.sh (firebird3.0-server, firebird3.0-utils)" >&2
  exit 1
fi
if [[ ! "$first_port" =~ ^[0-9]+$ ]] || ((first_port < 1024 || first_port > 65486)); then
  echo "VEDIV_FB_TEST_FIRST_PORT must be a port number from 1024 to 65486: $first_port" >&2
  exit 1
fi
if [[ ! "$user" =~ ^[A-Za-z][A-Za-z0-9_]*$ ]]; then
  echo "VEDIV_DB_USER must be a plain identifier (letters, digits, _): $user" >&2
  exit 1
fi

mkdir -p "$state"
stop_server
root="$state/root"
quoted_password="${password//\'/\'\'}"

if [[ "$action" == restart ]]; then
  # The folder that start made, kept by kill: the same configuration, port and user.
  if [[ ! -f "$root/firebird.conf" ]]; then
    echo "no Firebird test server was started in $state" >&2
    exit 1
  fi
  port="$(sed -n 's/^RemoteServicePort = //p' "$root/firebird.conf")"
  if port_in_use "$port"; then
    echo "port $port on 127.0.0.1 is taken: the test server cannot start there again" >&2
    exit 1
  fi
else
# A new folder (left unindented for the here-documents below).
rm -rf "$root" "$state/lock" "$state/data"
mkdir -p "$root/intl" "$state/lock" "$state/data"

# FIREBIRD moves the configuration, the messages and the character-set module; plugins stay where
# the package put them. The character-set module is copied, not linked: through a link it loads
# but its character sets (WIN1252 among them) are not registered.
ln -s "$fb_lib/firebird.msg" "$root/firebird.msg"
ln -s "$fb_lib/plugins.conf" "$root/plugins.conf"
cp "$fb_lib/intl/libfbintl.so" "$root/intl/"
if [[ -e "$fb_lib/intl/fbintl.conf" ]]; then cp -L "$fb_lib/intl/fbintl.conf" "$root/intl/"; fi

port=""
for candidate in $(seq "$first_port" $((first_port + 49))); do
  if ! port_in_use "$candidate"; then port="$candidate"; break; fi
done
if [[ -z "$port" ]]; then
  echo "no free port between $first_port and $((first_port + 49)) on 127.0.0.1" >&2
  exit 1
fi

cat > "$root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
UdfAccess = None
ServerMode = Super
EOF
cat > "$root/databases.conf" <<EOF
security.db = $root/security3.fdb
{
	RemoteAccess = false
}
EOF

# The security database, built from the package's own script, with the suite's user. The password
# reaches isql on its standard input only.
FIREBIRD="$root" FIREBIRD_LOCK="$state/lock" "$isql" -q -b -user SYSDBA > "$state/security.log" 2>&1 <<EOF
CREATE DATABASE '$root/security3.fdb' DEFAULT CHARACTER SET UTF8;
INPUT '/usr/share/firebird/3.0/security.sql';
CREATE USER $user PASSWORD '$quoted_password' USING PLUGIN Srp;
GRANT CREATE DATABASE TO USER $user;
COMMIT;
EOF
fi

(
  cd "$state"
  FIREBIRD="$root" FIREBIRD_LOCK="$state/lock" exec setsid "$server_bin" > "$state/server.log" 2>&1 < /dev/null
) &
echo $! > "$pid_file"
pid="$(cat "$pid_file")"

for _ in $(seq 1 150); do
  if ! alive "$pid"; then
    echo "the Firebird test server ended at start-up:" >&2
    cat "$state/server.log" >&2 || true
    rm -f "$pid_file"
    exit 1
  fi
  if port_in_use "$port"; then break; fi
  sleep 0.1
done

# A real attach as the suite's user proves the server, the user and its right to create databases.
probe="$state/data/probe.fdb"
if ! "$isql" -q -b > "$state/probe.log" 2>&1 <<EOF
CREATE DATABASE '127.0.0.1/$port:$probe' USER '$user' PASSWORD '$quoted_password' DEFAULT CHARACTER SET WIN1252;
DROP DATABASE;
EOF
then
  echo "the Firebird test server on 127.0.0.1:$port does not accept $user:" >&2
  cat "$state/probe.log" >&2 || true
  stop_server
  exit 1
fi

cat > "$state/server.env" <<EOF
HOST=127.0.0.1
PORT=$port
PID=$pid
EOF
echo "Firebird test server on 127.0.0.1:$port (pid $pid)"
