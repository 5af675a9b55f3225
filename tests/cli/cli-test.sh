#!/usr/bin/env bash
# Runs daylune-cli as a user would and checks what it prints and its exit status.
set -u
cli=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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

expect_out $'چهارشنبه\n1 فروردین 1403\n10 رمضان 1445\n20 Mar 2024' convert 2024-03-20
expect_out $'چهارشنبه\n1 فروردین 1403\n10 رمضان 1445\n20 Mar 2024' convert 1403-01-01 --from jalali
expect_out '{"gregorian":{"year":2024,"month":3,"day":20},"jalali":{"year":1403,"month":1,"day":1},"hijri":{"year":1445,"month":9,"day":10},"weekday":"Wednesday"}' \
    convert 2024-03-20 --json
expect_out $'2024-03-19 1402-12-29 1445-09-09\n2024-03-20 1403-01-01 1445-09-10' range 2024-03-19 2024-03-20
expect_out '1600-03-20 0979-01-01 1008-09-05' range 1600-03-20 1600-03-20

# today agrees with convert of today's date.
today=$(date +%Y-%m-%d)
[ "$(LC_ALL=C.UTF-8 "$cli" today --json)" = "$(LC_ALL=C.UTF-8 "$cli" convert "$today" --json)" ] \
    || fail "today --json differs from convert $today --json"
[ "$(LC_ALL=C.UTF-8 "$cli" today)" = "$(LC_ALL=C.UTF-8 "$cli" convert "$today" | tail -n 3)" ] \
    || fail "today differs from the last three lines of convert $today"

# The month grid: Farvardin 1403 starts on Wednesday (column 5 of 7, counted from the right),
# so the first row holds days 1..3 in its three leftmost cells; day 31 ends row 5 at the left.
month=$(LC_ALL=C.UTF-8 "$cli" month 1403 1)
[ "$(sed -n 1p <<<"$month")" = "فروردین 1403" ] || fail "month title: $(sed -n 1p <<<"$month")"
[ "$(sed -n 3p <<<"$month")" = " 3 22/12   2 21/11   1 20/10" ] || fail "month row 1: [$(sed -n 3p <<<"$month")]"
[ "$(sed -n 7p <<<"$month" | cut -c1-8)" = "31 19/10" ] || fail "month row 5: [$(sed -n 7p <<<"$month")]"
[ "$(wc -l <<<"$month")" -eq 7 ] || fail "Farvardin 1403 should use 5 rows"
month=$(LC_ALL=C.UTF-8 "$cli" month 1404 1)
[ "$(sed -n 3p <<<"$month")" = " 1 21/21" ] || fail "Farvardin 1404 row 1: [$(sed -n 3p <<<"$month")]"
[ "$(wc -l <<<"$month")" -eq 8 ] || fail "Farvardin 1404 should use 6 rows"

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

LC_ALL=C.UTF-8 "$cli" --help | grep -q "range FROM TO" || fail "--help does not list the commands"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all CLI checks passed"
