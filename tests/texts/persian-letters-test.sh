#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every Persian text of ours that a window, the command line, the packaging (the Windows
# installer's too) or the guide shows is written with the Persian yeh (U+06CC) and kaf (U+06A9),
# never the Arabic yeh (U+064A) or kaf (U+0643), whose final yeh every Persian face draws with
# two dots below. What reads the files of others is the one place those letters may stand: the
# code page 1256 tables, and the place list's spellings that it folds into Persian ones.
#
#     persian-letters-test.sh SOURCE-DIR
set -u
cd "$1" || exit 2
readers='^platform/(.*/)?TextCodec\.(h|cpp)$|^places/PlaceList\.(h|cpp)$'
found=$(git ls-files -- '*.cpp' '*.h' '*.in' '*.desktop' '*.md' '*.nsi' 2>/dev/null |
    grep -vE '^tests/|^bench/' | grep -vE "$readers" |
    xargs -d '\n' env LC_ALL=C.UTF-8 grep -nP '[\x{064A}\x{0643}]' 2>/dev/null)
# Without the repository's list (an exported tree), every file of those kinds.
if ! git ls-files --error-unmatch CMakeLists.txt > /dev/null 2>&1; then
    found=$(find . -path ./build -prune -o -path ./tests -prune -o -path ./bench -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.in' -o -name '*.desktop' \
        -o -name '*.md' -o -name '*.nsi' \) -print | sed 's|^\./||' | grep -vE "$readers" |
        xargs -d '\n' env LC_ALL=C.UTF-8 grep -nP '[\x{064A}\x{0643}]' 2>/dev/null)
fi
if [ -n "$found" ]; then
    echo "FAIL: Arabic yeh or kaf in texts of ours (write ی U+06CC and ک U+06A9):"
    echo "$found"
    exit 1
fi
echo "no Arabic yeh or kaf in the program's texts"
