#!/usr/bin/env bash
# Makes the Debian package from the suite's build tree with scripts/package (which fails on any
# lintian error or warning, so the tree's default hardening is held too) into a temporary folder,
# unpacks it and checks what it ships: both programs' --version without a display, the desktop
# entry, the metainfo and its newest release against the version, the icons, the control fields
# and the documents Debian asks for.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR
# Skipped (77) under a preload: the package is the same in every pass of the suite.
set -euo pipefail
source_dir=$1
build_dir=$2
if [ -n "${LD_PRELOAD:-}" ]; then
  echo "skipped: the package is made once, in the pass without a preload"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

PACKAGE_FROM_TREE=$build_dir "$source_dir/scripts/package" "$tmp/out" >"$tmp/package.log" 2>&1 || {
  cat "$tmp/package.log" >&2
  echo "FAIL: scripts/package" >&2
  exit 1
}
deb=$(tail -n 1 "$tmp/package.log")
[ -f "$deb" ] && [[ "$deb" == "$tmp/out/"*.deb ]] || {
  cat "$tmp/package.log" >&2
  echo "FAIL: the last line of scripts/package is no .deb in the output folder: $deb" >&2
  exit 1
}
echo "package: $deb ($(stat -c %s "$deb") bytes)"
grep -E '^[EWI]: ' "$tmp/package.log" || true

root=$tmp/root
dpkg-deb -x "$deb" "$root"
field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
[ "$(field Package)" = quorvex ] || fail "package name $(field Package)"
[ "$(field Section)" = math ] || fail "section $(field Section)"
depends=$(field Depends)
echo "depends: $depends"
for library in libc6 libqt6widgets6 libqt6network6 libqt6svg6; do
  [[ "$depends" == *"$library "* ]] || fail "Depends lacks $library"
done

# No display and no data home: --version answers before any window.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= HOME="$tmp/no-home")
[ "$("${no_display[@]}" "$root/usr/bin/quorvex-cli" --version)" = "quorvex-cli $version" ] ||
  fail "quorvex-cli --version is not $version"
[ "$("${no_display[@]}" "$root/usr/bin/quorvex" --version)" = "quorvex $version" ] ||
  fail "quorvex --version is not $version"
[ ! -e "$tmp/no-home" ] || fail "--version made a data home"
# Without a display the window program says so and ends with 1 (Qt alone would abort).
mkdir -p "$tmp/work/bin"
status=0
(cd "$tmp/work" && "${no_display[@]}" "$root/usr/libexec/quorvex/quorvex") 2>"$tmp/no-display" ||
  status=$?
[ "$status" -eq 1 ] && grep -q '^quorvex: no display' "$tmp/no-display" ||
  fail "without a display the window program ended with $status: $(head -c 300 "$tmp/no-display")"
for program in usr/bin/quorvex-cli usr/libexec/quorvex/quorvex; do
  file "$root/$program" | grep -q ', stripped' || fail "$program is not stripped"
done

app_id=org.quorvex.Quorvex
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "no $size px icon"
done
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
newest=$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, not $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "metainfo licence"

doc=$root/usr/share/doc/quorvex
grep -q '^License: GPL-3+' "$doc/copyright" || fail "copyright file"
zcat "$doc/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$version" ] ||
  fail "the changelog does not start with $version"
for page in quorvex quorvex-cli quorvex-launch; do
  zcat "$root/usr/share/man/man1/$page.1.gz" >/dev/null || fail "man page $page"
done

if [ "$failures" -ne 0 ]; then
  echo "package test: $failures failed" >&2
  exit 1
fi
echo "package test: all checks passed"
