# Two commands matter: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# make install [PREFIX=/usr/local] [DESTDIR=/tmp/stage]
PREFIX ?= /usr/local

.PHONY: all deps configure build run test test-asan bench fuzz clean format install package check-install

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/quorvel ]; then \
	  $(BUILD)/bin/quorvel $(BUILD)/bin/demo/Tumbo2-demo.gb; \
	else \
	  $(BUILD)/bin/quorvel-cli info $(BUILD)/bin/demo/Tumbo2-demo.gb; \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# The program folder goes to $(PREFIX)/lib/quorvel, the commands to $(PREFIX)/bin.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A .deb in $(BUILD) (Debian's tools from scripts/install-deps.sh).
package: build
	@QUORVEL_PACKAGE_DEPS=1 bash scripts/install-deps.sh
	cd $(BUILD) && cpack -G DEB

# Installs into a temporary folder and runs the installed programs there.
check-install: build
	bash scripts/check-install.sh $(BUILD)

bench: build
	$(BUILD)/bin/quorvel-bench --benchmark_counters_tabular=true

fuzz:
	@QUORVEL_FUZZ_DEPS=1 bash scripts/install-deps.sh
	@if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; else echo "no fuzzers yet"; fi

format:
	clang-format -i $$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
