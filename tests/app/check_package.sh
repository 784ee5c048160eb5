#!/usr/bin/env bash
# The Debian package cpack makes from the build: it holds the program, its chant font, the user guide,
# the desktop launcher and the file type, and the program it installs runs from its place under /usr
# with its data found there (unpacked into a temporary folder, since installing needs root).
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A step that fails says which it was, and cpack's own account of its run is shown.
trap 'echo "failed (line $LINENO): $BASH_COMMAND" >&2; cat "$work/cpack.log" >&2 2>/dev/null' ERR
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1
deb=$(ls "$work"/out/neumora_*.deb)
# Read whole before it is searched: grep -q leaves at its first match, and dpkg-deb, writing its
# second field after that, would die of the closed pipe and fail the step under pipefail.
control=$(dpkg-deb -f "$deb" Package Depends)
grep -qx "Package: neumora" <<<"$control"
grep -q "^Depends: ." <<<"$control"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for want in ./usr/bin/neumora ./usr/libexec/neumora/neumora-editor ./usr/libexec/neumora/neumora-headless \
            ./usr/libexec/neumora/neumora-render ./usr/lib/neumora/libneumora_synth.so ./usr/lib/neumora/libneumora_midi.so ./usr/lib/neumora/libneumora_printing.so ./usr/share/neumora/QXChant.ttf ./usr/share/neumora/help/index.html \
            ./usr/share/applications/neumora.desktop ./usr/share/mime/packages/neumora.xml; do
  grep -qx "$want" <<<"$files" || { echo "missing from the package: $want" >&2; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/neumora" --new "$work/chant.nma"
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/neumora" --export "$work/chant.nma" "$work/chant.pdf"
test -s "$work/chant.pdf"
# A command of the program on Qt Core alone, which finds the chant font under /usr too.
"$work/root/usr/bin/neumora" --export "$work/chant.nma" "$work/chant.gabc"
test -s "$work/chant.gabc"
echo "package ok: $(basename "$deb")"
