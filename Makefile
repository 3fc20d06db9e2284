# Thin wrappers around the CMake presets.
JOBS ?= $(shell nproc)
# A recipe line of a pipe fails when any part of it does.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

.PHONY: all deps build build-sanitize test test-default test-sanitize fuzz demo demo-check man-check \
	format format-check shellcheck tidy clean release-check install-check package package-check \
	web web-test matrix matrix-quick

all: build

deps:
	bash scripts/deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)

test-default: build
	ctest --preset default -j $(JOBS)

test-sanitize: build-sanitize
	ctest --preset sanitize -j $(JOBS)

# The fuzz targets in their own clang build, about FUZZ_SECONDS in all:
# FUZZ_JOBS targets at a time share it (scripts/fuzz.sh), each from its seeds
# in fuzz/; new finds go to build/fuzz/.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
FUZZ_TARGETS = gif_reader_fuzz gif_spill_fuzz term_input_fuzz term_text_fuzz key_script_fuzz \
	settings_fuzz screen_dump_fuzz dos_names_fuzz dos_path_fuzz shell_fuzz
fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DLUMI_FUZZ=ON -DLUMI_WERROR=ON -DLUMI_TESTS=OFF -DLUMI_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	bash scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The build a packager runs, with GCC and with clang: Release, the programs
# only, warnings left as warnings.
# A warning fails the check here, though the build itself goes on with it.
release-check: deps
	cmake -S . -B build/release-gcc -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
	cmake --build build/release-gcc -j $(JOBS) 2>&1 | tee build/release-gcc/build.log
	cmake -S . -B build/release-clang -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/release-clang -j $(JOBS) 2>&1 | tee build/release-clang/build.log
	@! grep -h 'warning:' build/release-gcc/build.log build/release-clang/build.log

# The GCC release build installed into a temporary prefix and run there by
# a user who may not write to it.
install-check: release-check
	bash scripts/install_check.sh build/release-gcc

# A Debian package of a Release build, in build/package, compiled and linked
# with the distribution's hardening flags (dpkg-buildflags, all of them on).
package: deps
	eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
	  cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_C_FLAGS="$$CPPFLAGS $$CFLAGS" -DCMAKE_CXX_FLAGS="$$CPPFLAGS $$CXXFLAGS" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$LDFLAGS"
	cmake --build build/package -j $(JOBS)
	cd build/package && cpack -G DEB

# The package unpacked into a temporary root and run there; lintian's errors
# and warnings fail it.
package-check: package
	bash scripts/package_check.sh build/package

# Everything CI runs: install what is missing, the formatting, manual page,
# shell script and clang-tidy checks, the packager's builds, build and test
# under both presets, the fuzz run, the demo, the installed programs, the
# package and the programs in real terminals (matrix-quick).
test: format-check man-check shellcheck tidy release-check test-default test-sanitize fuzz \
	demo-check install-check package-check web-test matrix-quick

# The page: the programs built by emscripten into build/web (index.html
# and a script per program), in a build of its own, build/web-build. The
# font and the sample logos come from the default build's generators.
# Emscripten's tools find their node modules in NODE_PATH.
web: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target lumi_display_window lumi_sample_logos
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-build -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DLUMI_WERROR=ON -DLUMI_NATIVE_BUILD=$(CURDIR)/build/default \
	  -DLUMI_WEB_DIR=$(CURDIR)/build/web > /dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j $(JOBS)

# The page's tests: the programs under node against the native build, then
# the page in headless Chromium from file://.
web-test: web
	cmake --build --preset default -j $(JOBS) --target logoshow logospin lumidir lumi_command
	bash scripts/web_test.sh

# The programs in real terminals under Xvfb (scripts/terminal_matrix.sh):
# matrix-quick runs the rows whose terminals deps.sh installs and fails on a
# cell its row does not expect; matrix installs every terminal Debian has
# here (deps.sh matrix, konsole among them) and prints the whole table.
matrix-quick: build
	bash scripts/terminal_matrix.sh --quick build/default

matrix: build
	bash scripts/terminal_matrix.sh build/default

# Each single-line mutant of tests/mutants.txt in a copy of the tree
# (build/mutants), built and tested on its own: which the tests catch and
# which survive. Not part of test; MUTANTS='label ...' runs those only.
mutants: deps
	bash scripts/mutants.sh $(MUTANTS)

# The three programs, one after the other, on a fresh copy of the build's
# drive C; builds only the programs and the drive.
demo: deps
	bash scripts/demo.sh

# The demo without a terminal: all its steps run and the build's drive C
# stays as built.
demo-check: build
	bash scripts/demo_test.sh

# The manual pages: any message of mandoc's checker fails.
man-check: deps
	@out=$$(mandoc -T lint -W warning man/*.1 2>&1); status=$$?; \
	  if [ -n "$$out" ] || [ $$status -ne 0 ]; then echo "$$out"; exit 1; fi

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming the places, when a source file differs from .clang-format.
format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

# Every shell script of the checkout: the *.sh files and any other file
# whose first line starts a shell. Scripts a script sources are followed
# (.shellcheckrc).
SHELL_SCRIPTS = $(shell { git ls-files '*.sh'; git ls-files -z | xargs -0 awk \
	'FNR == 1 { if (/^\#!.*[\/ ](ba|da)?sh( |$$)/) print FILENAME; nextfile }'; } | sort -u)
shellcheck: deps
	shellcheck $(SHELL_SCRIPTS)

# clang-tidy's checks (.clang-tidy) on the programs' and the platform's
# sources as the default preset compiles them, $(JOBS) at a time; any
# finding fails. FILES="a.cpp b.h" lints just those (a header through the
# source of its name), e.g. FILES="$(git diff --name-only main)".
tidy: deps
	cmake --preset default > /dev/null
	JOBS=$(JOBS) bash scripts/tidy.sh $(strip $(FILES))

clean:
	rm -rf build
