#pragma once
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "pc/bios/bios.h"
#include "pc/dos/dos.h"
#include "pc/timer/speaker_timer.h"
#include "programs/all_programs.h"

namespace progtest {

namespace fs = std::filesystem;

// A PC with DOS, the program files the build wrote on drive Z: (read-only, on the PATH) and a scratch
// drive C:, as a user has it before starting a driver.
struct DosDriverMachine {
    pc::Machine m;
    pc::Dos& dos = pc::Dos::install(m);
    pc::SpeakerTimer& timer = pc::SpeakerTimer::install(m);
    pc::ProgramCatalog catalog;
    fs::path c_folder;

    DosDriverMachine() {
        std::random_device rd;
        c_folder = fs::temp_directory_path() / ("gd_programs_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(c_folder);
        programs::add_all_programs(catalog);
        dos.set_catalog(&catalog);
        dos.drives().map('Z', fs::path(GD_BINARY_DIR) / "drive_z", true);
        dos.drives().map('C', c_folder);
        dos.current_directories().drive = 'C';
    }
    ~DosDriverMachine() {
        std::error_code ec;
        fs::remove_all(c_folder, ec);
    }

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
