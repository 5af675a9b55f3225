#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs Daylune into a prefix of its own and checks it as a desktop would see it: the files
# in their places, the desktop entry and the AppStream metadata through their validators, the
# icon in every size, the manual page and the shell completion; then runs the installed
# daylune-cli from another folder, with a home of its own, and checks that it finds the shipped
# packages and keeps the user's settings in the XDG folder, never in the installation.
#
#     install-test.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
touch "$work/installed"

for f in bin/daylune bin/daylune-cli; do
    [ -x "$prefix/$f" ] || fail "$f is not an installed program"
done
# The call to prayer's player is a program where the tray program looks for it, and only the
# player links Qt Multimedia: the tray program runs it for each call to prayer.
player=$prefix/lib/daylune/daylune-player
[ -x "$player" ] || fail "lib/daylune/daylune-player is not an installed program"
readelf -d "$player" | grep -q 'NEEDED.*libQt6Multimedia' || fail "the player does not link Qt Multimedia"
readelf -d "$prefix/bin/daylune" | grep -q 'NEEDED.*libQt6Multimedia' &&
    fail "bin/daylune links Qt Multimedia, which only its player should"
for package in iran-jalali iran-hijri iran-gregorian international ancient-iran \
    afghanistan-jalali afghanistan-hijri afghanistan-gregorian; do
    [ -s "$prefix/share/daylune/DB/events/$package.s3db" ] || fail "$package.s3db is not installed"
done
for f in share/daylune/Sound/azan.mp3 \
    share/daylune/DB/iran-lunar-months.tsv \
    share/daylune/fonts/Vazirmatn-UI-Regular.ttf share/daylune/fonts/Vazirmatn-UI-Bold.ttf \
    share/daylune/fonts/OFL.txt \
    share/icons/hicolor/scalable/apps/daylune.svg share/man/man1/daylune-cli.1.gz \
    share/bash-completion/completions/daylune-cli; do
    [ -s "$prefix/$f" ] || fail "$f is missing or empty"
done

# The Persian user guide that the tray program's help opens, and the README with its pictures.
cmp -s "$prefix/share/doc/daylune/guide-fa.md" "$(dirname "$0")/../../docs/guide-fa.md" ||
    fail "share/doc/daylune/guide-fa.md is not the user guide"
cmp -s "$prefix/share/doc/daylune/README.md" "$(dirname "$0")/../../README.md" ||
    fail "share/doc/daylune/README.md is not the README"
for picture in month-view about; do
    [ -s "$prefix/share/doc/daylune/docs/$picture.png" ] || fail "the guide's $picture.png is missing"
done

# The licence, where Debian's tools and the software centres look for it.
grep -q '^License: GPL-3.0-or-later$' "$prefix/share/doc/daylune/copyright" ||
    fail "share/doc/daylune/copyright does not give Daylune's licence"

# The desktop entry and the metadata, as the desktop's menu and the software centres read them.
desktop=("$prefix"/share/applications/*.desktop)
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || fail "not one desktop entry: ${desktop[*]}"
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "not one metainfo file: ${metainfo[*]}"
desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate ${desktop[0]}"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate ${metainfo[0]}"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "${metainfo[0]}" ||
    fail "no project_license in ${metainfo[0]}"
entry() { sed -n "s/^$1=//p" "${desktop[0]}"; }
[ "$(entry Exec)" = daylune ] || fail "Exec=$(entry Exec)"
[ "$(entry Categories)" = "Office;Calendar;Utility;" ] || fail "Categories=$(entry Categories)"
# Persian text is written with the Persian yeh, never the Arabic one.
if grep -q $'\u064a' "${desktop[0]}" "${metainfo[0]}"; then fail "Arabic yeh in the desktop files"; fi
[ -n "$(entry 'Name\[fa\]')" ] && [ -n "$(entry 'Comment\[fa\]')" ] || fail "no Persian name or comment"
# The metadata names the entry it describes, and the entry names an installed icon.
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
[ "$launchable" = "$(basename "${desktop[0]}")" ] ||
    fail "metainfo launches '$launchable', the entry is $(basename "${desktop[0]}")"
icon=$(entry Icon)
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon $icon.png"
        continue
    fi
    file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

# The manual page renders without a warning.
warnings=$(zcat "$prefix/share/man/man1/daylune-cli.1.gz" | groff -man -ww -z -Tutf8 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"

# The installed programs with a home of their own, from a folder that is not theirs.
home=$work/home
mkdir -p "$home" "$work/elsewhere"
cli() {
    (cd "$work/elsewhere" && env -u XDG_CONFIG_DIRS -u XDG_DATA_DIRS -u DAYLUNE_SETTINGS HOME="$home" \
        XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
        LC_ALL=C.UTF-8 "$prefix/bin/daylune-cli" "$@")
}
out=$(cli packages --json) || fail "packages --json exited $?"
for package in iran-jalali iran-hijri iran-gregorian international ancient-iran \
    afghanistan-jalali afghanistan-hijri afghanistan-gregorian; do
    grep -q "\"file\":\"$package.s3db\"" <<< "$out" ||
        fail "packages --json does not list the shipped $package: $out"
done
out=$(cli events 1403-01-01 --from jalali --all) || fail "events exited $?"
grep -q "نوروز" <<< "$out" || fail "no Nowruz on 1403-01-01: $out"
cli today > /dev/null || fail "today exited $?"

# The user's settings come from the XDG folder: the package chosen there is the active one.
mkdir -p "$home/config/daylune"
printf '[EVENTS]\nactive events=iran-jalali.s3db|\n' > "$home/config/daylune/daylune.ini"
out=$(cli packages --json)
grep -q '"file":"iran-jalali.s3db"[^}]*"active":true' <<< "$out" ||
    fail "the package chosen in the XDG settings is not active: $out"
out=$(cli events 1403-01-01 --from jalali) || fail "events of the active package exited $?"
grep -q "نوروز" <<< "$out" || fail "no Nowruz from the active package: $out"
# A user's own package, in the XDG data folder, is found beside the shipped ones.
mkdir -p "$home/data/daylune/events"
cp "$prefix/share/daylune/DB/events/international.s3db" "$home/data/daylune/events/mine.s3db"
cli packages --json | grep -q '"file":"mine.s3db"' ||
    fail "the user's package in the XDG data folder is not listed"

# Iran's lunar months by default; a newer table in the XDG data folder moves a month.
out=$(cli convert 2026-10-13 --json)
grep -q '"hijri":{"year":1448,"month":5,"day":2},"hijriSource":"predicted"' <<< "$out" ||
    fail "2026-10-13 is not 2 Jumada al-Ula 1448 by the shipped table: $out"
printf '1448\t5\t2026-10-13\tobserved\tsighting\n' > "$home/data/daylune/iran-lunar-months.tsv"
out=$(cli convert 2026-10-13 --json)
grep -q '"hijri":{"year":1448,"month":5,"day":1},"hijriSource":"observed"' <<< "$out" ||
    fail "the user's table in the XDG data folder is not laid over the shipped one: $out"
printf '1448\t5\t2026-10-20\tobserved\n' > "$home/data/daylune/iran-lunar-months.tsv"
err=$(cli convert 2026-10-13 2>&1 >/dev/null)
grep -q "iran-lunar-months.tsv:1: " <<< "$err" || fail "a bad user table is not reported by line: $err"
rm "$home/data/daylune/iran-lunar-months.tsv"

# Nothing the programs did landed in the installation.
find "$prefix" -newer "$work/installed" -print | grep . && fail "files written into the prefix"

# The shipped packages were those of the prefix: without its data folder they are gone.
mv "$prefix/share/daylune" "$work/moved"
cli packages --json | grep -q '"file":"iran-jalali.s3db"' &&
    fail "packages found without the prefix's share/daylune"
mv "$work/moved" "$prefix/share/daylune"

# The HTTP part, loaded on the first search of a service, from <prefix>/lib/daylune: with it a
# service that cannot be reached is a connection failure; without it the search says the part
# did not load.
[ -s "$prefix/lib/daylune/libdaylune_http.so" ] || fail "lib/daylune/libdaylune_http.so is missing"
printf '[GEOCODER]\r\nhost=http://127.0.0.1:1\r\nkey=k\r\n' > "$work/service.ini"
err=$(cli locate Tehran --settings "$work/service.ini" 2>&1 >/dev/null)
grep -q "در ارتباط با اینترنت مشکلی پیش آمد" <<< "$err" ||
    fail "the installed daylune-cli did not reach the service through its HTTP part: $err"
mv "$prefix/lib/daylune" "$work/moved-lib"
err=$(cli locate Tehran --settings "$work/service.ini" 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 1 ] && grep -q "بخش ارتباط با اینترنت برنامه بار نشد" <<< "$err" ||
    fail "without its HTTP part the search did not say so: exit $rc, $err"
mv "$work/moved-lib" "$prefix/lib/daylune"

# The print part from <prefix>/lib/daylune, with the face from <prefix>/share/daylune/fonts.
[ -s "$prefix/lib/daylune/libdaylune_print.so" ] || fail "lib/daylune/libdaylune_print.so is missing"
cli timetable --month 1405-10 --pdf "$work/dey.pdf" >/dev/null &&
    [ "$(head -c 5 "$work/dey.pdf")" = "%PDF-" ] ||
    fail "the installed daylune-cli did not print through its print part"
rm -f "$work/dey.pdf"

# The shell completion offers the commands and each command's options.
complete_line() {
    # shellcheck disable=SC1091
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
             _daylune_cli; printf "%s\n" "${COMPREPLY[@]}"' _ \
        "$prefix/share/bash-completion/completions/daylune-cli" "$@"
}
[ "$(complete_line daylune-cli pa)" = packages ] || fail "completion of 'pa': $(complete_line daylune-cli pa)"
[ "$(complete_line daylune-cli convert 2024-01-01 --from j)" = jalali ] ||
    fail "completion of '--from j': $(complete_line daylune-cli convert 2024-01-01 --from j)"
[ "$(complete_line daylune-cli times --mi)" = --minutes ] ||
    fail "completion of 'times --mi': $(complete_line daylune-cli times --mi)"
[ "$(complete_line daylune-cli convert 2024-01-01 --hijri a)" = arithmetic ] ||
    fail "completion of '--hijri a': $(complete_line daylune-cli convert 2024-01-01 --hijri a)"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "installed and checked in a temporary prefix"
