# What the benchmark scripts share; sourced from the project's root, with
# build_dir set. Run as root.

[ "$(id -u)" -eq 0 ] || { echo "$(basename "$0"): must run as root" >&2; exit 1; }

ensure_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >&2
  apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# Builds the targets named, configuring the build folder first when needed.
build_targets() {
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    scripts/install-deps >&2
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  fi
  cmake --build "$build_dir" --target "$@" >&2
}

# --- the demo host's catalogue at another size ------------------------------------

enlarged=no

# Sets the demo host's catalogue to $1 articles; restore_host, trapped on
# exit, puts the default back (the tests expect it) and removes $work.
enlarge_host() {
  echo "Setting the demo host's catalogue to $1 articles (about 25 s for a million)..." >&2
  enlarged=yes
  demo-host/setup --articles "$1" >&2
}

restore_host() {
  local status=$?
  trap - EXIT INT TERM
  [ "$status" -eq 0 ] || echo "$(basename "$0"): stopped (status $status)" >&2
  rm -rf "${work:-}"
  if [ "$enlarged" = yes ]; then
    echo "Putting the demo host's catalogue back to its default size..." >&2
    # A plain setup regenerates it, since the generator's stamp records the size.
    demo-host/setup >&2 || { echo "$(basename "$0"): demo-host/setup failed: run it again by hand" >&2; status=1; }
  fi
  exit "$status"
}

# --- a link that behaves like a real one ---------------------------------------

# bench/delay_relay.py between a tool and the demo host's sshd (on $port),
# with $work for its output.
relay_pid=

# Starts the relay with a one-way delay of $1 ms on a free port (relay_port),
# each direction capped at $2 bytes a second when given, and waits until it
# listens.
start_relay() {
  local i
  relay_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  : >"$work/relay.out"
  python3 bench/delay_relay.py --listen "$relay_port" --target "$port" --delay-ms "$1" ${2:+--rate "$2"} \
    >"$work/relay.out" 2>"$work/relay.err" &
  relay_pid=$!
  for ((i = 0; i < 100; i++)); do
    grep -qx ready "$work/relay.out" && return
    kill -0 "$relay_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "the relay did not start: $(cat "$work/relay.err")" >&2
  exit 1
}

stop_relay() {
  [ -n "$relay_pid" ] || return 0
  kill "$relay_pid" 2>/dev/null || true
  wait "$relay_pid" 2>/dev/null || true
  relay_pid=
}

# --- the program as a showcase agent through the relay ------------------------------

# The data folder $1's one profile: the built-in one (the demo host's account,
# the host program, the showcase agent ZUDEZE), but at the relay's address.
write_relay_profile() {
  python3 - "$1/hosts.dat" "127.0.0.1:$relay_port" <<'PY'
import sys
# hosts.dat: records of eleven blank-padded UTF-16LE fields.
widths = [30, 16, 20, 20, 40, 2, 20, 20, 20, 20, 50]
fields = {1: "Demo via relay", 2: sys.argv[2], 3: "zudeze", 4: "zudeze", 5: "pro7/phone", 6: "01",
          7: "ZUDEZE", 8: "zudeze", 10: "S"}
record = b"".join(fields.get(i + 1, "").ljust(n)[:n].encode("utf-16-le") for i, n in enumerate(widths))
open(sys.argv[1], "wb").write(record)
PY
}

# The script $1 of the agent's first login, which brings the catalogue.
write_login_script() {
  cat >"$1" <<'EOF'
wait PanelVetrina visible
click BtnLoginVetrina
wait PanelLoginVetrina visible
type EditPwdVetrina zudeze
click BtnEntraVetrina
msg Login eseguito con successo
wait qt_msgbox_label visible 600
msg Scarico clienti agente
wait PanelMessaggioVetrina hidden 600
wait PanelLoginVetrina hidden
wait PanelImgVetrina1 visible
quit
EOF
}
