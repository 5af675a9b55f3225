#!/usr/bin/env bash
# Runs the event commands of daylune-cli as a user would, over the packages that the build put
# beside it and over packages of the user's own in a temporary XDG_DATA_HOME.
# Arguments: the daylune-cli program and the tool that builds a package from SQL text.
set -u
cli=$1
make_package=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A settings file and user folders of the test's own.
export DAYLUNE_SETTINGS=$tmp/daylune.ini XDG_CONFIG_HOME=$tmp/config
export XDG_DATA_HOME=$tmp/data
export LC_ALL=C.UTF-8
user_packages=$XDG_DATA_HOME/daylune/events
# A settings file where no package is chosen.
printf '[EVENTS]\nactive events=\n' >"$tmp/none-chosen.ini"
no_settings=(--settings "$tmp/none-chosen.ini")
# An empty one: the defaults, where Iran's packages are active from the first run.
: >"$tmp/empty.ini"
first_run=(--settings "$tmp/empty.ini")

# expect_out "expected stdout" args...
expect_out() {
    local want=$1; shift
    local got rc
    got=$("$cli" "$@" 2>&1); rc=$?
    [ "$rc" -eq 0 ] || fail "$* exited $rc: $got"
    [ "$got" = "$want" ] || fail "$*: expected [$want] got [$got]"
}

# expect_error STATUS "text the message must contain" args...
expect_error() {
    local status=$1 want=$2; shift 2
    local out err rc
    err=$("$cli" "$@" 2>&1 >/dev/null); rc=$?
    out=$("$cli" "$@" 2>/dev/null)
    [ "$rc" -eq "$status" ] || fail "$*: exit $rc, expected $status"
    [ -z "$out" ] || fail "$*: printed [$out] on stdout"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$*: message is not one line: [$err]"
    case "$err" in *"$want"*) ;; *) fail "$*: message [$err] does not name $want" ;; esac
}

# package FOLDER FILE SQL: builds a package from SQL text.
package() {
    mkdir -p "$1"
    printf '%s\n' "$3" >"$tmp/package.sql"
    "$make_package" "$tmp/package.sql" "$1/$2" || fail "could not build $2"
}

# The shipped packages.
expect_out '{"gregorian":"2024-03-20","events":["عید نوروز"],"holiday":true}' \
    events 1403-01-01 --from jalali --all --json
expect_out $'عید نوروز\nتعطیل' events 2024-03-20 --all
expect_out '{"gregorian":"2024-03-21","events":["روز جهانی نوروز، روز جهانی شعر","عید نوروز"],"holiday":true}' \
    events 2024-03-21 --all --json "${no_settings[@]}"
expect_out '{"gregorian":"2024-07-16","events":["عاشورای حسینی"],"holiday":true}' \
    events 2024-07-16 --all --json
expect_out '{"gregorian":"2024-12-25","events":["میلاد حضرت عیسی مسیح (ع)"],"holiday":false}' \
    events 2024-12-25 --all --json
expect_out '' events 2024-03-20 "${no_settings[@]}"
# A first run: Iran's holidays by Iran's lunar calendar. Ashura 1448 is 25 June 2026, a day after
# the arithmetical calendar's; Safar 1448 has 29 days, so the holiday of its 30th is on the 29th;
# the year 1405 holds two Eid al-Fitr.
expect_out $'عاشورای حسینی\nتعطیل' events 2026-06-25 "${first_run[@]}"
expect_out $'تاسوعای حسینی\nتعطیل' events 2026-06-25 --hijri arithmetic "${first_run[@]}"
expect_out $'شهادت امام رضا (ع)\nتعطیل' events 2026-08-13 "${first_run[@]}"
expect_out '' events 2026-08-14 "${first_run[@]}"
expect_out $'عید سعید فطر\nعید نوروز\nتعطیل' events 1405-01-01 --from jalali "${first_run[@]}"
expect_out $'عید سعید فطر\nتعطیل' events 2027-03-10 "${first_run[@]}"
expect_out $'عید سعید غدیر خم\nرحلت حضرت امام خمینی\nتعطیل' events 2026-06-04 "${first_run[@]}"
packages=$("$cli" packages --json "${first_run[@]}")
case "$packages" in *'"file":"iran-hijri.s3db"'*'"active":true}'*'"file":"iran-jalali.s3db"'*'"active":true}'*) ;;
    *) fail "a first run does not make Iran's packages active: $packages" ;; esac
case "$packages" in *'"file":"international.s3db"'*'"active":false}'*) ;;
    *) fail "a first run makes the international package active: $packages" ;; esac
expect_out '{"gregorian":"2024-03-20","events":[],"holiday":false}' \
    events 2024-03-20 --json "${no_settings[@]}"

packages=$("$cli" packages --json "${no_settings[@]}")
for want in '"file":"international.s3db","name":"روزهای جهانی","calendar":"gre","count":39,"active":false' \
            '"file":"iran-hijri.s3db","name":"تعطیلات و مناسبت‌های مذهبی","calendar":"hij","count":39,"active":false' \
            '"file":"iran-jalali.s3db","name":"تعطیلات رسمی و مناسبت‌های ملی ایران","calendar":"jal","count":44,"active":false'; do
    case "$packages" in *"{$want}"*) ;; *) fail "packages --json lacks {$want}: $packages" ;; esac
done
[ "$("$cli" packages | wc -l)" -eq 3 ] || fail "packages: expected three lines"

# today by default: the same as today's date given.
[ "$("$cli" events --all --json)" = "$("$cli" events "$(date +%Y-%m-%d)" --all --json)" ] \
    || fail "events without a date is not today"

# A package of the user's own shadows the shipped one of the same name; another one adds.
package "$user_packages" iran-jalali.s3db "
CREATE TABLE db_definition (name TEXT, value TEXT);
CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT, description TEXT, holiday TEXT,
                     month INTEGER, day INTEGER);
INSERT INTO db_definition VALUES ('DB_NAME', 'mine'), ('CALENDAR', 'JAL');
INSERT INTO events (name, holiday, month, day) VALUES ('my new year', 'N', 1, 1);"
package "$user_packages" extra.s3db "
CREATE TABLE db_definition (name TEXT, value TEXT);
CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT, description TEXT, holiday TEXT,
                     month TEXT, day TEXT);
INSERT INTO db_definition VALUES ('DB_NAME', 'extra'), ('CALENDAR', 'gre');
INSERT INTO events (name, holiday, month, day) VALUES ('\"quoted\"', 'y', '3', '20');"
expect_out '{"gregorian":"2024-03-20","events":["\"quoted\"","my new year"],"holiday":true}' \
    events 1403-01-01 --from jalali --all --json
packages=$("$cli" packages --json "${no_settings[@]}")
case "$packages" in *'{"file":"iran-jalali.s3db","name":"mine","calendar":"jal","count":1,"active":false}'*) ;;
    *) fail "the user's iran-jalali.s3db does not shadow the shipped one: $packages" ;; esac
[ "$("$cli" packages | wc -l)" -eq 4 ] || fail "packages: expected four lines"

# A file that is not a database: status 1 and a message naming it.
printf 'not a database at all, but long enough to be looked at by SQLite........' \
    >"$user_packages/junk.s3db"
expect_error 1 "$user_packages/junk.s3db: file is not a database" events 2024-03-20 --all
expect_error 1 "junk.s3db" packages
rm "$user_packages/junk.s3db"

# Bad input: one line on standard error, status 2.
expect_error 2 "date" events 2024-02-30
expect_error 2 "date" events 1403-13-01 --from jalali
expect_error 2 "--from" events 2024-03-20 --from hijri
expect_error 2 "--nope" events --nope
expect_error 2 "unexpected argument" events 2024-03-20 2024-03-21
expect_error 2 "--settings" events --settings
expect_error 2 "unexpected argument" packages 2024-03-20
expect_error 2 "--all" packages --all

"$cli" --help | grep -q "packages \[--json\]" || fail "--help does not list packages"

# The packages chosen in the settings file are the active ones; a name that only ends like a
# chosen one is not. Only the shipped packages here: no user folder shadows them.
export XDG_DATA_HOME=$tmp/no-user-data
printf '[EVENTS]\r\nactive events=iran-jalali.s3db|\r\n' >"$tmp/jalali.ini"
expect_out '{"gregorian":"2024-03-20","events":["عید نوروز"],"holiday":true}' \
    events 1403-01-01 --from jalali --json --settings "$tmp/jalali.ini"
printf '[EVENTS]\r\nactive events=xiran-jalali.s3db|\r\n' >"$tmp/lookalike.ini"
expect_out '{"gregorian":"2024-03-20","events":[],"holiday":false}' \
    events 2024-03-20 --json --settings "$tmp/lookalike.ini"
"$cli" packages --json --settings "$tmp/jalali.ini" | grep -q '"file":"iran-jalali.s3db"[^}]*"active":true' \
    || fail "packages --json does not show the chosen package active"
expect_error 2 "--settings" events 2024-03-20 --settings "$tmp/none.ini"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all event CLI checks passed"
