#!/usr/bin/env bash
# The long runs: the monkey with many events on every registered screen, and the bot on many seeds.
#   tests/soak/run.sh BUILD_DIR
# Environment: GLD_SOAK_EVENTS (events a screen, default 100000), GLD_SOAK_MONKEY_SEEDS (default 3),
#              GLD_SOAK_BOT_SEEDS (default 10), GLD_BOT_GOAL (default: the whole career), GLD_JOBS.
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
events="${GLD_SOAK_EVENTS:-100000}"
monkey_seeds="${GLD_SOAK_MONKEY_SEEDS:-3}"
bot_seeds="${GLD_SOAK_BOT_SEEDS:-10}"
goal="${GLD_BOT_GOAL:-expect myCharacterObject.wonGamePart1 == true then expect-screen MainMenu}"
jobs="${GLD_JOBS:-$(nproc)}"
out="$build/soak"
mkdir -p "$out"

screens=$("$build/tests/monkey/gld_monkey" --list)
echo "== the monkey: $events events a screen, $monkey_seeds seed(s) =="
fail=0
for seed in $(seq 1 "$monkey_seeds"); do
  for s in $screens; do echo "$s $seed"; done
done | xargs -P "$jobs" -n 2 sh -c '"$0"/tests/monkey/gld_monkey --screen "$1" --seed "$2" --events "'"$events"'" \
    --expected "'"$here"'/tests/monkey/expected-traces.txt" --replay-dir "'"$out"'/monkey" > "'"$out"'/monkey-$1-$2.log" 2>&1 \
    || { echo "FAILED: monkey $1 seed $2 (see '"$out"'/monkey-$1-$2.log)"; exit 1; }; tail -1 "'"$out"'/monkey-$1-$2.log"' "$build" || fail=1

echo "== the bot: $bot_seeds seed(s) to \"$goal\" =="
# Each seed plays, with its saves, quits and reloads, and its replays are played back.
seq 1 "$bot_seeds" | xargs -P "$jobs" -I{} sh -c 'cmake -DBOT="$0/tests/bot/gld_bot" -DGAME="$0/app/galdimere" -DSEED={} \
    -DGOAL="'"$goal"'" -DOUT="'"$out"'/bot" -P "'"$here"'/tests/bot/RunBotAndReplay.cmake" > "'"$out"'/bot-{}.log" 2>&1 \
    && grep "^bot:" "'"$out"'/bot-{}.log" || { echo "FAILED: bot seed {} (see '"$out"'/bot-{}.log)"; exit 1; }' "$build" || fail=1
[ "$fail" = 0 ] && echo "soak passed" || { echo "soak FAILED"; exit 1; }
