#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion written from daylune-cli's table of commands, as bash runs it: the words
# it offers for a command line, and for every command that --help lists, the options that the
# command's own --help lists.
#
#     cli-completion-test.sh COMPLETION_FILE DAYLUNE_CLI
set -u
completion=$1
cli=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export LC_ALL=C.UTF-8

# What the completion offers for the words of a command line, the last being the word under
# the cursor: sorted, one space between.
complete_line() {
    # shellcheck disable=SC2016
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
             _daylune_cli; [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$completion" "$@" | LC_ALL=C sort | paste -sd ' ' -
}

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/daylune.ini" "$files/other.ini"

# The words after daylune-cli, '|' before what the completion offers.
while IFS='|' read -r line want; do
    # shellcheck disable=SC2206
    words=(daylune-cli $line)
    # A line that ends in a space completes a new, empty word.
    [ "${line% }" != "$line" ] && words+=('')
    [ -n "$line" ] || words+=('')
    got=$(complete_line "${words[@]}")
    [ "$got" = "$want" ] || fail "complete [daylune-cli $line]: expected [$want] got [$got]"
done <<EOF2
|--help calendar convert events ics locate month packages range sky times timetable today
lo|locate
t|times timetable today
--h|--help
events |add mine remove
events a|add
events -|--all --from --hijri --json --persian-digits --settings
events 2024-03-20 |--all --from --hijri --json --persian-digits --settings
events --from |gregorian jalali
events add 2024-03-20 x --from |gregorian hijri jalali
events add 2024-03-20 x --h|--hijri --holiday
events add 2024-03-20 x --repeat m|monthly
events add 2024-03-20 x --remind |
events mine -|--json
events remove |
convert 2024-03-20 --from j|jalali
convert 2024-03-20 --hijri a|arithmetic
convert 2024-03-20 --hijri |arithmetic iran
range 2024-03-20 |--hijri --settings
range 2024-03-2|
times --method |0 1 2 3 4 5 6 7
times --asr |0 1
times --high-lat s|seventh
times --date |
times --offset |
times --mi|--minutes
locate |--json --settings
locate Bandar Ab|
locate Tehran --|--json --settings
ics --year |
ics --|--all --hijri --settings --year
packages --|--json --settings
frobnicate --|
today --settings $files/d|$files/daylune.ini
today --settings $files/|$files/daylune.ini $files/other.ini
EOF2

# Every command that --help lists completes to the options its own --help lists.
commands=$("$cli" --help | sed -n '/^commands:$/,/^$/p' |
    sed -n 's/^  \([a-z][a-z]*\( [a-z][a-z]*\)*\)\( .*\)\?$/\1/p')
while read -r command; do
    # shellcheck disable=SC2086
    options=$("$cli" $command --help | sed -n '/^options:$/,/^$/p' | sed -n 's/^  \(--[a-z-]*\).*/\1/p' |
        LC_ALL=C sort | paste -sd ' ' -)
    # shellcheck disable=SC2086
    got=$(complete_line daylune-cli $command --)
    [ "$got" = "$options" ] || fail "complete [daylune-cli $command --]: expected [$options] got [$got]"
done <<<"$commands"
for command in locate 'events add'; do
    grep -qxF "$command" <<<"$commands" || fail "--help does not list $command: [$commands]"
done

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all completion checks passed"
