# Shared by the commands in tools/. Source it; do not run it.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Everything that is slow to make and the same for every checkout lives here.
export TOLVEX_CACHE=${TOLVEX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tolvex}

# Python, set up to use tests/support/projector.py.
HARNESS_PYTHON=(env "TOLVEX_BIN=$ROOT/build/win32/bin" "PYTHONPATH=$ROOT" /usr/bin/python3 -B)

# Progress goes to stderr, so that a command's stdout holds only its result.
say() { printf '== %s\n' "$*" >&2; }

die() {
  printf 'error: %s\n' "$*" >&2
  exit 1
}

# Runs a command, and shows what it printed only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1) && return
  printf '%s\n' "$output" >&2
  die "failed: $*"
}

# With -h or --help, prints the comment at the top of the command, which says how to use it, and
# ends. Call it as `offer_help "$@"`.
offer_help() {
  [[ ${1:-} == -h || ${1:-} == --help ]] || return 0
  sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"
  exit 0
}
