#!/usr/bin/env bash
# A fresh clone of the committed tree builds, installs into a temporary prefix, and the installed game
# runs from there with the clone and its build gone. Run by .ci/run (it builds the game once more,
# without tests or benchmarks).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d /tmp/gld-fresh-XXXXXX)"
trap 'rm -rf "$work"' EXIT
git clone -q "$repo" "$work/src"
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DGLD_BENCH=OFF >/dev/null
cmake --build "$work/build" -j "${GLD_JOBS:-$(nproc)}" --target galdimere gld_icons >/dev/null
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
rm -rf "$work/src" "$work/build"
cat > "$work/check.txt" <<'SCRIPT'
wait 700
expect tomeOfKnowledge.getBattleItemInfo(1).itemName == "Small Healing Potion"
call currentMenu.navMenuTo("CharacterSheetMenu", "MainMenu")
wait 1200
expect platform.buttons == ["buttonSound", "buttonMusic", "buttonParticles", "buttonWeatherFX", "buttonDynamicBattleMenu", "buttonMainMenu"]
SCRIPT
cd "$work"
SDL_AUDIODRIVER=dummy "$work/prefix/bin/galdimere" --headless --script check.txt 2>"$work/err.txt" || {
  cat "$work/err.txt" >&2
  exit 1
}
if grep -q missing "$work/err.txt"; then
  cat "$work/err.txt" >&2
  exit 1
fi
echo "a fresh clone installs and runs from $work/prefix with its source tree gone"
