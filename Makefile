# make run: build and start tobul in this terminal. make test: build everything, run every test.
# SANITIZE=1 builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
  BUILD := build-asan
  CMAKE_FLAGS += -DTOBUL_SANITIZE=ON
endif

.PHONY: all build run test bench fuzz format clean

all: build

# Configured every time, so that packages installed since are found.
build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run:
	@scripts/deps run
	@$(MAKE) --no-print-directory build
	$(BUILD)/src/platform/terminal/tobul

test:
	@scripts/deps test
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The fuzz target under libFuzzer with both sanitizers, from the corpus, for a bounded time.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/deps test
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DTOBUL_SANITIZE=ON -DTOBUL_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target tobul_fuzz
	ctest --test-dir build-fuzz -R '^fuzz_libfuzzer$$' --output-on-failure

bench: build
	@for b in $(BUILD)/bench/*/tobul_bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-fuzz
