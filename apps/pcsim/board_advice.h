#pragma once
#include <string>

#include "apps/pcsim/session.h"

namespace pcsim {

// What the runner tells a script's author when the machine did what a driver on its own board does not
// (a machine fault, a wait that cannot end, accesses to ports no device claims): the likely cause, from
// the drivers the DOS prompt started, the boards each is made for and the boards the machine has.

// "likely cause: ..." for a machine fault; `wait` for a wait that did not end. Empty when nothing points
// at a cause (every driver started is on its own board and the fault is no wait).
std::string fault_cause(Session& s, const std::string& fault, bool wait);

// "GDDZL530 is the driver for the zantLINEA 530 (board zl530), and the machine has ...: attach ...": the
// drivers the prompt started that run on a board of their family but of another kind (one that may answer
// at every port the driver uses); empty when there is none.
std::string drivers_on_kin_boards(Session& s);

// "likely cause: ..." for accesses to ports no device claims by a driver.
std::string unclaimed_ports_cause(Session& s);

// "GDDART10 (the driver for the ARTIST-10, board artist10)": a program the prompt started, as the script
// named it, with the board it is made for when it is one of the drivers.
std::string program_and_board(const std::string& started);

}  // namespace pcsim
