# SPDX-License-Identifier: GPL-3.0-or-later
# The checks the event scripts share, sourced after $cli and fail() are set.

# expect_out "expected stdout" args...
expect_out() {
    local want=$1; shift
    local got rc
    got=$("$cli" "$@" 2>&1); rc=$?
    [ "$rc" -eq 0 ] || fail "$* exited $rc: $got"
    [ "$got" = "$want" ] || fail "$*: expected [$want] got [$got]"
}

# expect_error STATUS "text the message must contain" args...: one line, nothing on stdout.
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
