# The entry points: make run, make test, make bench, make format.
.PHONY: deps run test bench format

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

bench: deps
	cmake --preset release
	cmake --build --preset release
	./build/release/bin/daylune_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	./bench/cli-range.sh ./build/release/bin/daylune-cli
	./bench/cli-times.sh ./build/release/bin/daylune-cli
	./bench/tray-startup.sh ./build/release/bin/daylune

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
