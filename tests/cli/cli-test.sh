#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs daylune-cli as a user would and checks what it prints and its exit status.
set -u
cli=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A settings file and user folders of the test's own: never the developer's daylune.ini beside
# the built programs, where a saved option would change what the commands print.
own=$(mktemp -d)
export DAYLUNE_SETTINGS=$own/daylune.ini XDG_CONFIG_HOME=$own/config XDG_DATA_HOME=$own/data

# expect_out "expected stdout" args...
expect_out() {
    local want=$1; shift
    local got rc
    got=$(LC_ALL=C.UTF-8 "$cli" "$@" 2>&1); rc=$?
    [ "$rc" -eq 0 ] || fail "$* exited $rc: $got"
    [ "$got" = "$want" ] || fail "$*: expected [$want] got [$got]"
}

# expect_usage_error "text the message must contain" args...
expect_usage_error() {
    local want=$1; shift
    local out err rc
    err=$(LC_ALL=C.UTF-8 "$cli" "$@" 2>&1 >/dev/null); rc=$?
    out=$(LC_ALL=C.UTF-8 "$cli" "$@" 2>/dev/null)
    [ "$rc" -eq 2 ] || fail "$*: exit $rc, expected 2"
    [ -z "$out" ] || fail "$*: printed [$out] on stdout"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$*: message is not one line: [$err]"
    case "$err" in *"$want"*) ;; *) fail "$*: message [$err] does not name $want" ;; esac
}

# The arithmetical Hijri calendar.
arith=(--hijri arithmetic)
expect_out $'چهارشنبه\n1 فروردین 1403\n10 رمضان 1445\n20 مارس 2024' convert 2024-03-20 "${arith[@]}"
expect_out $'چهارشنبه\n1 فروردین 1403\n10 رمضان 1445\n20 مارس 2024' convert 1403-01-01 --from jalali "${arith[@]}"
# ASCII digits for scripts; Persian ones on request, and never in JSON.
expect_out $'چهارشنبه\n۱ فروردین ۱۴۰۳\n۱۰ رمضان ۱۴۴۵\n۲۰ مارس ۲۰۲۴' convert 2024-03-20 --persian-digits "${arith[@]}"
expect_usage_error "--json" convert 2024-03-20 --json --persian-digits
expect_out '{"gregorian":{"year":2024,"month":3,"day":20},"jalali":{"year":1403,"month":1,"day":1},"hijri":{"year":1445,"month":9,"day":10},"hijriSource":"arithmetic","weekday":"Wednesday"}' \
    convert 2024-03-20 --json "${arith[@]}"
expect_out $'2024-03-19 1402-12-29 1445-09-09\n2024-03-20 1403-01-01 1445-09-10' range 2024-03-19 2024-03-20 "${arith[@]}"
expect_out '1600-03-20 0979-01-01 1008-09-05' range 1600-03-20 1600-03-20 "${arith[@]}"

# Iran's table, the default: Ramadan 1445 began a day later, Ashura 1448 is 25 June 2026 by
# the forecast, and before the table the arithmetical calendar runs on a day shifted.
expect_out $'چهارشنبه\n1 فروردین 1403\n9 رمضان 1445\n20 مارس 2024' convert 2024-03-20
expect_out '{"gregorian":{"year":2026,"month":6,"day":25},"jalali":{"year":1405,"month":4,"day":4},"hijri":{"year":1448,"month":1,"day":10},"hijriSource":"predicted","weekday":"Thursday"}' \
    convert 2026-06-25 --json
expect_out '{"gregorian":{"year":2002,"month":11,"day":7},"jalali":{"year":1381,"month":8,"day":16},"hijri":{"year":1423,"month":9,"day":1},"hijriSource":"observed","weekday":"Thursday"}' \
    convert 2002-11-07 --json --hijri iran
expect_out $'2024-03-19 1402-12-29 1445-09-08\n2024-03-20 1403-01-01 1445-09-09' range 2024-03-19 2024-03-20
expect_out $'1848-11-27 1227-09-06 1264-12-29\n1848-11-28 1227-09-07 1265-01-01' range 1848-11-27 1848-11-28
expect_out $'2028-05-24 1407-03-04 1449-12-29\n2028-05-25 1407-03-05 1450-01-01' range 2028-05-24 2028-05-25
expect_usage_error "--hijri" convert 2024-03-20 --hijri tabular
# The settings file's choice is the default, and --hijri wins over it.
printf '[PROGRAM]\nlunar calendar=arithmetic\n' >"$own/arith.ini"
expect_out '2024-03-20 1403-01-01 1445-09-10' range 2024-03-20 2024-03-20 --settings "$own/arith.ini"
expect_out '2024-03-20 1403-01-01 1445-09-09' range 2024-03-20 2024-03-20 --settings "$own/arith.ini" --hijri iran
printf '[PROGRAM]\nlunar correction=1\n' >"$own/plus1.ini"
expect_out '2024-03-20 1403-01-01 1445-09-10' range 2024-03-20 2024-03-20 --settings "$own/plus1.ini"

# today agrees with convert of today's date.
today=$(date +%Y-%m-%d)
[ "$(LC_ALL=C.UTF-8 "$cli" today --json)" = "$(LC_ALL=C.UTF-8 "$cli" convert "$today" --json)" ] \
    || fail "today --json differs from convert $today --json"
[ "$(LC_ALL=C.UTF-8 "$cli" today)" = "$(LC_ALL=C.UTF-8 "$cli" convert "$today" | tail -n 3)" ] \
    || fail "today differs from the last three lines of convert $today"

# The month grid: Farvardin 1403 starts on Wednesday (column 5 of 7, counted from the right),
# so the first row holds days 1..3 in its three leftmost cells; day 31 ends row 5 at the left.
month=$(LC_ALL=C.UTF-8 "$cli" month 1403 1 "${arith[@]}")
[ "$(sed -n 1p <<<"$month")" = "فروردین 1403" ] || fail "month title: $(sed -n 1p <<<"$month")"
[ "$(sed -n 3p <<<"$month")" = " 3 22/12   2 21/11   1 20/10" ] || fail "month row 1: [$(sed -n 3p <<<"$month")]"
[ "$(sed -n 7p <<<"$month" | cut -c1-8)" = "31 19/10" ] || fail "month row 5: [$(sed -n 7p <<<"$month")]"
[ "$(wc -l <<<"$month")" -eq 7 ] || fail "Farvardin 1403 should use 5 rows"
month=$(LC_ALL=C.UTF-8 "$cli" month 1404 1 "${arith[@]}")
[ "$(sed -n 3p <<<"$month")" = " 1 21/21" ] || fail "Farvardin 1404 row 1: [$(sed -n 3p <<<"$month")]"
[ "$(wc -l <<<"$month")" -eq 8 ] || fail "Farvardin 1404 should use 6 rows"
# In Persian digits the grid keeps its columns: each digit is one character wide.
month=$(LC_ALL=C.UTF-8 "$cli" month 1403 1 --persian-digits "${arith[@]}")
[ "$(sed -n 3p <<<"$month")" = " ۳ ۲۲/۱۲   ۲ ۲۱/۱۱   ۱ ۲۰/۱۰" ] ||
    fail "month row 1 in Persian digits: [$(sed -n 3p <<<"$month")]"

expect_usage_error "date" convert 2024-13-01
expect_usage_error "date" convert 2024-00-01
expect_usage_error "date" convert 2023-02-29
expect_usage_error "date" convert 20240320
expect_usage_error "date" convert 1600-03-19
expect_usage_error "date" convert 0978-12-29 --from jalali
expect_usage_error "date" convert 1402-12-30 --from jalali
expect_usage_error "--from" convert 2024-03-20 --from hijri
expect_usage_error "TO" range 2024-03-20 2024-03-19
expect_usage_error "FROM" range 2024-02-30 2024-03-19
expect_usage_error "JM" month 1403 13
expect_usage_error "JY" month 978 1
expect_usage_error "--nope" today --nope
expect_usage_error "unknown command" frobnicate

# times: the seven times of a day in record order, with the day details dialog's titles, and
# the Islamic midnight after it.
# Method 0 here, which a file without a method would not give in Tehran.
tehran=(--date 2009-03-06 --lat 35.7 --lon 51.4 --tz 3.5 --method 0)
expect_out $'فجر 05:13\nطلوع آفتاب 06:28\nظهر 12:16\nعصر 15:33\nغروب آفتاب 18:04\nمغرب 18:20\nعشا 19:09\nنیمه‌شب شرعی 23:38' \
    times "${tehran[@]}" --method 0
expect_out $'فجر ۰۵:۱۳\nطلوع آفتاب ۰۶:۲۸\nظهر ۱۲:۱۶\nعصر ۱۵:۳۳\nغروب آفتاب ۱۸:۰۴\nمغرب ۱۸:۲۰\nعشا ۱۹:۰۹\nنیمه‌شب شرعی ۲۳:۳۸' \
    times "${tehran[@]}" --method 0 --persian-digits
expect_out '{"date":"2009-03-06","fajr":"05:13","sunrise":"06:28","dohr":"12:16","asr":"15:33","sunset":"18:04","maghrib":"18:20","isha":"19:09","midnight":"23:38","method":0,"highLatitudeRule":"middle","zone":3.5}' \
    times "${tehran[@]}" --json
expect_out '{"date":"2009-03-06","fajr":313,"sunrise":388,"dohr":736,"asr":933,"sunset":1084,"maghrib":1100,"isha":1149,"midnight":1418,"method":0,"highLatitudeRule":"middle","zone":3.5}' \
    times "${tehran[@]}" --json --minutes
expect_out '1387-12-16 2009-03-06 313 388 736 933 1084 1100 1149 1418' times "${tehran[@]}" --minutes --days 1
# The defaults are Tehran's place and, with no method saved, Tehran's method (7).
expect_out '1387-12-16 2009-03-06 05:05 06:28 12:16 15:33 18:04 18:22 19:09 23:34' \
    times --date 2009-03-06 --tz 3.5 --days 1
expect_out $'1387-12-16 2009-03-06 05:13 06:28 12:16 15:33 18:04 18:20 19:09 23:38\n1387-12-17 2009-03-07 05:12 06:27 12:15 15:34 18:05 18:21 19:10 23:38' \
    times "${tehran[@]}" --days 2
# The other methods, the Hanafi asr and the manual method's angles.
expect_out '1387-12-16 2009-03-06 04:58 06:28 12:16 15:33 18:04 18:04 19:34 00:15' times "${tehran[@]}" --method 4 --days 1
expect_out '1387-12-16 2009-03-06 05:13 06:28 12:16 16:22 18:04 18:20 19:09 23:38' times "${tehran[@]}" --asr 1 --days 1
expect_out '1387-12-16 2009-03-06 04:53 06:28 12:16 15:33 18:04 18:22 19:14 00:15' \
    times "${tehran[@]}" --method 6 --fajr-angle 20 --maghrib-angle 4.5 --isha-angle 15 --days 1
# The manual method's defaults: maghrib at sunset, never in the middle of the night.
expect_out '1387-12-16 2009-03-06 05:03 06:28 12:16 15:33 18:04 18:04 19:24 00:15' \
    times "${tehran[@]}" --method 6 --days 1
# Tehran's own method (the Institute of Geophysics) on Nowruz 1405 in Tehran.
expect_out '1405-01-01 2026-03-21 04:43 06:07 12:12 15:39 18:17 18:35 19:22 23:29' \
    times --method 7 --date 2026-03-21 --lat 35.6892 --lon 51.3890 --tz 3.5 --days 1
# The high-latitude rules at 60 degrees north in June, and offsets of whole minutes.
north=(--date 2009-06-21 --lat 60 --lon 25 --tz 2 --days 1 --method 0)
expect_out '1388-03-31 2009-06-21 00:22 02:56 12:22 17:04 21:48 22:40 00:22 23:05' times "${north[@]}"
expect_out '1388-03-31 2009-06-21 02:12 02:56 12:22 17:04 21:48 22:32 22:32 00:00' \
    times "${north[@]}" --high-lat seventh
expect_out '1388-03-31 2009-06-21 01:34 02:56 12:22 17:04 21:48 22:08 23:00 23:41' \
    times "${north[@]}" --high-lat angle
expect_out '1387-12-16 2009-03-06 05:15 06:28 12:16 15:33 18:04 18:20 19:06 23:39' \
    times "${tehran[@]}" --offset fajr=2,isha=-3 --days 1
expect_out '{"date":"2009-06-21","fajr":"02:12","sunrise":"02:56","dohr":"12:22","asr":"17:04","sunset":"21:48","maghrib":"22:32","isha":"22:32","midnight":"00:00","method":0,"highLatitudeRule":"seventh","zone":2}' \
    times --date 2009-06-21 --lat 60 --lon 25 --tz 2 --high-lat seventh --json --method 0
expect_out '1387-12-16 2009-03-06 05:13 06:28 12:16 15:33 18:04 18:20 19:09 23:38' \
    times "${tehran[@]}" --method 0 --fajr-angle 20 --days 1
# Polar day: the times that do not exist are "00:00", and null among the minutes.
expect_out '1388-03-31 2009-06-21 00:00 00:00 12:22 17:35 00:00 00:00 00:00 00:00' \
    times --date 2009-06-21 --lat 70 --lon 25 --tz 2 --days 1 --method 0
expect_out '{"date":"2009-06-21","fajr":null,"sunrise":null,"dohr":742,"asr":1055,"sunset":null,"maghrib":null,"isha":null,"midnight":null,"method":0,"highLatitudeRule":"middle","zone":2}' \
    times --date 2009-06-21 --lat 70 --lon 25 --tz 2 --minutes --json --method 0
# A time zone of 0 is the system's clock on that day, summer time included; any other zone is
# taken as given. Dublin's winter clock is UTC, though its zone data calls it a summer time.
berlin=(--lat 52.52 --lon 13.40)
for case in Asia/Tehran:2026-06-21:3.5 Asia/Tehran:2026-01-15:3.5 Europe/Berlin:2026-07-01:2 \
    Europe/Berlin:2026-01-15:1; do
    IFS=: read -r zone day hours <<<"$case"
    [ "$(TZ=$zone "$cli" times --date "$day" "${berlin[@]}" --tz 0 --json)" = \
        "$("$cli" times --date "$day" "${berlin[@]}" --tz "$hours" --json)" ] \
        || fail "times --date $day with TZ=$zone differs from --tz $hours"
done
[ "$(TZ=Europe/Dublin "$cli" times --date 2026-01-15 "${berlin[@]}" --tz 0 --json)" = \
    "$(TZ=UTC "$cli" times --date 2026-01-15 "${berlin[@]}" --tz 0 --json)" ] \
    || fail "times in Dublin's winter is not on UTC"
case "$(TZ=Europe/Berlin "$cli" times --date 2026-07-01 "${berlin[@]}" --tz 0 --json)" in
    *'"dohr":"13:10"'*'"zone":2}') ;;
    *) fail "times in Berlin's summer is not on the summer clock" ;; esac
# Without --date: today.
case "$("$cli" times --json)" in "{\"date\":\"$today\","*) ;; *) fail "times --json is not for $today" ;; esac
# A ten-year timetable: 3660 rows, the last one 3659 days after the first.
table=$("$cli" times "${tehran[@]}" --days 3660)
[ "$(wc -l <<<"$table")" -eq 3660 ] || fail "times --days 3660 printed $(wc -l <<<"$table") rows"
[ "$(tail -n 1 <<<"$table" | cut -d' ' -f1,2)" = "1397-12-22 2019-03-13" ] \
    || fail "times --days 3660 ends with [$(tail -n 1 <<<"$table")]"
json=$("$cli" times "${tehran[@]}" --days 3 --json)
case "$json" in '[{"date":"2009-03-06",'*'},{"date":"2009-03-07",'*'},{"date":"2009-03-08",'*'}]') ;;
    *) fail "times --days 3 --json is not an array of three days: [$json]" ;; esac

expect_usage_error "--lat" times --lat 91
expect_usage_error "--lat" times --lat -90.5
expect_usage_error "--lat" times --lat north
expect_usage_error "--lon" times --lon 180.01
expect_usage_error "--lon" times --lon 1,5
expect_usage_error "--tz" times --tz 14.5
expect_usage_error "--tz" times --tz -15
expect_usage_error "--tz" times --tz nan
expect_usage_error "--method" times --method 8
expect_usage_error "--high-lat" times --high-lat north
expect_usage_error "--offset" times --offset fajr=31
expect_usage_error "--offset" times --offset noon=2
expect_usage_error "--offset" times --offset fajr
expect_usage_error "--method" times --method -1
expect_usage_error "--method" times --method 1.5
expect_usage_error "--asr" times --asr 2
expect_usage_error "--days" times --days 0
expect_usage_error "--days" times --days 3661
expect_usage_error "--days" times --days ten
expect_usage_error "--fajr-angle" times --fajr-angle x
expect_usage_error "--maghrib-angle" times --maghrib-angle 91
expect_usage_error "--isha-angle" times --isha-angle ''
expect_usage_error "--date" times --date 2009-02-30
expect_usage_error "--days" times --days
expect_usage_error "--nope" times --nope
expect_usage_error "2009-03-06" times 2009-03-06

# What the options leave open comes from the settings file; the options still win.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp" "$own"' EXIT
printf '[LOCATION]\r\nlatitude=60\r\nlongitude=25\r\ntime zone=2\r\n[CALC]\r\nmethod=0\r\n' >"$tmp/north.ini"
got=$(LC_ALL=C.UTF-8 "$cli" times --date 2009-06-21 --settings "$tmp/north.ini" | awk '{print $NF}' | tr '\n' ' ')
[ "$got" = "00:22 02:56 12:22 17:04 21:48 22:40 00:22 23:05 " ] || fail "times with a settings file in the north: [$got]"
printf '[calc]\nMethod = 6\nsobh angle=20\nmaghrib angle=4.5\nisha angle=15\n' >"$tmp/manual.ini"
got=$(LC_ALL=C.UTF-8 "$cli" times --date 2009-03-06 --tz 3.5 --settings "$tmp/manual.ini" | awk '{print $NF}' | tr '\n' ' ')
[ "$got" = "04:53 06:28 12:16 15:33 18:04 18:22 19:14 00:15 " ] || fail "times with the manual method of a settings file: [$got]"
got=$(LC_ALL=C.UTF-8 "$cli" times --date 2009-03-06 --tz 3.5 --method 0 --settings "$tmp/manual.ini" | awk '{print $NF}' | tr '\n' ' ')
[ "$got" = "05:13 06:28 12:16 15:33 18:04 18:20 19:09 23:38 " ] || fail "--method does not override the settings file: [$got]"
expect_usage_error "--settings" times --settings "$tmp/none.ini"
# Without --settings, the test's own file.
cp "$tmp/north.ini" "$DAYLUNE_SETTINGS"
got=$(LC_ALL=C.UTF-8 "$cli" times --date 2009-06-21 | awk '{print $NF}' | tr '\n' ' ')
[ "$got" = "00:22 02:56 12:22 17:04 21:48 22:40 00:22 23:05 " ] || fail "times without --settings: [$got]"
rm "$DAYLUNE_SETTINGS"
# A file that names no method computes with its place's: Iran's official times in Tehran (fajr
# 05:38 on 17 December 2026, where method 0 gives 05:47), Umm al-Qura's in Mecca, and a place
# given on the command line is the place; a method the file names stays whatever the place.
printf '[LOCATION]\nlatitude=35.6892\nlongitude=51.3890\ntime zone=3.5\n' >"$tmp/tehran.ini"
printf '[LOCATION]\nlatitude=35.6892\nlongitude=51.3890\ntime zone=3.5\n[CALC]\nmethod=0\n' \
    >"$tmp/jafari.ini"
for case in "tehran.ini::\"fajr\":\"05:38\"*\"method\":7" "jafari.ini::\"fajr\":\"05:47\"*\"method\":0" \
    "tehran.ini:--lat 21.4225 --lon 39.8262 --tz 3:\"method\":4" \
    "jafari.ini:--lat 21.4225 --lon 39.8262 --tz 3:\"method\":0" \
    "tehran.ini:--lat 30.0444 --lon 31.2357 --tz 2:\"method\":5"; do
    IFS=: read -r file options want <<<"$case"
    # shellcheck disable=SC2086 # the options are words
    got=$(LC_ALL=C.UTF-8 "$cli" times --date 2026-12-17 --json --settings "$tmp/$file" $options)
    # shellcheck disable=SC2053 # the pattern matches
    [[ $got == *$want* ]] || fail "times with $file $options: [$got], wanted $want"
done
# Values out of their range read as their defaults (Tehran, the system's zone, its method), each
# said once on stderr; the output is the defaults' own.
printf '[LOCATION]\nlatitude=1e308\ntime zone=99999\n[CALC]\nmethod=99\n' >"$tmp/wild.ini"
: >"$tmp/empty.ini"
want=$(LC_ALL=C.UTF-8 "$cli" times --date 2009-06-21 --json --settings "$tmp/empty.ini")
got=$(LC_ALL=C.UTF-8 "$cli" times --date 2009-06-21 --json --settings "$tmp/wild.ini" 2>"$tmp/wild.err")
rc=$?
[ $rc -eq 0 ] || fail "times with values out of range: exit $rc"
[ "$got" = "$want" ] || fail "times with values out of range are not the defaults': [$got] [$want]"
for said in "latitude=1e308 is outside -90 to 90; the default 35.7 is used" \
    "time zone=99999 is outside -12 to 14; the default 0 is used" \
    "[CALC] method=99 is outside 0 to 7; the default (the method of the place) is used"; do
    [ "$(grep -cF -- "$said" "$tmp/wild.err")" = 1 ] || fail "not said once: [$said] in [$(cat "$tmp/wild.err")]"
done

# What is not a small regular file at the settings file's path or the lunar table's is refused
# at once, naming it and why: never waited on (a FIFO), never read until memory runs out. The
# settings must read, so that is a failure; a table that does not read leaves the built-in one.
mkfifo "$tmp/fifo.ini"
err=$(LC_ALL=C.UTF-8 timeout 5 "$cli" today --settings "$tmp/fifo.ini" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || fail "today with a FIFO for the settings: exit $rc, expected 1"
[ "$err" = "daylune-cli today: cannot read '$tmp/fifo.ini': not a regular file" ] ||
    fail "today with a FIFO for the settings: [$err]"
table=$XDG_DATA_HOME/daylune/iran-lunar-months.tsv
mkdir -p "$(dirname "$table")"
want=$(LC_ALL=C.UTF-8 "$cli" convert 2026-10-13)
for kind in fifo zero oversized; do
    rm -f "$table"
    case $kind in
        fifo) mkfifo "$table"; why="not a regular file" ;;
        zero) ln -s /dev/zero "$table"; why="not a regular file" ;;
        oversized) head -c 300000 /dev/zero | tr '\0' '#' > "$table"; why="larger than 256 KB" ;;
    esac
    got=$(LC_ALL=C.UTF-8 timeout 5 "$cli" convert 2026-10-13 2>"$tmp/table.err"); rc=$?
    [ $rc -eq 0 ] && [ "$got" = "$want" ] || fail "convert with the lunar table a $kind: exit $rc [$got]"
    [ "$(cat "$tmp/table.err")" = "daylune-cli: cannot read '$table': $why (the built-in table is used)" ] ||
        fail "convert with the lunar table a $kind said [$(cat "$tmp/table.err")]"
done
rm -f "$table"

# Each kind of failure and the whole line it prints: one "daylune-cli COMMAND: " before the
# reason, never the command's name twice. expect_error_line STATUS "LINE" args...
expect_error_line() {
    local status=$1 want=$2; shift 2
    local out err rc
    err=$(LC_ALL=C.UTF-8 "$cli" "$@" 2>&1 >/dev/null); rc=$?
    out=$(LC_ALL=C.UTF-8 "$cli" "$@" 2>/dev/null)
    [ "$rc" -eq "$status" ] || fail "$*: exit $rc, expected $status"
    [ -z "$out" ] || fail "$*: printed [$out] on stdout"
    [ "$err" = "$want" ] || fail "$*: expected [$want] got [$err]"
}
mkdir "$tmp/folder.ini"
printf '[GEOCODER]\r\nhost=http://127.0.0.1:1\r\n' >"$tmp/unreachable.ini"
expect_error_line 2 "daylune-cli: unknown command 'frobnicate' (see daylune-cli --help)" frobnicate
expect_error_line 2 "daylune-cli today: unexpected argument 'x'" today x
expect_error_line 2 "daylune-cli today: unknown option --nope" today --nope
expect_error_line 2 "daylune-cli convert: a date YYYY-MM-DD is needed" convert
expect_error_line 2 "daylune-cli convert: --from needs a value" convert --from
expect_error_line 2 "daylune-cli convert: date: '2024-13-01' has no month 13" convert 2024-13-01
expect_error_line 2 "daylune-cli convert: date: 'x' is not a date of the form YYYY-MM-DD" convert x
expect_error_line 2 "daylune-cli convert: --from: 'persian' is not a calendar (gregorian or jalali)" \
    convert 2024-03-20 --from persian
expect_error_line 2 "daylune-cli range: FROM and TO dates are needed" range
expect_error_line 2 "daylune-cli range: FROM and TO dates are needed" range 2024-01-01
expect_error_line 2 "daylune-cli range: TO: '2024-03-19' is before FROM '2024-03-20'" \
    range 2024-03-20 2024-03-19
expect_error_line 2 "daylune-cli month: give both JY and JM, or neither" month 1403
expect_error_line 2 "daylune-cli month: JM: 13 is outside 1..12" month 1403 13
expect_error_line 2 "daylune-cli times: --method: 8 is outside 0..7" times --method 8
expect_error_line 2 "daylune-cli times: --settings: no settings file '$tmp/none.ini'" \
    times --settings "$tmp/none.ini"
expect_error_line 1 "daylune-cli times: cannot read '$tmp/folder.ini': Is a directory" \
    times --settings "$tmp/folder.ini"
expect_error_line 2 "daylune-cli events: unexpected argument '2024-03-21'" events 2024-03-20 2024-03-21
expect_error_line 2 "daylune-cli packages: unknown option --all" packages --all
expect_error_line 2 "daylune-cli locate: نام مکانی برای جستجو وارد نشده است." locate --settings "$tmp/unreachable.ini"
expect_error_line 1 "daylune-cli locate: در ارتباط با اینترنت مشکلی پیش آمد؛ لطفاً اتصال به اینترنت را بررسی و دوباره تلاش کنید." \
    locate Tehran --settings "$tmp/unreachable.ini"

LC_ALL=C.UTF-8 "$cli" --help | grep -q "range FROM TO" || fail "--help does not list the commands"
LC_ALL=C.UTF-8 "$cli" --help | grep -q "^  times " || fail "--help does not list times"
# A command's own --help, wherever it stands on the line: the synopsis and each option, status 0.
for line in "locate --help" "events add 2024-03-20 --help" "events remove --help x y" "today --nope --help"; do
    # shellcheck disable=SC2086
    help=$(LC_ALL=C.UTF-8 "$cli" $line 2>&1) || fail "$line exited $?"
    command=${line%% [-0-9x]*}
    case "$help" in "usage: daylune-cli $command"*) ;; *) fail "$line: [$help]" ;; esac
done
help=$(LC_ALL=C.UTF-8 "$cli" events add --help)
grep -q "^  --days-before N  *the reminder N (0..7) days before$" <<<"$help" ||
    fail "events add --help does not explain --days-before: [$help]"

# Output that cannot be written is a failure, said on standard error: a full disk must not
# leave a truncated file behind a success. A reader that goes away ends the program quietly, by
# the closed pipe's signal, as it ends any other program.
LC_ALL=C.UTF-8 "$cli" events add 2024-03-20 "full disk" > /dev/null || fail "events add"
for line in "today" "convert 2024-03-20 --json" "range 2024-01-01 2024-12-31" "month 1403 1" \
    "times --days 30" "ics --year 1403 --all" "events mine" "--help"; do
    # shellcheck disable=SC2086
    err=$(LC_ALL=C.UTF-8 "$cli" $line 2>&1 > /dev/full); rc=$?
    [ "$rc" -eq 1 ] || fail "$line > /dev/full: exit $rc, expected 1"
    case "$err" in *"standard output could not be written"*) ;; *) fail "$line > /dev/full: [$err]" ;; esac
done
err=$(LC_ALL=C.UTF-8 "$cli" range 1600-03-20 9999-12-31 2>"$own/pipe.err" | head -n 1 > /dev/null;
    echo "${PIPESTATUS[0]}")
[ "$err" -eq 141 ] || fail "range | head: exit $err, expected 141 (the closed pipe's signal)"
[ ! -s "$own/pipe.err" ] || fail "range | head said: $(cat "$own/pipe.err")"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all CLI checks passed"
