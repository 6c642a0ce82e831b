# make run   - build and start the program on the embedded demo database
# make test  - build and run every test
# make bench - build and run the benchmarks
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean

deps:
	@bash scripts/deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: the tests are built by `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target cashier
	@test -f $(BUILD)/demo.ini || printf '[Database]\nBackend=embedded\nDataFolder=%s\nDemo=true\n\n' "$(abspath $(BUILD))/demo-data" > $(BUILD)/demo.ini
	@grep -q '^\[Security\]' $(BUILD)/demo.ini || cat server/demo/security.ini >> $(BUILD)/demo.ini
	CASHIER_INI=$(abspath $(BUILD))/demo.ini $(BUILD)/app/cashier

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCASHIER_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	cd $(BUILD)-bench && for b in bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; done

clean:
	rm -rf $(BUILD) $(BUILD)-bench
