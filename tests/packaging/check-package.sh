#!/usr/bin/env bash
# Makes the Debian package with CPack (under a umask that would leak into careless permissions),
# runs lintian on it and fails on any error, and checks what lintian does not: the manual pages
# render cleanly and cover every command of pellimor-data, the copyright file's paths still match
# the package, the changelog's version is the package's, the programs are stripped, every file
# and folder is root's and readable by all, and the data is the content build's even after a
# family played in the build folder.
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[ -d "$build/built-data" ] || { echo "the content build's folder $build/built-data is missing"; exit 1; }
command -v lintian > /dev/null || { echo "lintian is missing (scripts/debian-packages.txt)"; exit 1; }

# A family played in the build's own folder first: the learner files and the played word bank
# that leaves must not reach the package, which holds the data as the content build made it.
played="$build/Pellimor"
made=()
for f in usrdat/History-1.txt usrdat/History-1.idx usrdat/ReadAlong-1.txt usrdat/WordStatus-1.wst usrdat/uname.dat \
         usrdat/backup/wordbank.cik.20260101-120000 DEBUG/usrdic/info_usrdic.txt usrpic/PLAYED.enp; do
  [ -e "$played/$f" ] && continue
  mkdir -p "$(dirname "$played/$f")"
  echo "played by Steven" > "$played/$f"
  made+=("$played/$f")
done
cp -p "$played/usrdat/wordbank.cik" "$work/wordbank.cik"
echo "played" >> "$played/usrdat/wordbank.cik"
restore() {
  cp -p "$work/wordbank.cik" "$played/usrdat/wordbank.cik"
  rm -f "${made[@]}"
  rmdir "$played/DEBUG/usrdic" "$played/DEBUG" 2> /dev/null || true
  rm -rf "$work"
}
trap restore EXIT

if ! (umask 077 && cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"
  exit 1
fi
deb="$(find "$work/out" -maxdepth 1 -name 'pellimor_*.deb')"
[ -n "$deb" ] || { echo "cpack made no pellimor package"; exit 1; }
root="$work/root"
dpkg-deb -x "$deb" "$root"
fail=0
problem() { echo "$*"; fail=1; }

# The shipped data is the content build's, file for file (its notes of what it wrote stay out).
shipped="$(diff -r --exclude=backup "$build/built-data" "$root/usr/share/pellimor" 2>&1)" ||
  problem "the package's data is not what the content build made: $shipped"

lintian --display-info --display-experimental --pedantic "$deb" > "$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
! grep -q '^E:' "$work/lintian.txt" || problem "lintian reports errors"

man1="$root/usr/share/man/man1"
for page in pellimor pellimor-data; do
  gz="$man1/$page.1.gz"
  [ -f "$gz" ] || { problem "missing manual page: $page.1.gz"; continue; }
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$gz" 2>&1 > /dev/null)"
  [ -z "$warnings" ] || problem "$page.1 does not render cleanly: $warnings"
done
if [ -f "$man1/pellimor-data.1.gz" ]; then
  status=0
  usage="$("$root/usr/bin/pellimor-data" 2>&1)" || status=$?
  [ "$status" -eq 2 ] || problem "pellimor-data without a command should print its usage and exit 2, not $status"
  page="$(MANWIDTH=200 man -l "$man1/pellimor-data.1.gz" 2> /dev/null)"
  for word in $(grep -oE 'pellimor-data [a-z-]+|--[a-z-]+' <<< "$usage" | sed 's/^pellimor-data //' | sort -u); do
    grep -qF -- "$word" <<< "$page" || problem "pellimor-data's usage names $word, its manual page does not"
  done
fi

copyright="$root/usr/share/doc/pellimor/copyright"
if [ -f "$copyright" ]; then
  head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    problem "the copyright file is not in the machine-readable format"
  while read -r pattern; do
    [ "$pattern" = "*" ] && continue
    compgen -G "$root/$pattern" > /dev/null || problem "the copyright file names $pattern, which the package does not hold"
  done < <(sed -n 's/^Files: *//p' "$copyright" | tr ' ' '\n' | grep -v '^$')
else
  problem "missing: usr/share/doc/pellimor/copyright"
fi

changelog="$root/usr/share/doc/pellimor/changelog.gz"
if [ -f "$changelog" ]; then
  logged="$(zcat "$changelog" | dpkg-parsechangelog -l- -S Version)"
  packaged="$(dpkg-deb -f "$deb" Version)"
  [ "$logged" = "$packaged" ] || problem "the changelog's latest version is $logged, the package's $packaged"
else
  problem "missing: usr/share/doc/pellimor/changelog.gz"
fi

for program in "$root"/usr/bin/*; do
  case "$(file -b "$program")" in *", stripped"*) ;; *) problem "not stripped: ${program#"$root"/}" ;; esac
done
dpkg-deb -f "$deb" Recommends | grep -qw xdg-utils || problem "xdg-utils is not recommended"
dpkg-deb -f "$deb" Depends | grep -qw qt6-translations-l10n || problem "Qt's translations are not a dependency"
for listening in libpocketsphinx3 pocketsphinx-en-us; do
  dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx " *$listening\( (.*)\)\? *" || problem "$listening (跟读) is not a dependency"
done

# Owner, then mode, per entry: folders and programs 755, everything else 644.
while read -r mode owner _ _ _ path; do
  want="-rw-r--r--"
  case "$mode" in d*) want="drwxr-xr-x" ;; esac
  case "$path" in ./usr/bin/?*) want="-rwxr-xr-x" ;; esac
  [ "$mode" = "$want" ] && [ "$owner" = "root/root" ] || problem "$path is $mode $owner, not $want root/root"
done < <(dpkg-deb -c "$deb")
exit $fail
