# shellcheck shell=bash disable=SC2034
# Sourced by setup and stop: where an sshd instance keeps its files, how to
# tell it is ours and alive, and how to end it.

readonly state_root=/var/lib/razide-demo-host
readonly default_port=2222

usage_error() {
  echo "$(basename "$0"): $*" >&2
  exit 2
}

require_root() {
  [ "$(id -u)" -eq 0 ] || { echo "$(basename "$0"): must run as root" >&2; exit 1; }
}

check_port() {
  if ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ] || [ "$1" -gt 65535 ]; then
    usage_error "not a port number: $1"
  fi
}

# Sets the paths of the instance on port $1 with state folder $2 (empty: the
# port's default folder), so that several instances can run side by side.
set_instance_paths() {
  port=$1
  state_dir=${2:-$state_root/port-$port}
  state_dir=$(realpath -m -- "$state_dir")
  config=$state_dir/sshd_config
  pid_file=$state_dir/sshd.pid
  host_key=$state_dir/ssh_host_ed25519_key
  log_file=$state_dir/sshd.log
}

# Setups and stops of different instances may run at once (parallel tests);
# the account and the shadow file are shared, so they take turns.
take_lock() {
  mkdir -p "$state_root"
  exec 9>"$state_root/lock"
  flock 9
}

# Prints the pid of our sshd for this instance; fails when none runs. The
# process must name our config file, so a recycled pid is never taken.
instance_pid() {
  local pid
  [ -r "$pid_file" ] || return 1
  read -r pid <"$pid_file" || return 1
  [[ $pid =~ ^[0-9]+$ ]] || return 1
  process_alive "$pid" || return 1
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "$config" || return 1
  echo "$pid"
}

# A zombie left for a reaper counts as gone.
process_alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# True when something accepts connections on the loopback port.
port_open() (
  exec 3<>"/dev/tcp/127.0.0.1/$1"
) 2>/dev/null

# True when an SSH server greets on the loopback port.
port_answers() (
  exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
  IFS= read -r -t 3 greeting <&3 || exit 1
  [[ $greeting == SSH-* ]]
) 2>/dev/null

# Ends our sshd for this instance, if one runs. Sessions already open keep
# going until their clients leave; only the listener goes.
stop_instance() {
  local pid i
  pid=$(instance_pid) || { rm -f "$pid_file"; return 1; }
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    process_alive "$pid" || break
    sleep 0.1
  done
  ! process_alive "$pid" || kill -KILL "$pid" 2>/dev/null || true
  rm -f "$pid_file"
}
