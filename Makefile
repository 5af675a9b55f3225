# SPDX-License-Identifier: GPL-3.0-or-later
# The entry points: make run, make test, make fuzz, make bench, make format, make install,
# make package, make windows, make windows-check.
.PHONY: deps run test fuzz bench format install package windows windows-check

# Where make install puts Daylune: make install PREFIX=$HOME/.local
PREFIX ?= /usr/local

deps:
	./scripts/install-deps

run: deps
	cmake --preset release
	cmake --build --preset release
	./build/release/bin/daylune

test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

# Every fuzzer for FUZZ_SECONDS each, then a table of what they ran: make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 180
fuzz: deps
	cmake --preset dev
	cmake --build --preset dev
	./scripts/fuzz.sh build/dev $(FUZZ_SECONDS)

bench: deps
	cmake --preset release
	cmake --build --preset release
	./build/release/bin/daylune_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	./bench/cli-range.sh ./build/release/bin/daylune-cli
	./bench/cli-times.sh ./build/release/bin/daylune-cli
	./bench/tray-startup.sh ./build/release/bin/daylune
	./bench/long-run.sh ./build/release/bin

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

install: deps
	cmake --preset release
	cmake --build --preset release
	cmake --install build/release --prefix "$(PREFIX)"

# A .deb in build/release, its dependencies read from the binaries.
package: deps
	cmake --preset release
	cmake --build --preset release
	cd build/release && cpack -G DEB

# The Windows installer, build/windows/Daylune-<version>-setup.exe, cross-built with MinGW; the
# first run builds Qt for Windows once, which takes an hour or more.
windows:
	./scripts/windows/make-windows

# The installer tried under wine: installed silently, its programs on a desktop of their own, its
# daylune-cli.exe against the Linux one (build/dev, from make test), and uninstalled.
windows-check:
	./scripts/windows/check-windows
