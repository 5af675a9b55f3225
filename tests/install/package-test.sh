#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack into a folder of its own and inspects it with dpkg-deb:
# the files a desktop and a shell need, and the dependencies, both those read from the binaries
# and those loaded at run time.
#
#     package-test.sh CPACK BUILD_DIR
set -u
cpack=$1
build=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: not one .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c"
for f in ./usr/bin/daylune ./usr/bin/daylune-cli ./usr/lib/daylune/daylune-player \
    ./usr/share/daylune/DB/events/iran-jalali.s3db \
    ./usr/share/daylune/Sound/azan.mp3 ./usr/share/icons/hicolor/scalable/apps/daylune.svg \
    ./usr/share/icons/hicolor/48x48/apps/daylune.png ./usr/share/man/man1/daylune-cli.1.gz \
    ./usr/share/bash-completion/completions/daylune-cli ./usr/share/doc/daylune/README.md \
    ./usr/share/doc/daylune/guide-fa.md ./usr/share/daylune/fonts/Vazirmatn-UI-Regular.ttf \
    ./usr/share/daylune/fonts/OFL.txt \
    ./usr/lib/daylune/libdaylune_http.so ./usr/lib/daylune/libdaylune_print.so; do
    grep -q " $f\$" <<< "$contents" || fail "$f is not in the package"
done
grep -q ' ./usr/share/applications/.*\.desktop$' <<< "$contents" || fail "no desktop entry"
grep -q ' ./usr/share/metainfo/.*\.metainfo\.xml$' <<< "$contents" || fail "no metainfo"
# Only the prefix: nothing of the build tree or the machine.
if grep -v ' \./usr/' <<< "$contents" | grep -v ' \./$' | grep .; then
    fail "files outside /usr"
fi

# The package's daylune-cli, unpacked as it lies under /usr, finds the HTTP part in
# /usr/lib/daylune: a service that cannot be reached is a connection failure, not a missing part.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
mkdir -p "$work/home"
printf '[GEOCODER]\r\nhost=http://127.0.0.1:1\r\nkey=k\r\n' > "$work/service.ini"
err=$(env -u XDG_CONFIG_DIRS -u XDG_DATA_DIRS -u DAYLUNE_SETTINGS HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" LC_ALL=C.UTF-8 \
    "$work/root/usr/bin/daylune-cli" locate Tehran --settings "$work/service.ini" 2>&1 >/dev/null)
grep -q "در ارتباط با اینترنت مشکلی پیش آمد" <<< "$err" ||
    fail "the package's daylune-cli did not reach the service through its HTTP part: $err"

[ "$(dpkg-deb -f "$deb" Package)" = daylune ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
# The package names alone, one a line, without versions.
names=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//')
# From the binaries (the parts loaded at run time among them: Qt Multimedia from the player,
# Qt Network from the HTTP part): the C++ runtime and Qt; named by hand: what is loaded at run
# time without being linked.
for dep in libc6 libstdc++6 libqt6widgets6 libqt6multimedia6 libqt6network6 libsqlite3-0 \
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-noto-core; do
    grep -qxF "$dep" <<< "$names" || fail "Depends lacks $dep: $depends"
done
# Nothing that brings Qt's Wayland platform: on a Wayland desktop the program runs through
# XWayland, and a plugin pulled in with it would not change that, only weigh.
if grep -i wayland <<< "$names"; then fail "Depends pulls in Wayland: $depends"; fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "$(basename "$deb"): $(wc -l <<< "$contents") entries; Depends: $depends"
