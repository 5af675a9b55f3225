#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The user's own events from daylune-cli, as a user would add, list and remove them, and the
# iCalendar file of a year read back by an iCalendar parser (Debian's python3-icalendar).
# Argument: the daylune-cli program.
set -u
cli=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
export DAYLUNE_SETTINGS=$tmp/daylune.ini XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data
export LC_ALL=C.UTF-8
own=$XDG_DATA_HOME/daylune/events/my-events.s3db

. "$(dirname "$0")/cli-expect.sh"

# No package before the first event, and bad input makes none.
expect_out '' events mine
expect_error 2 "does not exist" events add 1405-07-31 'سی و یکم مهر' --from jalali
expect_error 2 "does not exist" events add 1404-12-30 'سی اسفند' --from jalali --repeat once
expect_error 2 "empty" events add 1405-07-12 '' --from jalali
expect_error 2 "longer than 200" events add 1405-07-12 "$(printf 'ب%.0s' $(seq 201))" --from jalali
expect_error 2 "--remind" events add 1405-07-12 'x' --remind 24:00
expect_error 2 "--days-before" events add 1405-07-12 'x' --remind 09:00 --days-before 8
expect_error 2 "--from" events add 1405-07-12 'x' --from julian
expect_error 2 "--repeat" events add 1405-07-12 'x' --repeat weekly
expect_error 2 "YYYY-MM-DD" events add 1405-7-12 'x' --from jalali
# The calendar options that every command showing Hijri dates takes.
expect_error 2 "--settings" events add 1405-07-12 'x' --from jalali --settings "$tmp/none.ini"
expect_error 2 "--hijri" events add 1447-08-15 'x' --from hijri --hijri tabular
[ -e "$own" ] && fail "refused events made $own"

# A birthday every 12 Mehr, a memorial every 15 Sha'ban, the rent on the 1st of every Jalali
# month, one appointment.
expect_out 1 events add 1405-07-12 'تولد مریم' --from jalali --remind 09:00 --days-before 1
expect_out 2 events add 1447-08-15 'یادبود' --from hijri --holiday
expect_out 3 events add 1405-01-01 'اجاره' --from jalali --repeat monthly --remind 8:30
expect_out 4 events add 2026-11-01 'Dentist, 10:00' --repeat once
expect_out $'1\tjalali\tyearly\t07-12\t-\t09:00 -1d\tتولد مریم
2\thijri\tyearly\t08-15\tholiday\t-\tیادبود
3\tjalali\tmonthly\t01\t-\t08:30\tاجاره
4\tgregorian\tonce\t2026-11-01\t-\t-\tDentist, 10:00' events mine
"$cli" events mine --json | grep -q '^\[{"id":1,"title":"تولد مریم","calendar":"jalali","repeat":"yearly","date":"07-12","holiday":false,"remind":"09:00","daysBefore":1},' \
    || fail "events mine --json: $("$cli" events mine --json)"

# Every year on 12 Mehr, with the packages' events of the day, whatever the settings choose.
printf '[EVENTS]\nactive events=\n' >"$tmp/none.ini"
for year in 1405 1406 1420; do
    expect_out 'تولد مریم' events "$year-07-12" --from jalali --settings "$tmp/none.ini"
done
expect_out '' events 1405-07-13 --from jalali --settings "$tmp/none.ini"
# 1 Farvardin 1405: Eid al-Fitr and Nowruz from Iran's packages (active from the first run),
# then the rent.
expect_out $'عید سعید فطر\nآغاز نوروز\nاجاره\nتعطیل' events 1405-01-01 --from jalali
# 15 Sha'ban 1447 is 4 February 2026 by Iran's table: a holiday of the user's own as well.
expect_out '{"gregorian":"2026-02-04","events":["یادبود"],"holiday":true}' \
    events 2026-02-04 --json --settings "$tmp/none.ini"

expect_out '' events remove 4
expect_error 1 "no event of id 4" events remove 4
expect_error 2 "ID" events remove four
[ "$("$cli" events mine | wc -l)" -eq 3 ] || fail "remove left $("$cli" events mine | wc -l) events"

# A package that cannot be written: its name, status 1, and the events as they were.
chmod a-w "$XDG_DATA_HOME/daylune/events" "$own"
if [ "$(id -u)" -ne 0 ]; then
    expect_error 1 "$own" events add 1405-02-02 'x' --from jalali
    [ "$("$cli" events mine | wc -l)" -eq 3 ] || fail "a refused write changed the events"
fi
chmod u+w "$XDG_DATA_HOME/daylune/events" "$own"
# Another program holding it: the same, as root too.
exec 3> >(/usr/bin/python3 -c '
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
open(sys.argv[2], "w").close()
sys.stdin.read()
' "$own" "$tmp/locked")
for _ in $(seq 100); do [ -e "$tmp/locked" ] && break; sleep 0.1; done
expect_error 1 "$own: database is locked" events add 1405-02-02 'x' --from jalali
expect_error 1 "$own: database is locked" events remove 1
exec 3>&-
for _ in $(seq 100); do "$cli" events mine >/dev/null 2>&1 && break; sleep 0.1; done
[ "$("$cli" events mine | wc -l)" -eq 3 ] || fail "a refused write changed the events"

# The year for calendar programs: Iran's 26 holidays of 1405 (the official calendar's), each
# event a day long, UIDs that do not change between runs.
"$cli" ics --year 1405 >"$tmp/a.ics" || fail "ics --year 1405 failed"
sleep 1
"$cli" ics --year 1405 >"$tmp/b.ics" || fail "ics --year 1405 failed the second time"
/usr/bin/python3 - "$tmp/a.ics" "$tmp/b.ics" <<'PY' || fail "the iCalendar file does not read as expected"
import sys, datetime, icalendar

def read(path):
    data = open(path, 'rb').read()
    assert b'\n' not in data.replace(b'\r\n', b''), 'a line not ended by CR LF'
    assert all(len(line) <= 75 for line in data.split(b'\r\n')), 'a line longer than 75 octets'
    data.decode('utf-8')
    return icalendar.Calendar.from_ical(data)

a, b = read(sys.argv[1]), read(sys.argv[2])
assert str(a['X-WR-CALNAME']) == 'مناسبت‌های ۱۴۰۵', a['X-WR-CALNAME']
events = list(a.walk('VEVENT'))
uids = [str(e['UID']) for e in events]
assert len(set(uids)) == len(uids), 'two events share a UID'
assert uids == [str(e['UID']) for e in b.walk('VEVENT')], 'UIDs changed between runs'
holidays = set()
for e in events:
    start, end = e.decoded('DTSTART'), e.decoded('DTEND')
    assert type(start) is datetime.date and end - start == datetime.timedelta(days=1)
    assert datetime.date(2026, 3, 21) <= start <= datetime.date(2027, 3, 20), start
    if 'CATEGORIES' in e:
        holidays.add(start)
assert len(holidays) == 26, len(holidays)
summaries = {(str(e['SUMMARY']), e.decoded('DTSTART')) for e in events}
assert ('تولد مریم', datetime.date(2026, 10, 4)) in summaries
assert ('آغاز نوروز', datetime.date(2026, 3, 21)) in summaries
assert sum(1 for s, d in summaries if s == 'اجاره') == 12
PY
# The user's events that cannot be read fail every command that reads them, naming the package:
# never a day or a calendar file without them and a success. A FIFO is not waited on.
mv "$own" "$tmp/kept.s3db"
for kind in folder fifo dangling; do
    case $kind in
        folder) mkdir "$own" ;;
        fifo) mkfifo "$own" ;;
        dangling) ln -s "$tmp/gone.s3db" "$own" ;;
    esac
    for line in "events 2026-10-04" "events mine" "ics --year 1405"; do
        # shellcheck disable=SC2086
        err=$(timeout 10 "$cli" $line 2>&1 > /dev/null); rc=$?
        [ "$rc" -eq 1 ] || fail "$line with a $kind for the package: exit $rc, expected 1"
        case "$err" in *"$own: "*) ;; *) fail "$line with a $kind for the package: [$err]" ;; esac
    done
    rm -rf "$own"
done
mv "$tmp/kept.s3db" "$own"

expect_error 2 "--year" ics --year 12
expect_error 2 "unexpected argument" ics 1405

"$cli" --help | grep -q "events add DATE TITLE" || fail "--help does not list events add"
"$cli" --help | grep -q "^  ics " || fail "--help does not list ics"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all own-event CLI checks passed"
