# Thin wrapper over CMake. `make run` and `make test` install what is missing, build and go.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# `make install PREFIX=... DESTDIR=...`: where the game goes, and a staging root in front of it.
PREFIX ?= /usr/local

.PHONY: deps configure build run install test test-normal test-asan bench fuzz soak screenshots clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR)/game && ./hoshinagi

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

test-normal: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The same suite on a build that stops at the first memory fault or undefined behaviour.
test-asan: deps
	@cmake -S . -B $(ASAN_DIR) $(CMAKE_FLAGS) -DHOSHINAGI_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

test: test-normal test-asan

# Every benchmark runs, even after one has missed its target; the status says whether any did.
# BENCH_FLAGS=--tiny runs each with a token workload, as the test suite does (label bench).
BENCHES = compositor_bench startup_bench map_bench field_bench combat_bench
bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benches
	@failed=""; for b in $(BENCHES); do $(BUILD_DIR)/bench/$$b $(BENCH_FLAGS) || failed="$$failed $$b"; done; \
	if [ -n "$$failed" ]; then echo "bench: missed a target or failed:$$failed"; exit 1; fi

# The fuzz targets of fuzz/ (clang's libFuzzer), each run in turn, niced, for FUZZ_RUNS inputs;
# offline. A crash lands in fuzz/corpus/TARGET, which `make test` replays through every target.
FUZZ_DIR ?= build-f
FUZZ_RUNS ?= 10000000
FUZZ_TARGETS ?= map save ini script shop archive input
fuzz:
	@cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	fuzz/run.sh $(FUZZ_DIR) $(FUZZ_RUNS) $(FUZZ_TARGETS)

# An hour of demo play, two runs side by side: the plain build, whose resident memory must stay
# flat after the first minute, and the sanitized build, whose LeakSanitizer must find nothing at
# exit (tests/fuzz/soak.sh; the test suite runs half a minute of it, label soak).
SOAK_SECONDS ?= 3600
soak: build
	@cmake -S . -B $(ASAN_DIR) $(CMAKE_FLAGS) -DHOSHINAGI_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	tests/fuzz/soak.sh $(BUILD_DIR)/game/hoshinagi $(BUILD_DIR)/game $(SOAK_SECONDS) 60 $(BUILD_DIR)/soak.log & plain=$$!; \
	SOAK_CHECK_RSS=0 tests/fuzz/soak.sh $(ASAN_DIR)/game/hoshinagi $(ASAN_DIR)/game $(SOAK_SECONDS) 60 $(ASAN_DIR)/soak.log; \
	sanitized=$$?; wait $$plain && [ $$sanitized -eq 0 ]

# The README's pictures, made again from their recorded inputs (docs/screenshots/*.input).
screenshots: build
	@bash scripts/readme_screenshots.sh $(BUILD_DIR)/game docs/screenshots

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
