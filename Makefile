# The two commands of the quick start: `make demo` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_OUT := $(CURDIR)/demo-out

ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 25

.PHONY: all build demo test package install bench asan release fuzz-build fuzz clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The typical run on the sample BBS: drive C is examples/bbs (the host in
# C:\PCB), drive D a fresh output folder; door type FORCE writes DOOR.SYS.
# The caller's COM2 is given no device, so the demo sends nothing to this
# machine's own serial port.
demo: build
	rm -rf $(DEMO_OUT) && mkdir -p $(DEMO_OUT)
	QVXDRIVES='C=$(CURDIR)/examples/bbs;D=$(DEMO_OUT)' QVXIN='C:\PCB' QVXOUT='D:\' QVXERR='D:\' QVXPORTS='COM2=' \
	  $(BUILD)/src/zr FORCE
	@for f in $(DEMO_OUT)/*; do \
	  echo; echo "===== $$f ($$(wc -c < $$f) bytes, $$(wc -l < $$f) lines)"; tr -d '\r' < $$f; \
	done

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package of what `cmake --install` puts in place (bin/zr, the
# man page zr.1, the sample BBS), into $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# cmake --install, under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Speed and scale, in a build of its own (see bench/README.md); not part of
# `make test`. DOOR picks the door type of the conversion timed against cp.
BENCH_BUILD ?= build-bench
DOOR ?= PCB14
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	bench/run $(BENCH_BUILD) $(DOOR)

# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report (a leak included) fails the test.
# The optimised build a packager makes, every warning an error, and its suite.
RELEASE_BUILD ?= build-release
release:
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS)

asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_SANITIZE=address,undefined
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets of fuzz/ (clang), each run for FUZZ_SECONDS from the
# seeds of fuzz/corpus/.
fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZR_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD) $(DEMO_OUT)
