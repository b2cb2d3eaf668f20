#!/usr/bin/env bash
# The Debian package, unpacked into a temporary root (no root rights), runs
# headless from an unrelated folder: it finds its own data, wins the first
# level with the demo replay and saves into the data folder it is given, and
# offscreen it finds the SDL and OpenAL it loads on demand. Its
# desktop entry and AppStream metadata pass the freedesktop validators, and
# lintian finds no error and no warning in it.
# usage: unpacked-package-runs.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
build=$1 source=$2 version=$3 id=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Package into the temporary folder, so parallel test runs never share files.
(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/cpack/ballgame_"$version"_*.deb)

fields=$(dpkg-deb -f "$deb" Version Depends)
echo "$fields"
grep -qx "Version: $version" <<<"$fields" || { echo "package version is not $version"; exit 1; }
for lib in libsdl2 libbox2d libopenal libepoxy fonts-dejavu-core; do
  grep -q "$lib" <<<"$fields" || { echo "package does not depend on $lib"; exit 1; }
done

# As a Debian maintainer would take it: no lintian error or warning (notes are shown, not counted).
if command -v lintian >/dev/null; then
  lintian --display-info --tag-display-limit 0 --allow-root "$deb" >"$work/lintian" 2>&1 || true
  cat "$work/lintian"
  if grep -E '^[EW]: ' "$work/lintian"; then echo "lintian reports errors or warnings"; exit 1; fi
else
  echo "lintian is not installed (tools/install-deps installs it): the package's lintian check is skipped"
fi

root="$work/root"
dpkg -x "$deb" "$root"
game="$root/usr/games/ballgame"
mkdir -p "$work/elsewhere" "$work/data"
cd "$work/elsewhere"

[ "$("$game" --version)" = "ballgame $version" ] || { echo "--version does not say $version"; exit 1; }

out=$("$game" --headless --seed 1 --replay "$source/tools/replays/first-level.replay" --data-dir "$work/data" 2>&1)
echo "$out"
grep -q "level 2," <<<"$out" || { echo "the unpacked game did not win the first level"; exit 1; }
[ -s "$work/data/player.data" ] || { echo "no save written into the data folder"; exit 1; }

# What it loads only when asked (SDL for its window, OpenAL for its sound) it finds as installed.
out=$(SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$game" --frames 1 --data-dir "$work/data" 2>&1)
echo "$out"
grep -q "^display: " <<<"$out" || { echo "the unpacked game opened no offscreen window"; exit 1; }
grep -q "^audio: playing on" <<<"$out" || { echo "the unpacked game opened no sound device"; exit 1; }

# Moved elsewhere, it still finds its data (nothing in it names the build folder).
mv "$root" "$work/moved"
"$work/moved/usr/games/ballgame" --check-assets >/dev/null || { echo "moved package does not find its data"; exit 1; }

desktop-file-validate "$work/moved/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/moved/usr/share/metainfo/$id.metainfo.xml"
for size in 16 32 48 64 128 256; do
  [ -s "$work/moved/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || { echo "no ${size}px icon"; exit 1; }
done
echo "the unpacked package runs from anywhere"
