#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 30).
# Seeds come from the test fixtures and the authored content; findings land in fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-30}"
BUILD=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLIMOR_FUZZ=ON \
    -DPELLIMOR_BUILD_TESTS=OFF -DPELLIMOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

SEEDS="$BUILD/seeds"
rm -rf "$SEEDS"
seed() { # target file...
    local target="$1"; shift
    mkdir -p "$SEEDS/$target"
    for f in "$@"; do
        cp "$f" "$SEEDS/$target/$(basename "$f")"
        iconv -f UTF-8 -t GB18030 "$f" > "$SEEDS/$target/gb-$(basename "$f")" 2>/dev/null || true
    done
}
FIX=tests/fixtures
awk -F'\t' 'NR == 1 { print "@ KALMIR DIC100\n@ 12.0\n@ 0\n@ 0\n@ 0" }
            NR > 1 && NR < 300 { k = toupper($1); gsub(/[ .-]/, "", k); print $1 " # " k " # " $2 " # / " $3 " /" }' \
    content/vocabulary.tsv > "$BUILD/content-stddic.txt"
seed decode "$FIX/stddic.txt" "$FIX/wordbank.txt" "$FIX/usrdic.txt"
seed sysdic "$FIX/stddic.txt" "$BUILD/content-stddic.txt"
seed usrdic "$FIX/usrdic.txt" content/usrdic.txt
seed wordbank "$FIX/wordbank.txt"
printf '@ursid - 1\nSteven\n1001-0-0-0-0-0\n@ursid - 2\nRichard\n2001-2-5-125-0-7\n@ursid - 3\nMary\n1001-0-0-0-0-0\n' > "$BUILD/uname.txt"
seed learners "$BUILD/uname.txt"
printf '@ursid - 1\nAPPLE#3#-2\nPEAR#9#9\nICECREAM#1#0\n' > "$BUILD/status.txt"
seed wordstatus "$BUILD/status.txt"
seed import content/sample/*.txt
printf 'Pellimor update 12.5\n@.dic#http://127.0.0.1/files/dat/#/dat/\nstddic\n// a comment\n@.enw#http://127.0.0.1/files/voice/#/voice/\napple\nzebra\n' > "$BUILD/list.txt"
seed updatelist "$BUILD/list.txt"
printf '3 HELLO\n1 GOODMORNING\n2 MR\n' > "$BUILD/readalong.txt"
seed readalong "$BUILD/readalong.txt"
printf '\000\000\000\003\000\000\000\005APPLE\000\000\000\004PEAR' > "$BUILD/history.bin"
seed history "$BUILD/history.bin"
printf '\000\000\000' > "$BUILD/review.bin" # one edit that changes the first byte to zero
seed review "$BUILD/review.bin"

mkdir -p fuzz/findings
status=0
for target in decode sysdic usrdic wordbank learners wordstatus import updatelist readalong history review; do
    mkdir -p "$BUILD/corpus/$target"
    echo "== fuzz_$target for ${SECONDS_EACH}s"
    if ! "$BUILD/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
            -max_len=65536 -print_final_stats=1 -artifact_prefix="fuzz/findings/$target-" \
            "$BUILD/corpus/$target" "$SEEDS/$target" 2>"$BUILD/fuzz_$target.log"; then
        echo "fuzz_$target found a problem:"; tail -40 "$BUILD/fuzz_$target.log"; status=1
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|cov:" "$BUILD/fuzz_$target.log" | tail -3
done
exit $status
