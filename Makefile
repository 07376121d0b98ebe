# The README's commands. Each one installs what is missing first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
ARGS ?=

.PHONY: deps run test bench fuzz build-debug build-release format check-format clean

deps:
	@./scripts/install-deps

build-debug: deps
	@cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DRG_SANITIZE=ON >/dev/null
	@cmake --build build/debug -j $(JOBS)

build-release: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/src/rimguard $(ARGS)

test: build-debug
	@cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build-release
	@./scripts/run-benchmarks build/release/bench

fuzz: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DRG_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzzers
	@./scripts/run-fuzzers build/fuzz/fuzz $(FUZZ_SECONDS)

format:
	@find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

check-format: deps
	@find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
