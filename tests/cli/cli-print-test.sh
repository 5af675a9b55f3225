#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The printed timetables and calendars of daylune-cli as a reader gets them: the PDF's text
# read back with pdftotext holds every day of the month in order with the times that
# `daylune-cli times` gives for the same days, and the header's place and method; the pages are
# rendered to pictures with pdftoppm into the artifacts folder, for a person to look at.
#
#     cli-print-test.sh DAYLUNE_CLI ARTIFACTS_FOLDER
set -u
cli=$(realpath "$1")
artifacts=${2:-}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

own=$(mktemp -d)
trap 'rm -rf "$own"' EXIT
export DAYLUNE_SETTINGS=$own/daylune.ini XDG_CONFIG_HOME=$own/config XDG_DATA_HOME=$own/data
export LC_ALL=C.UTF-8

# The PDF's text with the letters' presentation forms read as letters, the direction marks
# pdftotext adds and the non-joiners taken out, and Persian digits as ASCII ones. pdftotext
# orders a line's words by its own reading of their direction, which moves a number beside a
# word and the punctuation around it: the checks look for words and numbers, not sentences.
pdf_text() {
    pdftotext -layout "$1" - | python3 -c '
import sys, unicodedata
text = unicodedata.normalize("NFKC", sys.stdin.read())
text = "".join(c for c in text if c not in "\u202a\u202b\u202c\u200c\u200e\u200f")
print(text.translate(str.maketrans("۰۱۲۳۴۵۶۷۸۹", "0123456789")), end="")'
}

# check_timetable PDF DAYS FIRST_GREGORIAN OWN_COLUMN...: the rows of the timetable against
# `times --days` for the same days and settings. A row is the line that holds a day's eight
# times; pdftotext lays the page out from left to right, so the times come last first. Each
# row holds the day's number in the month's own calendar (OWN: jalali or hijri) and its
# Gregorian day.
check_timetable() {
    local pdf=$1 days=$2 first=$3 own_calendar=$4
    shift 4
    local expected
    expected=$("$cli" times --days "$days" --date "$first" "$@") || { fail "times $*"; return; }
    pdf_text "$pdf" | EXPECTED=$expected DAYS=$days OWN=$own_calendar python3 -c '
import os, re, sys
expected = [line.split() for line in os.environ["EXPECTED"].splitlines()]
rows = []
for line in sys.stdin:
    times = re.findall(r"\b\d\d:\d\d\b", line)
    if len(times) == 8:
        rows.append((list(reversed(times)), re.findall(r"\d+", re.sub(r"\d\d:\d\d", "", line))))
days = int(os.environ["DAYS"])
if len(rows) != days:
    sys.exit(f"{len(rows)} rows of times, expected {days}")
for n, ((times, numbers), want) in enumerate(zip(rows, expected), 1):
    if times != want[2:]:
        sys.exit(f"row {n}: times {times}, times --days gives {want[2:]}")
    gregorian_day = str(int(want[1][8:]))
    own_day = str(n) if os.environ["OWN"] == "hijri" else str(int(want[0][8:]))
    if own_day not in numbers or gregorian_day not in numbers:
        sys.exit(f"row {n}: day {own_day} or Gregorian day {gregorian_day} missing in {numbers}")
' || fail "$pdf: the rows are not the days of times --days $days --date $first $*"
}

# expect_in TEXT WORDS...: each of the words stands in the text.
expect_in() {
    local text=$1 what=$2
    shift 2
    for word in "$@"; do
        case "$text" in *"$word"*) ;; *) fail "$what lacks [$word]" ;; esac
    done
}

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
page_size() { pdfinfo "$1" | sed -n 's/^Page size: *//p'; }

# The pictures of the pages, for a person to look at.
render() {
    [ -n "$artifacts" ] || return 0
    mkdir -p "$artifacts"
    pdftoppm -png -r 60 "$1" "$artifacts/print-$(basename "$1" .pdf)" || fail "pdftoppm $1"
}

tehran=(--tz 3.5)
# Farvardin 1405, a Jalali month of 31 days, in Tehran as the settings give it by default.
"$cli" timetable --month 1405-01 "${tehran[@]}" --pdf "$own/farvardin.pdf" >/dev/null ||
    fail "timetable --month 1405-01"
check_timetable "$own/farvardin.pdf" 31 2026-03-21 jalali "${tehran[@]}"
text=$(pdf_text "$own/farvardin.pdf")
expect_in "$text" "the Farvardin timetable" "اوقات شرعی فروردین 1405" "تهران" \
    "مؤسسه ژئوفیزیک دانشگاه تهران" "عرض" "35٫70" "شمالی" "جدول ماههای قمری ایران" \
    "عید سعید فطر"
[ "$(pages "$own/farvardin.pdf")" = 1 ] || fail "the timetable is not one page"
case "$(page_size "$own/farvardin.pdf")" in *"(A4)"*) ;; *) fail "the timetable is not on A4" ;; esac
render "$own/farvardin.pdf"

# Sha'ban 1448, a lunar month of 29 days by Iran's table, in Mashhad with a method of the
# command line, on Letter.
mashhad=(--lat 36.2605 --lon 59.6168 --tz 3.5 --method 0)
"$cli" timetable --hijri-month 1448-08 "${mashhad[@]}" --place مشهد --page letter \
    --pdf "$own/shaban.pdf" >/dev/null || fail "timetable --hijri-month 1448-08"
check_timetable "$own/shaban.pdf" 29 2027-01-10 hijri "${mashhad[@]}"
text=$(pdf_text "$own/shaban.pdf")
expect_in "$text" "the Sha'ban timetable" "اوقات شرعی ماه شعبان 1448" "مشهد" "جعفری" "شیعه" \
    "36٫26" "59٫62" "پیشبینی"
case "$(page_size "$own/shaban.pdf")" in *"(letter)"*) ;; *) fail "--page letter is not Letter" ;; esac

# Ramadan 1448, 30 days, in Latin digits by the settings.
printf '[PROGRAM]\nlatin digits=1\n' >"$own/latin.ini"
"$cli" timetable --hijri-month 1448-09 "${tehran[@]}" --settings "$own/latin.ini" \
    --pdf "$own/ramadan.pdf" >/dev/null || fail "timetable --hijri-month 1448-09"
check_timetable "$own/ramadan.pdf" 30 2027-02-08 hijri "${tehran[@]}"
pdftotext "$own/ramadan.pdf" - | python3 -c 'import sys; sys.exit(any("\u06f0" <= c <= "\u06f9" for c in sys.stdin.read()))' ||
    fail "Persian digits in the Ramadan timetable with Latin digits set"
render "$own/ramadan.pdf"

# The month's calendar page: every day of Dey 1405 with its occasions; a year on two pages.
"$cli" calendar --month 1405-10 "${tehran[@]}" --pdf "$own/dey.pdf" >/dev/null ||
    fail "calendar --month 1405-10"
text=$(pdf_text "$own/dey.pdf")
expect_in "$text" "the Dey calendar" "دی 1405" "شنبه" "جمعه" "دسامبر" "2026" "ژانویه" "2027" \
    "ولادت حضرت امام علی"
render "$own/dey.pdf"
"$cli" calendar --year 1405 "${tehran[@]}" --pdf "$own/year.pdf" >/dev/null ||
    fail "calendar --year 1405"
[ "$(pages "$own/year.pdf")" = 2 ] || fail "the year is not two pages"
text=$(pdf_text "$own/year.pdf")
expect_in "$text" "the year" "تقویم سال 1405" "فروردین" "اسفند" "اوقات شرعی سال 1405" "اذان صبح" "عشا"
render "$own/year.pdf"

# Without --pdf, a file named for the month in the current folder, its name on standard output.
out=$(cd "$own" && "$cli" timetable --month 1405-07 "${tehran[@]}") || fail "timetable without --pdf"
[ "$out" = timetable-1405-07.pdf ] || fail "default file named [$out]"
[ -s "$own/timetable-1405-07.pdf" ] || fail "no timetable-1405-07.pdf in the current folder"

# Bad input is a usage error, a file that cannot be written a failure, each with one line.
expect_status() {
    local status=$1 want=$2
    shift 2
    local err rc
    err=$("$cli" "$@" 2>&1 >/dev/null)
    rc=$?
    [ "$rc" -eq "$status" ] || fail "$*: exit $rc, expected $status"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$*: message is not one line: [$err]"
    case "$err" in *"$want"*) ;; *) fail "$*: message [$err] does not name $want" ;; esac
}
expect_status 2 --month timetable --month 1405-13
expect_status 2 --hijri-month timetable --month 1405-01 --hijri-month 1448-09
expect_status 2 --page timetable --month 1405-01 --page a3
expect_status 2 --year calendar --year 12345
expect_status 1 "PDF" timetable --month 1405-01 --pdf "$own/no/such/folder/x.pdf"
expect_status 1 "no such printer" timetable --month 1405-01 --printer no-such-printer-here
expect_status 2 "--printer" calendar --month 1405-01 --printer --pdf "$own/x.pdf"

echo "$failures failed"
[ "$failures" -eq 0 ]
