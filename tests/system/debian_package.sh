#!/usr/bin/env bash
# The Debian package as a packager checks it: cpack builds the .deb from this build, lintian
# --pedantic reports no error and no warning (information tags kept on purpose are listed in
# docs/packaging.md), the installed metainfo passes appstreamcli's pedantic validation, and
# the binary carries Debian's hardening (fortified functions, relro, immediate binding).
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

(cd "$work" && cpack -G DEB --config "$VORPEX_BUILD_DIR/CPackConfig.cmake" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/vorpexbox_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "no package made"; }

lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1
status=$?
cat "$work/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
grep -E '^[EW]: ' "$work/lintian.txt" && fail "lintian reports errors or warnings"

dpkg-deb -x "$deb" "$work/root"
metainfo=("$work"/root/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no metainfo in the package"
appstreamcli validate --pedantic --no-net "${metainfo[0]}" || fail "appstreamcli rejects the metainfo"
for size in 128 256; do
  [ -f "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/vorpexbox.png" ] || fail "no ${size}px icon"
done

program="$work/root/usr/games/vorpexbox"
readelf -d "$program" | grep -q 'BIND_NOW\|FLAGS.*NOW' || fail "not linked with immediate binding"
readelf -l "$program" | grep -q GNU_RELRO || fail "no relro segment"
readelf -s --wide "$program" | grep -q '__[a-z_]*_chk@' || fail "no fortified function calls"
echo "$(basename "$deb"): lintian --pedantic clean of errors and warnings, metainfo valid, hardened"
