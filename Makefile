# The README's commands. Each one installs what is missing first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
ARGS ?=

.PHONY: deps run test bench fuzz build-debug build-release format check-format clean \
	web web-serve test-web bench-web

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
	@if [ -f build/web/rimguard.wasm ]; then /usr/bin/python3 bench/web/bench_page.py; fi

fuzz: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DRG_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzzers
	@./scripts/run-fuzzers build/fuzz/fuzz $(FUZZ_SECONDS)

# The browser build (build/web), served on this machine, and its tests in headless Chromium
# (Debian's python3 has the DevTools client).
WEB_PORT ?= 8765
WEB_JOBS ?= $(JOBS)

web: deps
	@JOBS=$(WEB_JOBS) ./scripts/web-build

web-serve: web
	@./scripts/web-serve build/web $(WEB_PORT)

test-web: web
	@cd tests/web && /usr/bin/python3 -m unittest discover -p 'test_*.py' -v

bench-web: web
	@/usr/bin/python3 bench/web/bench_page.py

format:
	@find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

check-format: deps
	@find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
