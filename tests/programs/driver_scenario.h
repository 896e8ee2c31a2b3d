#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/standard_pc.h"
#include "pc/picture/image.h"
#include "support/script_calls.h"

namespace gdtest {

// One driver program in the scenario that every driver runs: what the DOS prompt starts, the board it is
// given, the depth it is asked for, and what its palette hardware keeps of a colour.
struct DriverScenario {
    const char* name;                  // names the test case and its picture
    const char* program;               // as the DOS prompt starts it
    void (*attach)(pc::Machine& m);    // puts the board (and what else the driver needs) into the machine
    uint16_t colour_mask;              // parameter 215 before API code 2: the depth the driver offers
    int palette_bits;                  // bits of each 8-bit component API code 33 gives back (0: no palette)
    // Parameters set through API code 30 before API code 2 (the screen size a driver is asked for).
    std::vector<std::pair<uint16_t, uint16_t>> before_graphics = {};
    // Programs the user starts at the DOS prompt before the driver, each of which must stay resident (the
    // TIGA communication driver in front of gddtiga).
    std::vector<std::string> resident_first = {};
};

// The table of every driver, a row for each program and depth (every_driver_test.cpp runs them all), and
// a row by its name (std::invalid_argument when none has it).
std::span<const DriverScenario> every_driver_scenarios();
const DriverScenario& driver_scenario(std::string_view name);

// The US states map's calls, read once.
const std::vector<support::ScriptCall>& us_states();

// The driver of a scenario started from the DOS prompt of the standard PC with its board attached first,
// and Quarn beside it.
struct ScenarioSession {
    explicit ScenarioSession(const DriverScenario& s);
    host::DriverSession session;
    const DriverScenario& scenario;

    pc::Regs call(uint16_t code, const std::vector<int>& args = {});
    // Drawing started as Quarn starts it: API code 0, the depth (parameter 215) and the scenario's
    // parameters, API codes 2, 3 and 5, then Quarn's callback registered (its scale factors follow the
    // layout now on the screen). What codes 0 and 2 answered in AX.
    struct Start {
        uint16_t activate, graphics;
    };
    Start start_drawing();
    pc::Image frame();
};

}  // namespace gdtest
