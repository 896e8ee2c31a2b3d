#pragma once
#include <span>
#include <string>

#include "apps/pcsim/session.h"
#include "pc/core/port_bus.h"

namespace pcsim {

// After each line of a script: whether the programs it ran read or wrote ports that no device claims. On a
// PC that is legal (a program probing for a board reads all ones, and the drivers' own start probes too),
// but a driver whose board does not answer at its ports goes on as if it did: its waits on them pass at
// once and it draws into nothing. So the first line that called the driver and did it gets a warning
// naming the ports and the likely cause, once a run; the run goes on. A driver on a board of its family
// but of another kind may meet no unclaimed port at all: the first call past activation warns of that.
void warn_of_unclaimed_ports(Session& s);
// The line running now far-calls the driver with API code `code`: what it does at ports no device claims is
// the driver's.
void note_driver_called(Session& s, uint16_t code);

// "0x03E0-0x03E3, 0x03EA": the ports of the accesses, in order, neighbours joined.
std::string port_ranges(std::span<const pc::UnclaimedAccess> accesses);

}  // namespace pcsim
