#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and the address and
# undefined-behaviour sanitizers in ./build-fuzz, then runs each target for a
# fixed number of runs starting from its seed corpus (fuzz/corpus/<target>).
# New inputs go to ./fuzz-out/<target>; a crash stops the script with the
# crashing input in ./fuzz-out.
#   scripts/fuzz.sh [runs per target]   (default 30000)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-30000}
jobs=$(nproc 2>/dev/null || echo 2)
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOVA_BUILD_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build build-fuzz -j "$jobs"

for alvo in zip xlsx csv xml; do
  saida=fuzz-out/$alvo
  mkdir -p "$saida"
  echo "== fuzz_$alvo: $runs runs"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build-fuzz/fuzz/fuzz_$alvo -runs="$runs" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="fuzz-out/$alvo-" "$saida" "fuzz/corpus/$alvo"
done
echo "All fuzz targets ran clean."
