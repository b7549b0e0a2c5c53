#!/usr/bin/env bash
# qvc -o writes each of the six formats, told by the extension in any letter case; a file
# that cannot be written ends with exit status 2 and a reason, and leaves an older file whole.
# Usage: output_formats.sh QVC TASK.qv
set -u
qvc=$1
task=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

for case in rys.bmp:424d rys.PNG:89504e47 rys.svg:3c3f786d rys.Pdf:25504446 rys.emf:01000000 rys.WMF:d7cdc69a; do
  name=${case%%:*}
  magic=${case#*:}
  "$qvc" run "$task" -o "$out/$name" --resolution 20 > /dev/null 2>&1
  status=$?
  [[ $status -eq 0 ]] || { fail "$name: exit status $status"; continue; }
  got=$(head -c 4 "$out/$name" | od -An -tx1 | tr -d ' \n')
  [[ $got == "$magic"* ]] || fail "$name starts with $got, not $magic"
done

echo "older picture" > "$out/old.svg"
"$qvc" run "$task" -o "$out/missing/rys.svg" > /dev/null 2> "$out/err.txt"
status=$?
[[ $status -eq 2 ]] || fail "a missing folder gives exit status $status, not 2"
grep -q "cannot write" "$out/err.txt" || fail "no reason on standard error: $(cat "$out/err.txt")"
"$qvc" run "$task" -o "$out/old.svg" --resolution 5000 > /dev/null 2>&1
status=$?
[[ $status -eq 2 ]] || fail "--resolution 5000 gives exit status $status, not 2"
[[ $(cat "$out/old.svg") == "older picture" ]] || fail "the older file was changed"
leftovers=$(find "$out" -name '*.part*')
[[ -z $leftovers ]] || fail "temporary files left: $leftovers"
exit $failed
