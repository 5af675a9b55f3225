#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# daylune-cli sky as a user runs it: the Qibla and the moon at the noon prayer, in JSON against
# figures found independently, in Persian text, on the system's clock, and from the settings file.
set -u
cli=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A settings file and user folders of the test's own.
export DAYLUNE_SETTINGS=$dir/daylune.ini XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data
export LC_ALL=C.UTF-8
. "$(dirname "$0")/cli-expect.sh"

# check JSON 'jq condition' what: the condition holds of the JSON, or the failure names it.
check() {
    jq -e "$2" <<<"$1" >/dev/null || fail "$3: [$1] does not satisfy $2"
}

# Tehran on Nowruz 1405. The noon prayer is at 12:12, 08:42 UTC. The reference figures:
# the Qibla by GeographicLib's geodesic on a sphere (218.40); the lit fraction from PyEphem's
# apparent positions of the sun and moon at 08:42 UTC (0.0708) by Meeus's 48.1 to 48.3; the
# age from PyEphem's new moon of 2026-03-19 01:23:24 UTC (2.305 days).
tehran=(--date 2026-03-21 --lat 35.6892 --lon 51.3890 --tz 3.5)
json=$("$cli" sky "${tehran[@]}" --json); rc=$?
[ "$rc" -eq 0 ] || fail "sky --json exited $rc"
check "$json" '.date == "2026-03-21" and .noon == "12:12" and .zone == 3.5' "Tehran's day"
check "$json" '(.qibla - 218.40 | fabs) < 0.01' "Tehran's Qibla"
check "$json" '(.illumination - 0.0708 | fabs) < 0.002' "the lit fraction at Tehran's noon"
check "$json" '(.moonAge - 2.305 | fabs) < 0.01' "the moon's age at Tehran's noon"
check "$json" '.phase == "waxingCrescent" and .phaseName == "هلال افزاینده"' "the phase"
# The noon is the noon prayer that times gives.
dohr=$("$cli" times "${tehran[@]}" --json | jq -r .dohr)
check "$json" ".noon == \"$dohr\"" "noon against times' dohr"

expect_out $'قبله 218.4 درجه از شمال\nروشنایی ماه 7.1 درصد\nسن ماه 2.3 روز\nحالت ماه هلال افزاینده' \
    sky "${tehran[@]}"
expect_out $'قبله ۲۱۸٫۴ درجه از شمال\nروشنایی ماه ۷٫۱ درصد\nسن ماه ۲٫۳ روز\nحالت ماه هلال افزاینده' \
    sky "${tehran[@]}" --persian-digits

# The full moon of 2026-03-03 at 11:38 UTC falls on Tehran's day; the day before shows the
# waxing gibbous moon, the day after the waning one.
for case in 2026-03-02:waxingGibbous 2026-03-03:fullMoon 2026-03-04:waningGibbous; do
    day=${case%%:*} phase=${case##*:}
    got=$("$cli" sky --date "$day" --lat 35.6892 --lon 51.3890 --tz 3.5 --json | jq -r .phase)
    [ "$got" = "$phase" ] || fail "sky --date $day: phase $got, expected $phase"
done

# With --tz 0 the noon is on the system's clock, summer time included; the instant, and so the
# moon, is the same as in the zone given.
london=(--date 2026-08-28 --lat 51.5074 --lon -0.1278)
summer=$(TZ=Europe/London "$cli" sky "${london[@]}" --tz 0 --json)
given=$("$cli" sky "${london[@]}" --tz 1 --json)
[ "$summer" = "$given" ] || fail "sky on London's summer clock [$summer] differs from --tz 1 [$given]"
check "$given" '.noon == "13:02" and (.qibla - 118.99 | fabs) < 0.01 and .phase == "fullMoon"' \
    "London on the day of a full moon"
utc=$("$cli" sky "${london[@]}" --tz 0 --json)
[ "$(jq -c 'del(.noon, .zone)' <<<"$utc")" = "$(jq -c 'del(.noon, .zone)' <<<"$given")" ] ||
    fail "the moon depends on the zone the noon is written in: [$utc] [$given]"

# The place from the settings file; the options still win.
printf '[LOCATION]\r\nlatitude=-33.8688\r\nlongitude=151.2093\r\ntime zone=10\r\n' >"$dir/sydney.ini"
json=$("$cli" sky --date 2026-03-21 --settings "$dir/sydney.ini" --json)
check "$json" '(.qibla - 277.50 | fabs) < 0.01 and .zone == 10' "Sydney from the settings file"
json=$("$cli" sky --date 2026-03-21 --settings "$dir/sydney.ini" --lat 40.7128 --lon -74.0060 --json)
check "$json" '(.qibla - 58.48 | fabs) < 0.01' "New York over the settings file"
# Without --date: today.
today=$(date +%Y-%m-%d)
check "$("$cli" sky --json)" ".date == \"$today\"" "sky without --date"

expect_error 2 "--lat" sky --lat 91
expect_error 2 "--lon" sky --lon east
expect_error 2 "--tz" sky --tz 15
expect_error 2 "--date" sky --date 2026-02-30
expect_error 2 "--json" sky --json --persian-digits
expect_error 2 "unexpected argument" sky 2026-03-21
expect_error 2 "--settings" sky --settings "$dir/none.ini"
err=$("$cli" sky "${tehran[@]}" 2>&1 >/dev/full); rc=$?
[ "$rc" -eq 1 ] || fail "sky > /dev/full: exit $rc, expected 1"
case "$err" in *"standard output could not be written"*) ;; *) fail "sky > /dev/full: [$err]" ;; esac

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "cli-sky-test: all passed"
