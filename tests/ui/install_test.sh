#!/usr/bin/env bash
# Installs the build into a temporary prefix, validates the desktop entry and the metainfo,
# holds the man pages against --help and --version, checks that the installed window program
# names no variable of its own, and starts it through the launcher in an empty XDG data home on
# the offscreen platform.
# Usage: install_test.sh BUILD_DIR DEFAULT_BIN_DIR
set -euo pipefail

build=$1
defaults=$2
app_id=org.quorvex.Quorvex
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" ||
  { cat "$tmp/install.log"; echo "FAIL: cmake --install" >&2; exit 1; }

data_files=(general.ini other.ini mask.ini graph.ini vard.ini vara.ini log.ini)
expected=(bin/quorvex bin/quorvex-cli bin/quorvex-launch libexec/quorvex/quorvex
          "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
          "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man1/quorvex-cli.1.gz
          share/man/man1/quorvex.1.gz share/man/man1/quorvex-launch.1.gz
          share/doc/quorvex/copyright share/doc/quorvex/changelog.gz)
for file in "${data_files[@]}"; do expected+=("share/quorvex/bin/$file"); done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for program in bin/quorvex bin/quorvex-cli bin/quorvex-launch libexec/quorvex/quorvex; do
  [ -x "$prefix/$program" ] || fail "not executable: $program"
done
# Older menu entries start quorvex-launch: the same launcher.
[ "$(readlink "$prefix/bin/quorvex-launch")" = quorvex ] || fail "quorvex-launch is no link to quorvex"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
grep -qx "Categories=Utility;Calculator;Math;" "$prefix/share/applications/$app_id.desktop" ||
  fail "desktop entry categories"
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "desktop entry icon"
grep -qx "Exec=quorvex" "$prefix/share/applications/$app_id.desktop" ||
  fail "desktop entry starts the launcher"
grep -qx "StartupWMClass=Quorvex" "$prefix/share/applications/$app_id.desktop" ||
  fail "desktop entry names the window class"

# Each man page names every option of its program's --help, and the version of --version.
# --help and --version go through the launcher without a display or a data home.
version=$("$prefix/bin/quorvex-cli" --version)
version=${version#quorvex-cli }
for program in quorvex-cli quorvex; do
  man_page=$tmp/$program.1
  zcat "$prefix/share/man/man1/$program.1.gz" >"$man_page"
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$tmp/no-home" "$prefix/bin/$program" --help) ||
    fail "$program --help"
  for option in $(grep -o -- '--[a-z]*' <<<"$help" | sort -u); do
    grep -qF -- "\\-\\-${option#--}" "$man_page" || fail "$program man page lacks $option"
  done
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$tmp/no-home" "$prefix/bin/$program" --version)" = \
    "$program $version" ] || fail "$program --version is not '$program $version'"
  grep -q "^\.TH ${program^^} 1 .*\"Quorvex $version\"" "$man_page" ||
    fail "$program man page version is not $version"
done
[ ! -e "$tmp/no-home" ] || fail "--help or --version made a data home"
for status in 0 1 2; do
  grep -qx "\.B $status" "$tmp/quorvex-cli.1" || fail "man page lacks exit status $status"
done

# The installed program reads no environment variable of its own: no QUORVEX_ name is in it.
# Its test hooks live only in quorvex_test_build, which is never installed.
own_variables=$(strings "$prefix/libexec/quorvex/quorvex" | grep -o 'QUORVEX_[A-Z_]*' | sort -u || true)
[ -z "$own_variables" ] || fail "the installed quorvex names variables: $own_variables"
[ -z "$(find "$prefix" -name quorvex_test_build)" ] || fail "the test build was installed"

# A first start seeds an empty data home with the defaults and runs there. The program is up
# once it holds the lock on its bin/ (taken at the start of its start-up) and still runs; a
# signal then ends it.
# Whether a process holds a flock on the folder. Read from /proc/locks rather than by trying the
# lock: a try that wins for a moment would turn the starting program away as a second window.
bin_locked() {
  local inode
  inode=$(stat -c %i "$1") || return 1
  grep -q "FLOCK .*:$inode " /proc/locks
}

launch() {
  local work pid waited=0
  case "$1" in
    XDG_DATA_HOME=/*) work=${1#XDG_DATA_HOME=}/quorvex ;;
    *) work=$tmp/home/.local/share/quorvex ;;
  esac
  env -u XDG_DATA_HOME HOME="$tmp/home" QT_QPA_PLATFORM=offscreen "$@" \
    "$prefix/bin/quorvex" >"$tmp/launch.log" 2>&1 &
  pid=$!
  until [ -d "$work/bin" ] && bin_locked "$work/bin"; do
    waited=$((waited + 1))
    if ! kill -0 "$pid" 2>/dev/null || [ "$waited" -gt 100 ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      return 1
    fi
    sleep 0.1
  done
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || return 1
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
}
mkdir -p "$tmp/home" "$tmp/data"
if ! launch XDG_DATA_HOME="$tmp/data"; then
  cat "$tmp/launch.log" >&2
  fail "first start through the launcher"
fi
for file in "${data_files[@]}"; do
  cmp -s "$defaults/$file" "$tmp/data/quorvex/bin/$file" || fail "not seeded with the default: $file"
done

# A later start keeps the user's files and brings back only the missing ones.
printf 'mine\r\n' >"$tmp/data/quorvex/bin/mask.ini"
rm "$tmp/data/quorvex/bin/log.ini"
launch XDG_DATA_HOME="$tmp/data" || true
[ "$(cat "$tmp/data/quorvex/bin/mask.ini")" = $'mine\r' ] || fail "a user's file was overwritten"
cmp -s "$defaults/log.ini" "$tmp/data/quorvex/bin/log.ini" || fail "missing file not seeded again"

# Unset or relative XDG_DATA_HOME means ~/.local/share.
if ! launch XDG_DATA_HOME=relative/path; then
  cat "$tmp/launch.log" >&2
  fail "start with a relative XDG_DATA_HOME"
fi
cmp -s "$defaults/general.ini" "$tmp/home/.local/share/quorvex/bin/general.ini" ||
  fail "relative XDG_DATA_HOME did not fall back to ~/.local/share"

if [ "$failures" -ne 0 ]; then
  echo "install test: $failures failed" >&2
  exit 1
fi
echo "install test: all checks passed"
