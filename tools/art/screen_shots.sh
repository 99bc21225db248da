#!/usr/bin/env bash
# Shoots every registered screen at 800 x 600, headless, as the monkey opens it (a generated level-10
# knight, the screen opened by name, three seconds to settle), and lays the shots on one
# contact sheet.
#   tools/art/screen_shots.sh [BUILD_DIR] [OUT_DIR]     (build and out/screens by default)
# The sheet is OUT_DIR/screens.png; docs/art/screens.png is the one kept in the tree.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-out/screens}"
game="$build/app/galdimere"
sheet="$build/tools/art/screen_sheet"
for f in "$game" "$sheet"; do
  [ -x "$f" ] || { echo "screen_shots: $f is not built" >&2; exit 1; }
done
mkdir -p "$out"
mapfile -t screens < <(grep -oE 'std::string_view [A-Z_0-9]+ = "[A-Za-z]+"' src/game/core/ScreenNames.h |
  sed -E 's/.*"([A-Za-z]+)"/\1/')
shots=()
for s in "${screens[@]}"; do
  script="$out/$s.txt"
  {
    echo "wait 1500"
    if [ "$s" != SplashScreenMenu ] && [ "$s" != MainMenu ]; then
      echo 'call CharacterObject(true, "Percival", 1, true)'
      echo "set myCharacterObject.characterLevel 10"
    fi
    # The splash leaves as the game leaves a screen, so nothing of it runs on under the shot.
    [ "$s" != SplashScreenMenu ] && echo "call currentMenu.navMenuTo(\"$s\", currentMenuName)" && echo "wait 4000"
    echo "shot $out/$s.png"
  } >"$script"
  if SDL_AUDIODRIVER=dummy "$game" --headless --seed 1 --script "$script" >/dev/null 2>"$out/$s.err"; then
    shots+=("$out/$s.png")
  else
    echo "screen_shots: $s did not run (see $out/$s.err)" >&2
  fi
done
"$sheet" --cols 6 "$out/screens.png" "${shots[@]}"
