#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs from there,
# away from the build tree and without any environment variable pointing at their data;
# validates the desktop entry, the document types and the software-centre description.
#   install-test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d /tmp/qv-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > /dev/null

for file in bin/qv bin/qvc share/qv/qv.ini share/qv/lang/default.cns share/qv/lang/en.cdl \
            share/qv/Fill/Monitor_1.bmp share/qv/examples/first.qv \
            share/qv/docs/cs/index.html share/qv/docs/en/index.html share/qv/docs/cs/ref/bod.html \
            share/qv/docs/en/ref/napis.html share/qv/docs/style.css share/qv/docs/pictures \
            share/applications/qv.desktop share/mime/packages/qv.xml \
            share/icons/hicolor/scalable/apps/qv.svg share/man/man1/qvc.1; do
  [[ -e $prefix/$file ]] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  [[ -s $prefix/share/icons/hicolor/${size}x${size}/apps/qv.png ]] || fail "no ${size} pixel icon"
done
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)

work="$prefix/work"
mkdir -p "$work"
cd "$work"
unset QV_DATA
export XDG_CONFIG_HOME="$work/config"

# The installed qvc draws an installed example with the installed settings and patterns.
"$prefix/bin/qvc" run "$prefix/share/qv/examples/line_traces.qv" -o sheet.png --json > document.json \
  || fail "the installed qvc failed on an installed example"
[[ -s sheet.png ]] || fail "the installed qvc drew no picture"
grep -q '"errors":\[\]' document.json || fail "the installed example reported errors"
# Its messages come from the installed language files: an unknown name is reported in words,
# in Czech and, with --lang en, in English.
printf 'hlavni() {\n  a = neznamy;\n}\n' > unknown.qv
cs=$("$prefix/bin/qvc" run unknown.qv 2>&1 || true)
en=$("$prefix/bin/qvc" run unknown.qv --lang en 2>&1 || true)
[[ $cs == "2: "?*neznamy* ]] || fail "no Czech message from the installed language files: $cs"
[[ $en == "2: "?*neznamy* && $en != "$cs" ]] || fail "no English message from the installed language files: $en"

# The installed window starts from the prefix.
QT_QPA_PLATFORM=offscreen "$prefix/bin/qv" --startup-time > qv.out 2>&1 || { cat qv.out; fail "the installed qv did not start"; }

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/qv.desktop" || fail "desktop-file-validate"
  echo "desktop-file-validate: valid"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
fi
if command -v update-mime-database > /dev/null; then
  update-mime-database "$prefix/share/mime" > /dev/null 2>&1 || fail "update-mime-database"
  for type in text/x-qv-task text/x-qv-library application/x-qv-objects; do
    [[ -e $prefix/share/mime/$type.xml ]] || fail "the document type $type is not known"
  done
fi
echo "installed into a temporary prefix; qv and qvc run from it"
