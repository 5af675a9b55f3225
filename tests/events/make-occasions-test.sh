#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds packages from a small table of occasions with the tool that builds the shipped ones, and
# reads them with daylune-cli: each rule of the table's header lands on its day, worked out by
# hand with Iran's lunar months; a line the tool does not understand stops it, naming the file
# and the line, and leaves no package half made.
# Arguments: the daylune-cli program and the daylune_make_occasions tool.
set -u
cli=$1
make_occasions=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export DAYLUNE_SETTINGS=$tmp/daylune.ini XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data
export LC_ALL=C.UTF-8
folder=$XDG_DATA_HOME/daylune/events
printf '[EVENTS]\nactive events=t-gregorian.s3db|t-hijri.s3db|t-jalali.s3db|\n' >"$DAYLUNE_SETTINGS"

# table FILE LINE...: a file of tab-separated lines, written with | for the tabs.
table() {
    local file=$1; shift
    printf '%s\n' "$@" | tr '|' '\t' >"$file"
}
table "$tmp/packages.tsv" \
    '# file|set|calendar|name|author|last update|provider' \
    't-jalali.s3db|t|jalali|Jalali|a|u|p' \
    't-hijri.s3db|t|hijri|Hijri|a|u|p' \
    't-gregorian.s3db|t|gregorian|Gregorian|a|u|p'
good=(
    '# set|calendar|rule|month|day|nth|weekday|offset|year|holiday|title'
    't|jalali|simple|1|1|||||y|first of Farvardin'
    't|jalali|nth weekday of month|7||2|6|||n|second Friday of Mehr'
    't|jalali|last weekday of month|12|||4|-1||n|eve of the last Wednesday'
    't|jalali|nth weekday of month|1||2|7|||n|second week of Farvardin'
    't|jalali|last weekday of month|2|||7|||n|last week of Ordibehesht'
    't|jalali|single event|8|3||||1401|n|eclipse'
    't|hijri|end of month|2||||||y|end of Safar'
    't|hijri|last weekday of month|9|||6|||n|last Friday of Ramadan'
    't|gregorian|nth day from|1|1|256||||n|256th day'
)
table "$tmp/occasions.tsv" "${good[@]}"
"$make_occasions" "$tmp/occasions.tsv" "$tmp/packages.tsv" "$folder" ||
    fail "the tool did not build the packages"

# expect_out "expected stdout" args...
expect_out() {
    local want=$1; shift
    local got
    got=$("$cli" "$@" 2>&1) || fail "$* exited $?: $got"
    [ "$got" = "$want" ] || fail "$*: expected [$want] got [$got]"
}
expect_out $'first of Farvardin\nتعطیل' events 1405-01-01 --from jalali
# 1 Mehr 1405 is a Wednesday: its Fridays are the 3rd and the 10th.
expect_out 'second Friday of Mehr' events 1405-07-10 --from jalali
expect_out '' events 1405-07-03 --from jalali
# Esfand 1405 has 29 days and ends on a Saturday: its last Wednesday is the 26th.
expect_out 'eve of the last Wednesday' events 1405-12-25 --from jalali
# The table's weekday 7 is a whole week: the second of Farvardin begins on its 8th, the last of
# Ordibehesht (31 days) on its 25th.
expect_out 'second week of Farvardin' events 1405-01-08 --from jalali
expect_out 'last week of Ordibehesht' events 1405-02-25 --from jalali
expect_out '' events 1405-02-24 --from jalali
expect_out 'eclipse' events 1401-08-03 --from jalali
expect_out '' events 1402-08-03 --from jalali
# Safar 1448 has 29 days, ending on 13 August 2026; Ramadan 1448 ends on Tuesday 9 March 2027.
expect_out $'end of Safar\nتعطیل' events 2026-08-13
expect_out 'last Friday of Ramadan' events 2027-03-05
expect_out '256th day' events 2026-09-13
expect_out '256th day' events 2024-09-12
packages=$("$cli" packages)
for want in $'t-gregorian.s3db\tgre\t1\tactive\tGregorian' $'t-hijri.s3db\thij\t2\tactive\tHijri' \
    $'t-jalali.s3db\tjal\t6\tactive\tJalali'; do
    grep -qxF "$want" <<<"$packages" || fail "packages lacks [$want]: $packages"
done

# expect_refusal "text of the message" LINE...: the table with the line added is refused.
expect_refusal() {
    local want=$1; shift
    local err rc
    table "$tmp/bad.tsv" "${good[@]}" "$@"
    mkdir -p "$tmp/bad"
    err=$("$make_occasions" "$tmp/bad.tsv" "$tmp/packages.tsv" "$tmp/bad" 2>&1 >/dev/null)
    rc=$?
    [ "$rc" -eq 1 ] || fail "$*: status $rc, expected 1"
    case "$err" in *"$want"*) ;; *) fail "$*: message [$err] does not say [$want]" ;; esac
    [ -z "$(ls -A "$tmp/bad")" ] || fail "$*: left $(ls "$tmp/bad")"
    rm -rf "$tmp/bad"
}
line=$((${#good[@]} + 1))
expect_refusal "bad.tsv:$line: unknown rule \"every day\"" 't|jalali|every day|1|1|||||n|x'
expect_refusal "bad.tsv:$line: the rule \"simple\" takes no nth" 't|jalali|simple|1|1|2||||n|x'
expect_refusal "bad.tsv:$line: weekday \"9\" is not a number from 0 to 7" \
    't|jalali|last weekday of month|1|||9|||n|x'
expect_refusal "bad.tsv:$line: day \"31\" is not a number from 1 to 30" 't|hijri|simple|1|31|||||n|x'
expect_refusal "bad.tsv:$line: no package for t persian" 't|persian|simple|1|1|||||n|x'
expect_refusal "bad.tsv:$line: expected 11 fields" 't|jalali|simple|1|1|n|x'
expect_refusal "bad.tsv:$line: holiday \"yes\" is neither y nor n" 't|jalali|simple|1|1|||||yes|x'
# A package that no line fills is refused too.
table "$tmp/more-packages.tsv" 't-jalali.s3db|t|jalali|J|a|u|p' 'empty.s3db|u|jalali|E|a|u|p'
err=$("$make_occasions" "$tmp/occasions.tsv" "$tmp/more-packages.tsv" "$tmp/more" 2>&1)
case "$err" in *"no package for t hijri"*) ;; *) fail "a set's calendar without a package: [$err]" ;; esac
table "$tmp/one.tsv" 't|jalali|simple|1|1|||||y|x'
err=$("$make_occasions" "$tmp/one.tsv" "$tmp/more-packages.tsv" "$tmp/more" 2>&1)
case "$err" in *"empty.s3db: no occasion of u jalali"*) ;; *) fail "an empty package: [$err]" ;; esac

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all package building checks passed"
