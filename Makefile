# Thin wrappers around the CMake presets.
JOBS ?= $(shell nproc)

.PHONY: all deps build build-sanitize test test-default test-sanitize demo format clean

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

# Everything CI runs: install what is missing, build and test under both presets.
test: test-default test-sanitize

# Install what is missing, build, and run the programs on the bundled drive.
demo: build
	bash scripts/demo.sh build/default

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
