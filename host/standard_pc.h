#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/quarn_host.h"
#include "pc/bios/bios.h"
#include "pc/core/machine.h"
#include "pc/dos/dos.h"
#include "pc/dos/native_program.h"
#include "pc/timer/speaker_timer.h"
#include "host/scratch_folder.h"

namespace host {

// The PC that tests, fuzz targets and pcsim all start from: BIOS, timer and speaker, DOS with the build's
// program files on Z: (read-only, on the PATH) and a fresh writable C: as the current drive.
class StandardPc {
public:
    // The folder of program files that the build writes.
    static std::filesystem::path build_drive_z();

    explicit StandardPc(const std::filesystem::path& drive_z = build_drive_z());
    ~StandardPc();
    StandardPc(const StandardPc&) = delete;
    StandardPc& operator=(const StandardPc&) = delete;

    pc::Machine& machine() { return *machine_; }
    pc::Dos& dos() { return *dos_; }
    pc::Bios& bios() { return *bios_; }
    pc::SpeakerTimer& timer() { return *timer_; }
    pc::ProgramCatalog& catalog() { return catalog_; }
    const std::filesystem::path& drive_c() const { return drive_c_.path(); }
    // Whether drive Z: holds the build's program files.
    bool has_program_files() const { return has_z_; }

    // A program the build did not write (a test's own driver row): its program file goes to C:\ and its
    // code joins the catalog.
    void add_program(const pc::ProgramDefinition& def);
    // The DOS prompt.
    pc::ProgramRun run(const std::string& command_line) { return dos_->run(command_line); }
    // Quarn started as a program of its own: DOS gives it its memory, and it looks for the driver on int 79h.
    std::unique_ptr<QuarnHost> start_quarn();

private:
    pc::ProgramCatalog catalog_;  // outlives the machine, whose DOS refers to it
    host::ScratchFolder drive_c_;
    std::unique_ptr<pc::Machine> machine_;
    pc::Bios* bios_;
    pc::SpeakerTimer* timer_;
    pc::Dos* dos_;
    bool has_z_ = false;
};

// A driver installed from the DOS prompt and Quarn beside it, as Quarn's user starts them: the test's and
// fuzz target's way into a driver. Calls go through the real far entry.
class DriverSession {
public:
    // Starts the program (GDDART10 unless told otherwise) and Quarn; a start that fails throws.
    explicit DriverSession(const std::string& program = "GDDART10");
    // A driver of a row the build did not write: its program file is made first.
    explicit DriverSession(const pc::ProgramDefinition& def, const std::string& program);
    // Environment variables set at the DOS prompt (over the ones it has) before the driver and Quarn start.
    explicit DriverSession(const pc::Environment& env, const std::string& program = "GDDART10");
    // `before_start` runs on the machine before the driver starts (a board that its start looks for).
    DriverSession(const std::string& program, const std::function<void(pc::Machine&)>& before_start);

    StandardPc& pc() { return pc_; }
    pc::Machine& machine() { return pc_.machine(); }
    QuarnHost& quarn() { return *quarn_; }
    const pc::ProgramRun& install_run() const { return install_; }

    pc::Regs call(uint16_t code, pc::Regs r);
    pc::Regs call(uint16_t code) { return call(code, quarn_->fresh_regs()); }
    pc::Regs call_bx_cx(uint16_t code, uint16_t bx, uint16_t cx = 0);
    uint16_t get(uint16_t id) { return call_bx_cx(27, id).ax; }
    pc::Regs set(uint16_t id, uint16_t value) { return call_bx_cx(30, id, value); }
    // API code 80 with the escape block in Quarn's memory.
    pc::Regs escape(const std::vector<uint16_t>& block);
    // Makes the driver active as Quarn does, through API code 0 (Quarn then registers its callback, unless
    // quarn().set_callback_enabled(false) told it not to); the registers API code 0 left.
    pc::Regs activate();

    // The driver's data segment, read through the far pointer Quarn gets from API code 26.
    uint16_t data_segment();

private:
    void start(const std::string& program);

    StandardPc pc_;
    pc::ProgramRun install_;
    std::unique_ptr<QuarnHost> quarn_;
};

}  // namespace host
