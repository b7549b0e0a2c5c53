#!/usr/bin/env bash
# The manual page of qvc names every option that qvc's commands accept, and reads without
# warnings.
#   man-page-test.sh QVC QVC.1
set -euo pipefail
qvc=$1
page=$2
status=0
for command in run check objects; do
  for option in $("$qvc" "$command" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
    [[ $option == --help || $option == -h ]] && continue
    if ! grep -qF -- "${option//-/\\-}" "$page"; then
      echo "qvc.1 does not describe the option $option of qvc $command"
      status=1
    fi
  done
done
if command -v man > /dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null || true)
  [[ -z $warnings ]] || { echo "$warnings"; status=1; }
fi
exit $status
