#!/usr/bin/env bash
# Instructions per pass of the loop of bench/loop.qv, counted by callgrind: the loop runs
# with 50 000 and with 100 000 passes and the difference is divided by 50 000, so the start
# and the end of a run cancel out. Instruction counts repeat exactly from run to run, unlike
# wall time on a shared machine, so decisions about speed are taken on this figure.
# Usage: bench/loop-instructions.sh [BUILD_FOLDER] [VARIANT]   (defaults: build, loop)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
variant=${2:-loop}
qvc=$build/qvc
if [[ ! -x $qvc ]]; then
  echo "loop-instructions: $qvc is not built" >&2
  exit 1
fi
command -v valgrind >/dev/null || { echo "loop-instructions: valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {  # passes → instructions of a whole qvc run
  sed "s/n = 1000000/n = $1/" "$here/$variant.qv" > "$work/loop-$1.qv"
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind-$1.out" "$qvc" run "$work/loop-$1.qv" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

small=$(count 50000)
large=$(count 100000)
echo "$variant.qv: $(( (large - small) / 50000 )) instructions per pass ($small for 50 000 passes, $large for 100 000)"
if [[ -n ${KEEP_PROFILE:-} ]]; then
  cp "$work/callgrind-100000.out" "$KEEP_PROFILE"
  echo "profile of the 100 000-pass run: $KEEP_PROFILE (callgrind_annotate)"
fi
