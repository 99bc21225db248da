#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs each one for a
# bounded time (GLD_FUZZ_SECONDS, 30 by default) from the committed corpus. New inputs go to the
# build folder, never into the committed corpus. A crash stops the script with its input saved.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${GLD_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${GLD_FUZZ_SECONDS:-30}"
targets=(amf3_decode base64_decode record_store_read skeleton_read config_parse zip_store_read)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DGLD_FUZZ=ON -DGLD_BENCH=OFF -DBUILD_TESTING=OFF \
  -DGLD_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  mkdir -p "$work"
  echo "== fuzz $t for ${seconds}s =="
  (cd "$work" && "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$work" "$root/tests/fuzz/corpus/$t")
done
