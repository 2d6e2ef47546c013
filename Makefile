# Two commands matter: `make run` and `make test`.
#
# Only `make deps` installs Debian packages, and `make run` / `make test`,
# which set up a fresh machine; every other target names what is missing and
# stops. `make deps QUORVEL_PACKAGE_DEPS=1` adds what packaging and the
# install check use, QUORVEL_FUZZ_DEPS=1 the fuzzers' clang.
BUILD ?= build
ASAN_BUILD ?= build-asan
# The Debian package is built apart, with Debian's hardening flags.
DEB_BUILD ?= build-deb
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# make install [PREFIX=/usr/local] [DESTDIR=/tmp/stage]
PREFIX ?= /usr/local

.PHONY: all deps check-deps configure build run test test-asan bench fuzz clean format install package check-install

all: build

deps:
	@bash scripts/install-deps.sh

check-deps:
	@bash scripts/install-deps.sh --check

$(BUILD)/build.ninja: | check-deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: check-deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	@if [ -x $(BUILD)/bin/quorvel ]; then \
	  $(BUILD)/bin/quorvel $(BUILD)/bin/demo/Tumbo2-demo.gb; \
	else \
	  $(BUILD)/bin/quorvel-cli info $(BUILD)/bin/demo/Tumbo2-demo.gb; \
	fi

test: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: check-deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# The programs go to $(PREFIX)/libexec/quorvel, their data to $(PREFIX)/share/quorvel,
# links to the commands to $(PREFIX)/bin. As root (sudo make install) the
# build folder is not rebuilt and is left as it was.
install: check-deps
	DESTDIR="$(DESTDIR)" bash scripts/install.sh $(BUILD) "$(PREFIX)"

# $(DEB_BUILD)/quorvel_<version>_<arch>.deb, built with dpkg-buildflags' flags
# (stack protector, fortify, relro/now); no tests or benchmarks.
package: check-deps
	@QUORVEL_PACKAGE_DEPS=1 bash scripts/install-deps.sh --check
	DEB_BUILD_MAINT_OPTIONS=hardening=+all bash scripts/package.sh $(DEB_BUILD) $(JOBS) $(CMAKE_FLAGS)

# Installs into a temporary folder and runs the installed programs there.
check-install: build
	bash scripts/check-install.sh $(BUILD)

bench: build
	$(BUILD)/bin/quorvel-bench --benchmark_counters_tabular=true

fuzz:
	@QUORVEL_FUZZ_DEPS=1 bash scripts/install-deps.sh --check
	@if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; else echo "no fuzzers yet"; fi

format:
	clang-format -i $$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(DEB_BUILD)
