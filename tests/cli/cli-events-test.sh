#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

. "$(dirname "$0")/cli-expect.sh"

# package FOLDER FILE SQL: builds a package from SQL text.
package() {
    mkdir -p "$1"
    printf '%s\n' "$3" >"$tmp/package.sql"
    "$make_package" "$tmp/package.sql" "$1/$2" || fail "could not build $2"
}

# The shipped packages, every one of them with --all: the Afghan, ancient Iranian,
# international and Iranian occasions of 1 Farvardin 1403, package after package.
expect_out '{"gregorian":"2024-03-20","events":["جشن نوروز","جشن نوروز، نوروز جمشیدی (جمشید پیشدادی) - ابتدای بهار","روز جهانی شادی","آغاز نوروز"],"holiday":true}' \
    events 1403-01-01 --from jalali --all --json
expect_out $'جشن نوروز\nجشن نوروز، نوروز جمشیدی (جمشید پیشدادی) - ابتدای بهار\nروز جهانی شادی\nآغاز نوروز\nتعطیل' \
    events 2024-03-20 --all
expect_out '{"gregorian":"2024-12-25","events":["ولادت حضرت عیسی مسیح (ع)","روز ایمنی در برابر زلزله و کاهش اثرات بلایای طبیعی"],"holiday":false}' \
    events 2024-12-25 --all --json "${no_settings[@]}"
expect_out '' events 2024-03-20 "${no_settings[@]}"
# A first run: Iran's official calendar by Iran's lunar calendar, every occasion of a day. Ashura
# 1448 is 25 June 2026, a day after the arithmetical calendar's; Safar 1448 has 29 days, so the
# Imam Reza holiday of its last day is on the 29th; the year 1405 holds two Eid al-Fitr.
expect_out $'عاشورای حسینی\nتعطیل' events 2026-06-25 "${first_run[@]}"
expect_out $'تاسوعای حسینی\nتعطیل' events 2026-06-25 --hijri arithmetic "${first_run[@]}"
expect_out $'شهادت حضرت امام رضا (ع) (۲۰۳ ه‍.ق) (۳۰ صَفَر یا انتهای ماه)\nروز تشکل‌ها و مشارکت‌های اجتماعی\nتعطیل' \
    events 2026-08-13 "${first_run[@]}"
expect_out $'هجرت رسول اکرم (ص) از مکه به مدینه\nروز مقاومت اسلامی' events 2026-08-14 "${first_run[@]}"
expect_out $'عید سعید فطر\nآغاز نوروز\nتعطیل' events 1405-01-01 --from jalali "${first_run[@]}"
expect_out $'عید سعید فطر\nتعطیل' events 2027-03-10 "${first_run[@]}"
# 14 Khordad and Ghadir: the day's two Jalali occasions, the holiday the first of them.
expect_out $'عید سعید غدیر خم (۱۰ ه‍.ق)\nرحلت حضرت امام خمینی (ره) رهبر کبیر انقلاب و بنیان‌گذار جمهوری اسلامی ایران (۱۳۶۸ ه‍.ق)\nانتخاب حضرت آیت‌الله امام خامنه‌ای به رهبری (۱۳۶۸ ه‍.ش)\nتعطیل' \
    events 2026-06-04 "${first_run[@]}"
# 12 Muharram 1448, the martyrdom of Imam Zayn al-Abidin; 25 Muharram gives it only as an account.
expect_out $'شهادت حضرت امام زین‌العابدین (ع) (۹۵ ه‍.ق)\nروز عینک‌سازی و بینایی‌سنجی' \
    events 2026-06-27 "${first_run[@]}"
# The rules: the last Friday of Ramadan 1448, the eve of the last Wednesday of 1405 (26 Esfand),
# the second Friday of Mehr 1405.
expect_out $'روز جهانی قدس (آخرین جمعهٔ رمضان)\nروز احسان و نیکوکاری\nروز ترویج فرهنگ قرض‌الحسنه' \
    events 2027-03-05 "${first_run[@]}"
expect_out $'روز بزرگداشت پروین اعتصامی\nبمباران شیمیایی حلبچه به دست ارتش بعث عراق (۱۳۶۶ ه‍.ش)\nروز تکریم همسایگان (شب آخرین چهارشنبهٔ سال)' \
    events 2027-03-16 "${first_run[@]}"
expect_out $'روز نخبگان\nآیین مذهبی قالیشویان اردهال (دومین جمعهٔ مهر)\nبزرگداشت امامزاده علی بن محمدباقر (ع) (دومین جمعهٔ مهر)' \
    events 1405-07-10 --from jalali "${first_run[@]}"
packages=$("$cli" packages --json "${first_run[@]}")
for file in iran-gregorian iran-hijri iran-jalali; do
    grep -q "{\"file\":\"$file.s3db\"[^}]*\"active\":true}" <<<"$packages" ||
        fail "a first run does not make $file active: $packages"
done
for file in afghanistan-gregorian afghanistan-hijri afghanistan-jalali ancient-iran international; do
    grep -q "{\"file\":\"$file.s3db\"[^}]*\"active\":false}" <<<"$packages" ||
        fail "a first run makes $file active: $packages"
done
expect_out '{"gregorian":"2024-03-20","events":[],"holiday":false}' \
    events 2024-03-20 --json "${no_settings[@]}"

# Every occasion of the table is in its set's package of its calendar.
packages=$("$cli" packages --json "${no_settings[@]}")
for want in '"file":"afghanistan-gregorian.s3db","name":"مناسبت‌های افغانستان (میلادی)","calendar":"gre","count":29,"active":false' \
            '"file":"afghanistan-hijri.s3db","name":"تعطیلات و مناسبت‌های افغانستان (هجری قمری)","calendar":"hij","count":12,"active":false' \
            '"file":"afghanistan-jalali.s3db","name":"تعطیلات و مناسبت‌های افغانستان (هجری شمسی)","calendar":"jal","count":28,"active":false' \
            '"file":"ancient-iran.s3db","name":"جشن‌های ایران باستان","calendar":"jal","count":41,"active":false' \
            '"file":"international.s3db","name":"روزهای جهانی","calendar":"gre","count":85,"active":false' \
            '"file":"iran-gregorian.s3db","name":"مناسبت‌های میلادی تقویم رسمی ایران","calendar":"gre","count":31,"active":false' \
            '"file":"iran-hijri.s3db","name":"تعطیلات و مناسبت‌های مذهبی","calendar":"hij","count":82,"active":false' \
            '"file":"iran-jalali.s3db","name":"تعطیلات رسمی و مناسبت‌های ملی ایران","calendar":"jal","count":332,"active":false'; do
    case "$packages" in *"{$want}"*) ;; *) fail "packages --json lacks {$want}: $packages" ;; esac
done
[ "$("$cli" packages | wc -l)" -eq 8 ] || fail "packages: expected eight lines"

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
expect_out '{"gregorian":"2024-03-20","events":["جشن نوروز","جشن نوروز، نوروز جمشیدی (جمشید پیشدادی) - ابتدای بهار","\"quoted\"","روز جهانی شادی","my new year"],"holiday":true}' \
    events 1403-01-01 --from jalali --all --json
packages=$("$cli" packages --json "${no_settings[@]}")
case "$packages" in *'{"file":"iran-jalali.s3db","name":"mine","calendar":"jal","count":1,"active":false}'*) ;;
    *) fail "the user's iran-jalali.s3db does not shadow the shipped one: $packages" ;; esac
[ "$("$cli" packages | wc -l)" -eq 9 ] || fail "packages: expected nine lines"

# The README's package of the user's own, with a row by rule: the last Friday of Esfand.
package "$user_packages" family.s3db "
CREATE TABLE db_definition (name TEXT NOT NULL, value TEXT);
CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT NOT NULL, description TEXT,
                     holiday TEXT NOT NULL, month INTEGER NOT NULL, day INTEGER,
                     nth INTEGER, weekday INTEGER, offset INTEGER, year INTEGER);
INSERT INTO db_definition VALUES ('DB_NAME', 'مناسبت‌های خانواده'), ('CALENDAR', 'jal');
INSERT INTO events (month, day, holiday, name, description) VALUES
    (1, 14, 'n', 'سالگرد ازدواج', 'شام با خانواده'),
    (7, 3, 'n', 'تولد مریم', NULL);
INSERT INTO events (month, nth, weekday, holiday, name) VALUES
    (12, -1, 6, 'n', 'دورهمی آخر سال');"
printf '[EVENTS]\nactive events=family.s3db|\n' >"$tmp/family.ini"
expect_out 'سالگرد ازدواج' events 1403-01-14 --from jalali --settings "$tmp/family.ini"
# Esfand 1403 has 30 days and ends on a Thursday: its last Friday is the 24th.
expect_out 'دورهمی آخر سال' events 1403-12-24 --from jalali --settings "$tmp/family.ini"
expect_out '' events 1403-12-17 --from jalali --settings "$tmp/family.ini"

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
expect_out '{"gregorian":"2024-03-20","events":["آغاز نوروز"],"holiday":true}' \
    events 1403-01-01 --from jalali --json --settings "$tmp/jalali.ini"
printf '[EVENTS]\r\nactive events=xiran-jalali.s3db|\r\n' >"$tmp/lookalike.ini"
expect_out '{"gregorian":"2024-03-20","events":[],"holiday":false}' \
    events 2024-03-20 --json --settings "$tmp/lookalike.ini"
"$cli" packages --json --settings "$tmp/jalali.ini" | grep -q '"file":"iran-jalali.s3db"[^}]*"active":true' \
    || fail "packages --json does not show the chosen package active"
expect_error 2 "--settings" events 2024-03-20 --settings "$tmp/none.ini"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all event CLI checks passed"
