#!/usr/bin/env bash
# Times the one-million-pass loops of bench/loop*.qv through qvc beside the same loops in
# Lua 5.4, and prints both times, their ratio, statements per second and peak memory; qvc's
# processor time is shown beside its wall time.
# Usage: bench/run-loop.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
qvc=$build/qvc
runs=${RUNS:-3}
passes=1000000
# Statements qvc executes: "i = 0", "n = …", then per pass the "dokud" and the body's
# statements, and the last "dokud" that ends the loop.
statements_loop=$((2 + passes * 2 + 1))
statements_point=$((2 + passes * 3 + 1))

if [[ ! -x $qvc ]]; then
  echo "run-loop: $qvc is not built; skipping the loop benchmark"
  exit 0
fi
lua=$(command -v lua5.4 || true)
gnutime=/usr/bin/time
[[ -x $gnutime ]] || gnutime=""

# measure CMD…: runs CMD $runs times; sets wall (median seconds), cpu (median user + system
# seconds: on a shared machine the steadier figure) and peak (largest KB).
measure() {
  local times=() cpus=() out status start end kb
  peak=0
  out=$(mktemp)
  for ((r = 0; r < runs; r++)); do
    start=$(date +%s%N)
    if [[ -n $gnutime ]]; then
      "$gnutime" -f '%M %U %S' -o "$out" "$@" >/dev/null 2>&1 && status=0 || status=$?
      read -r kb user system < <(tail -n 1 "$out")
      cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')")
    else
      "$@" >/dev/null 2>&1 && status=0 || status=$?
      kb=0
      cpus+=(0)
    fi
    end=$(date +%s%N)
    if [[ $status -ne 0 ]]; then
      echo "run-loop: '$*' failed with status $status" >&2
      rm -f "$out"
      return 1
    fi
    times+=("$(( (end - start) / 1000 ))")
    (( kb > peak )) && peak=$kb
  done
  rm -f "$out"
  wall=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
  wall=$(awk -v us="$wall" 'BEGIN { printf "%.3f", us / 1e6 }')
  cpu=$(printf '%s\n' "${cpus[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
}

report() {  # name qvc-seconds qvc-cpu-seconds qvc-peak statements lua-seconds lua-peak
  local name=$1 qs=$2 qcpu=$3 qkb=$4 stmts=$5 ls=$6 lkb=$7
  awk -v n="$name" -v qs="$qs" -v qc="$qcpu" -v qkb="$qkb" -v st="$stmts" -v ls="$ls" -v lkb="$lkb" 'BEGIN {
    printf "%-16s qvc %7.3f s (cpu %5.2f s)  %6.1f MB peak  %12.0f statements/s", n, qs, qc, qkb / 1024, (qs > 0 ? st / qs : 0)
    if (ls != "") printf "   |  lua5.4 %7.3f s  %5.1f MB peak   ratio qvc/lua %6.1f", ls, lkb / 1024, (ls > 0 ? qs / ls : 0)
    printf "\n"
  }'
}

echo "Loop benchmark: $passes passes, median of $runs runs each"
for variant in loop loop_point; do
  measure "$qvc" run "$here/$variant.qv" || exit 1
  qs=$wall qcpu=$cpu qkb=$peak
  ls="" lkb=0
  if [[ -n $lua ]]; then
    if [[ $variant == loop ]]; then
      code="local i = 0; local n = $passes; while i < n do i = i + 1 end"
    else
      code="local i = 0; local n = $passes; while i < n do local p = {i, 0, 0}; i = i + 1 end"
    fi
    measure "$lua" -e "$code" || exit 1
    ls=$wall lkb=$peak
  fi
  stmts=$statements_loop
  [[ $variant == loop_point ]] && stmts=$statements_point
  report "$variant.qv" "$qs" "$qcpu" "$qkb" "$stmts" "$ls" "$lkb"
done
[[ -n $lua ]] || echo "(lua5.4 is not installed: scripts/setup-deps installs it)"
