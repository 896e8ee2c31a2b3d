#pragma once
#include <stdexcept>

#include "host/standard_pc.h"

namespace progtest {

// The standard PC as a user has it before starting a driver, with what the start-up tests look at.
struct DosDriverMachine : host::StandardPc {
    pc::Machine& m = machine();
    pc::Dos& dos = StandardPc::dos();

    pc::FarPtr int79() const { return m.vector(0x79); }
    // Blocks of the MCB chain that a PSP owns.
    int blocks_owned_by(uint16_t psp) {
        int n = 0;
        auto chain = dos.arena().blocks();
        if (!chain) throw std::runtime_error("the MCB chain is damaged");
        for (const auto& b : *chain)
            if (b.owner == psp) ++n;
        return n;
    }
};

}  // namespace progtest
