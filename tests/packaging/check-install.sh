#!/usr/bin/env bash
# Installs the build into a throwaway prefix and checks the layout a desktop expects, and that no
# learner's file from the build's own runs is shipped.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
fail=0
for f in bin/pellimor share/pellimor/dat/stddic.dic share/pellimor/dat/usrdic.dic share/pellimor/usrdat/wordbank.cik \
         share/applications/pellimor.desktop share/metainfo/io.github.pellimor.Pellimor.metainfo.xml \
         share/icons/hicolor/scalable/apps/pellimor.svg share/icons/hicolor/256x256/apps/pellimor.png \
         bin/pellimor-data share/man/man1/pellimor.1.gz share/man/man1/pellimor-data.1.gz \
         share/doc/pellimor/copyright share/doc/pellimor/changelog.gz; do
  [ -f "$prefix/$f" ] || { echo "missing: $f"; fail=1; }
done
[ ! -e "$prefix/share/pellimor/pellimor" ] || { echo "the program file is shipped twice"; fail=1; }
shipped="$(cd "$prefix/share/pellimor" && find usrdat tmp usrpic deletedpics -type f ! -path usrdat/wordbank.cik)"
[ -z "$shipped" ] || { echo "learner files shipped: $shipped"; fail=1; }
size="$(file -b "$prefix/share/icons/hicolor/256x256/apps/pellimor.png")"
case "$size" in *"256 x 256"*) ;; *) echo "icon is not 256 px: $size"; fail=1 ;; esac
exit $fail
