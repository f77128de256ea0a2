# The two setup commands are `make play` and `make test`; both install what is missing first.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CONFIG  ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: levels replays level-pictures menu-screenshots deps configure build play test bench asan fuzz fuzz-long soak static-check install-check shapes format format-check clean tiled-project tiled-normalise

deps:
	@tools/setup-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/leapling

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target leapling-bench
	$(BUILD)/leapling-bench

# LeakSanitizer runs too; tools/lsan.supp names the system libraries whose leaks are theirs.
asan:
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  $(MAKE) --no-print-directory test BUILD=build-asan CONFIG=Debug CMAKE_FLAGS=-DLEAPLING_SANITIZE=ON

# libFuzzer runs of every reader the game has (clang only): FUZZ_SECONDS each, two at a time
# on two cores; `make fuzz-long FUZZ_SECONDS=3600` for a long search.
FUZZ_SECONDS ?= 8
fuzz:
	@LEAPLING_FUZZ=1 tools/setup-deps.sh
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLEAPLING_FUZZ=ON -DLEAPLING_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@cd build-fuzz && ctest -R '^Fuzz\.' -j $(JOBS) --timeout $$(($(FUZZ_SECONDS) + 300)) \
	  --output-on-failure

fuzz-long:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(if $(filter file,$(origin FUZZ_SECONDS)),600,$(FUZZ_SECONDS))

# Every module static, one game binary: it runs level 1-1 headless and the 1-1 replay wins.
STATIC_BUILD ?= build-static
# STATIC_CHECK_FLAGS=--suite-passed: the tree's suite just passed, its 1-1 replay is not repeated.
static-check: deps
	@JOBS=$(JOBS) tools/static-check.sh $(STATIC_CHECK_FLAGS) $(STATIC_BUILD)

# cmake --install into a temporary prefix, then level 1-1 headless from the installed game
# (from the static-check tree, or the one STATIC_BUILD names: nothing is built twice).
install-check: deps
	@JOBS=$(JOBS) tools/install-check.sh $(STATIC_BUILD)

# The soak bot (tools/soak) plays every level for SOAK_SECONDS; CI runs a short one as a test.
SOAK_SECONDS ?= 600
soak: build
	$(BUILD)/leapling-soak --seconds $(SOAK_SECONDS)

# Screenshots of level 1-1 at five window shapes, in build/shapes/.
shapes: build
	@tools/shapes.sh $(BUILD)

# Rewrites every C++ file to .clang-format; format-check fails on any difference.
format:
	@tools/check-format.sh fix

format-check:
	@tools/check-format.sh

# Pictures of the menu, the map at two zooms, the shop and the house video (build/screenshots).
menu-screenshots: build
	@tools/menu-screenshots.sh $(BUILD)

# Derives every tests/replays/level_*_win.replay from its route in tests/replays/routes/ and
# says per level whether it still wins and how much of its time it used.
replays: build
	@JOBS=$(JOBS) python3 tools/replays.py $(BUILD)

# Every level map drawn by Tiled's rasterizer, with an index.html, in build/level-pictures/.
level-pictures: deps
	@python3 tools/level_pictures.py $(BUILD)

# Regenerates the Tiled project (assets/leapling.tiled-project, assets/objecttypes.json) from
# the code's classes and fields; the TiledProject test fails until it is committed.
tiled-project: build
	$(BUILD)/leapling-tiledproject assets

# Rewrites every map, template, tileset and the project in assets/ exactly as Tiled 1.8 saves
# them (the TiledForm.committedFiles test fails until they are).
tiled-normalise:
	@python3 tools/tiled/tiled_form.py assets

# Draws every level that has a sketch (assets/sketches) as its Tiled map.
levels:
	@python3 tools/levelsketch/levelsketch.py $(wildcard assets/sketches/*.txt)

clean:
	rm -rf build build-asan build-fuzz build-static build-install
