# Thin wrapper over CMake. `make run` and `make test` install what is missing, build and go.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# `make install PREFIX=... DESTDIR=...`: where the game goes, and a staging root in front of it.
PREFIX ?= /usr/local

.PHONY: deps deps-web configure build run install test test-normal test-asan test-web bench bench-web fuzz soak screenshots clean web web-serve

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

# The browser's libraries (the first time, some minutes of mostly serial configure steps) build
# side by side with the native suites, which have the cores they leave idle; the web tests last.
test: deps deps-web
	@mkdir -p $(WEB_DIR); bash scripts/web-libs.sh >$(WEB_DIR)/libs-prefix 2>$(WEB_DIR)/libs.log & libs=$$!; \
	$(MAKE) --no-print-directory test-normal test-asan; status=$$?; \
	wait $$libs || { cat $(WEB_DIR)/libs.log; status=1; }; \
	[ $$status -eq 0 ] && $(MAKE) --no-print-directory test-web

# The game in a browser: build-web/site, made with Debian's Emscripten from the native build's data
# and the libraries of scripts/web-libs.sh (built once into a prefix outside the tree, ~/.cache).
WEB_DIR ?= build-web
WEB_PORT ?= 8000
export NODE_PATH := /usr/share/nodejs
deps-web:
	@bash scripts/install-deps.sh web

web: build deps-web
	@prefix=$$(bash scripts/web-libs.sh) && \
	emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
	  -DHOSHINAGI_WEB_PREFIX=$$prefix -DHOSHINAGI_NATIVE_BUILD=$(abspath $(BUILD_DIR)) >/dev/null
	@cmake --build $(WEB_DIR) -j $(JOBS)
	@ls -l $(WEB_DIR)/site | awk 'NR > 1 { printf "  %-24s %6.2f MB\n", $$9, $$5 / 1e6 }'

web-serve: web
	node tools/web/serve.mjs $(WEB_DIR)/site $(WEB_PORT)

# The site in headless Chromium against the native game (tests/web/web_test.mjs).
test-web: web
	node tests/web/web_test.mjs $(WEB_DIR)/site $(abspath $(BUILD_DIR))/game/hoshinagi $(abspath $(BUILD_DIR))/game tests/playthrough/playthrough.input

# Every benchmark runs, even after one has missed its target; the status says whether any did.
# BENCH_FLAGS=--tiny runs each with a token workload, as the test suite does (label bench).
BENCHES = compositor_bench startup_bench map_bench field_bench combat_bench
bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benches
	@failed=""; for b in $(BENCHES); do $(BUILD_DIR)/bench/$$b $(BENCH_FLAGS) || failed="$$failed $$b"; done; \
	$(MAKE) --no-print-directory bench-web || failed="$$failed bench-web"; \
	if [ -n "$$failed" ]; then echo "bench: missed a target or failed:$$failed"; exit 1; fi

# The browser's figures: the compositor and the field frame as WebAssembly in headless Chromium,
# as the game is built (128-bit SIMD for our own code, the pixel spans) and without SIMD, and the
# load of the game's page to its title.
WEB_SCALAR_DIR ?= build-web-scalar
bench-web: web
	@emcmake cmake -S . -B $(WEB_SCALAR_DIR) -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DHOSHINAGI_WEB_SIMD=OFF \
	  -DHOSHINAGI_WEB_PREFIX=$$(bash scripts/web-libs.sh) -DHOSHINAGI_NATIVE_BUILD=$(abspath $(BUILD_DIR)) >/dev/null
	@cmake --build $(WEB_DIR) -j $(JOBS) --target benches >/dev/null
	@cmake --build $(WEB_SCALAR_DIR) -j $(JOBS) --target benches >/dev/null
	@echo "== WebAssembly with SIMD128, as the game is built"; node bench/web_bench.mjs $(BENCH_FLAGS) $(WEB_DIR)/bench-site $(WEB_DIR)/site
	@echo "== WebAssembly without SIMD, for comparison (not judged)"; node bench/web_bench.mjs $(BENCH_FLAGS) $(WEB_SCALAR_DIR)/bench-site || true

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
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(WEB_DIR) $(WEB_SCALAR_DIR)
