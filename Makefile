# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD     ?= build
SAN_BUILD ?= build-san
JOBS      ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all deps build run test test-san bench clean

all: build

deps:
	@scripts/setup-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Starts the window on an example that draws (F9 runs it); without a window, renders it
# with qvc.
RUN_EXAMPLE ?= examples/points_lines_planes.qv
run: build
	@if [ -x $(BUILD)/qv ]; then \
	  $(BUILD)/qv $(RUN_EXAMPLE); \
	elif [ -x $(BUILD)/qvc ]; then \
	  $(BUILD)/qvc run $(RUN_EXAMPLE) -o $(BUILD)/example.png && echo "picture: $(BUILD)/example.png"; \
	else \
	  echo "Built the libraries and tests in $(BUILD)/; neither qv nor qvc exists yet."; \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-san

# Unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-san: deps
	cmake -S . -B $(SAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_WITH_APP=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -L unit

bench: build
	@for b in $(BUILD)/bench/*; do [ -f "$$b" ] && [ -x "$$b" ] && "$$b"; done; true
	@bench/run-loop.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
