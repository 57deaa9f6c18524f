# The two commands of the quick start: `make demo` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_OUT := $(CURDIR)/demo-out

ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 25

.PHONY: all build demo test asan fuzz-build fuzz clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The typical run on the sample BBS: drive C is examples/bbs (the host in
# C:\PCB), drive D a fresh output folder; door type FORCE writes DOOR.SYS.
demo: build
	rm -rf $(DEMO_OUT) && mkdir -p $(DEMO_OUT)
	QVXDRIVES='C=$(CURDIR)/examples/bbs;D=$(DEMO_OUT)' QVXIN='C:\PCB' QVXOUT='D:\' QVXERR='D:\' \
	  $(BUILD)/src/zr FORCE
	@for f in $(DEMO_OUT)/*; do \
	  echo; echo "===== $$f ($$(wc -c < $$f) bytes, $$(wc -l < $$f) lines)"; tr -d '\r' < $$f; \
	done

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report (a leak included) fails the test.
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
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEMO_OUT)
