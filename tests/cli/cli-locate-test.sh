#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# daylune-cli locate as a user runs it: the place list that ships with Daylune, and a configured
# service that cannot be reached.
set -u
cli=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A settings file and user folders of the test's own.
export DAYLUNE_SETTINGS=$dir/daylune.ini XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data
printf '[LOCATION]\r\nlatitude=35.7\r\n' >"$dir/offline.ini"

out=$(LC_ALL=C.UTF-8 "$cli" locate Tehran --settings "$dir/offline.ini" --json); rc=$?
[ "$rc" -eq 0 ] || fail "locate Tehran exited $rc"
case "$out" in
    '[{"address":"تهران - Tehran, Tehran Province, Iran","longitude":"51.42151","latitude":"35.69439"}'*) ;;
    *) fail "locate Tehran --json: [$out]" ;;
esac
out=$(LC_ALL=C.UTF-8 "$cli" locate تهران --settings "$dir/offline.ini" | head -n 1)
[ "$out" = $'تهران - Tehran, Tehran Province, Iran\t51.42151\t35.69439' ] || fail "locate تهران: [$out]"
# The words of a name need no quotes.
out=$(LC_ALL=C.UTF-8 "$cli" locate bandar abbas --settings "$dir/offline.ini" | head -n 1)
case "$out" in 'بندرعباس - Bandar Abbas'*) ;; *) fail "locate bandar abbas: [$out]" ;; esac
# Places abroad by their Persian names, Iran's by a usual Latin spelling.
out=$(LC_ALL=C.UTF-8 "$cli" locate برلین --settings "$dir/offline.ini" | head -n 1)
[ "$out" = $'برلین - آلمان\t13.41053\t52.52437' ] || fail "locate برلین: [$out]"
out=$(LC_ALL=C.UTF-8 "$cli" locate کابل --settings "$dir/offline.ini" | head -n 1)
case "$out" in $'کابل - افغانستان\t'*) ;; *) fail "locate کابل: [$out]" ;; esac
out=$(LC_ALL=C.UTF-8 "$cli" locate Esfahan --settings "$dir/offline.ini" | head -n 1)
case "$out" in $'اصفهان - Isfahan, Iran\t'*) ;; *) fail "locate Esfahan: [$out]" ;; esac
out=$(LC_ALL=C.UTF-8 "$cli" locate qqqzzzxx --settings "$dir/offline.ini" --json); rc=$?
[ "$rc" -eq 0 ] && [ "$out" = "[]" ] || fail "no match: exit $rc, [$out]"

# A failed request: the dialog's message on stderr, exit 1, and never the key.
key=SecretKey-0123456789
printf '[GEOCODER]\r\nhost=http://127.0.0.1:1\r\nkey=%s\r\n' "$key" >"$dir/service.ini"
err=$(LC_ALL=C.UTF-8 "$cli" locate Tehran --settings "$dir/service.ini" 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 1 ] || fail "unreachable service: exit $rc"
[ "$err" = "daylune-cli locate: در ارتباط با اینترنت مشکلی پیش آمد؛ لطفاً اتصال به اینترنت را بررسی و دوباره تلاش کنید." ] \
    || fail "unreachable service: [$err]"
# The key would travel in the clear: refused, and not printed either.
printf '[GEOCODER]\r\nhost=http://geo.example.org\r\nkey=%s\r\n' "$key" >"$dir/plain.ini"
err=$(LC_ALL=C.UTF-8 "$cli" locate Tehran --settings "$dir/plain.ini" 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 1 ] || fail "plain http with a key: exit $rc"
case "$err" in *"$key"*) fail "the key was printed: [$err]" ;; *https*) ;; *) fail "plain http: [$err]" ;; esac

# Bad input.
err=$(LC_ALL=C.UTF-8 "$cli" locate --settings "$dir/offline.ini" 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 2 ] || fail "no name: exit $rc"
case "$err" in *"نام مکانی برای جستجو وارد نشده است."*) ;; *) fail "no name: [$err]" ;; esac
err=$(LC_ALL=C.UTF-8 "$cli" locate Tehran --settings "$dir/missing.ini" 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 2 ] || fail "missing settings file: exit $rc"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "cli-locate-test: all passed"
