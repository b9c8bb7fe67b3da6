# make run: build tobul alone and start it in this terminal. make web: the site for browsers.
# make test: build everything with warnings as errors and run every test. SANITIZE=1 builds into
# build-asan with AddressSanitizer and UndefinedBehaviorSanitizer. make install PREFIX=P
# DESTDIR=D, make deb: see README.md.
# cmake --build runs make below this one; its directory messages are only noise.
MAKEFLAGS += --no-print-directory
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
ifeq ($(SANITIZE),1)
  BUILD := build-asan
  CMAKE_FLAGS += -DTOBUL_SANITIZE=ON
endif
# make web builds the site into build-web/site; other build folders keep theirs inside.
WEB_BUILD = $(if $(filter build,$(BUILD)),$(CURDIR)/build-web,$(abspath $(BUILD))/web)
# Configured every time, so that packages installed since are found; only the notices of parts
# that are not built (and errors) are shown.
CONFIGURE = cmake -S . -B $(BUILD) --log-level=NOTICE -DTOBUL_WEB_BUILD=$(WEB_BUILD) \
  -DTOBUL_WEB_JOBS=$(JOBS) $(CMAKE_FLAGS)

.PHONY: all build run web test install deb screenshots bench fuzz format clean

all: build

build:
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

run:
	@scripts/deps run
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target tobul
	$(BUILD)/src/platform/terminal/tobul

# The site: the system compiled to WebAssembly with Emscripten, after the host's font and icon
# generators.
web:
	@scripts/deps web
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target tobul_site
	@echo "The site is in $(WEB_BUILD)/site"

test:
	@scripts/deps test
	$(CONFIGURE) -DTOBUL_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Release build of the two programs alone, installed under /usr and packed by CPack.
deb:
	@scripts/deps deb
	cmake -S . -B build-deb --log-level=NOTICE -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build build-deb -j $(JOBS)
	rm -f build-deb/*.deb
	cd build-deb && cpack -G DEB
	@ls build-deb/*.deb

# The README's pictures in docs/ made anew by tobul-window --screenshot.
screenshots: build
	cmake --build $(BUILD) --target screenshots

# The fuzz target under libFuzzer with both sanitizers, from the corpus, for a bounded time.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/deps test
	cmake -S . -B build-fuzz --log-level=NOTICE -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DTOBUL_SANITIZE=ON -DTOBUL_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build build-fuzz -j $(JOBS) --target tobul_fuzz
	ctest --test-dir build-fuzz -R '^fuzz_libfuzzer$$' --output-on-failure

bench: build
	@for b in $(BUILD)/bench/*/tobul_bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-fuzz build-deb build-web
