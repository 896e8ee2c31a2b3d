#include "host/standard_pc.h"

#include <algorithm>
#include <system_error>

#include "pc/core/errors.h"
#include "pc/dos/program_file.h"
#include "programs/all_programs.h"

namespace host {

namespace fs = std::filesystem;

namespace {
// Offsets in front of the int 79h handler of a resident copy: its data segment and its far entry.
constexpr int kSigDataSeg = -21;
constexpr uint16_t kQuarnBlock = QuarnHost::kParagraphs;
}  // namespace

fs::path StandardPc::build_drive_z() { return fs::path(GD_DRIVE_Z); }

StandardPc::StandardPc(const fs::path& drive_z) : drive_c_("gd_c_"), machine_(std::make_unique<pc::Machine>()) {
    bios_ = &pc::Bios::install(*machine_);
    timer_ = &pc::SpeakerTimer::install(*machine_);
    dos_ = &pc::Dos::install(*machine_);
    programs::add_all_programs(catalog_);
    dos_->set_catalog(&catalog_);
    std::error_code ec;
    has_z_ = fs::is_directory(drive_z, ec);
    if (has_z_) dos_->drives().map('Z', drive_z, true);
    dos_->drives().map('C', drive_c_.path());
    dos_->current_directories().drive = 'C';
}

StandardPc::~StandardPc() { machine_.reset(); }

void StandardPc::add_program(const pc::ProgramDefinition& def) {
    pc::ProgramImage image = def.image();
    std::vector<uint8_t> bytes = pc::make_program_file(image);
    std::FILE* f = std::fopen((drive_c_.path() / image.file_name).c_str(), "wb");
    if (!f) throw pc::MachineError("cannot write " + image.file_name + " on drive C:");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    if (!written) throw pc::MachineError("cannot write " + image.file_name + " on drive C:");
    catalog_.add(image.identity, def);
}

std::unique_ptr<QuarnHost> StandardPc::start_quarn() {
    uint16_t psp = dos_->create_host_process("QUARN", kQuarnBlock);
    auto quarn = std::make_unique<QuarnHost>(*machine_, uint16_t(psp + 0x10));
    quarn->find_driver();
    return quarn;
}

DriverSession::DriverSession(const std::string& program) { start(program); }

DriverSession::DriverSession(const std::string& program, const std::function<void(pc::Machine&)>& before_start) {
    if (before_start) before_start(pc_.machine());
    start(program);
}

DriverSession::DriverSession(const pc::ProgramDefinition& def, const std::string& program) {
    pc_.add_program(def);
    start(program);
}

DriverSession::DriverSession(const pc::Environment& env, const std::string& program) {
    pc::Environment& dos_env = pc_.dos().environment();
    for (const auto& var : env) {
        auto it = std::find_if(dos_env.begin(), dos_env.end(), [&](const auto& kv) { return kv.first == var.first; });
        if (it != dos_env.end()) it->second = var.second;
        else dos_env.push_back(var);
    }
    start(program);
}

void DriverSession::start(const std::string& program) {
    install_ = pc_.run(program);
    if (!install_.started) throw pc::MachineError(program + " did not start: " + install_.message);
    if (!install_.resident) throw pc::MachineError(program + " did not stay resident: " + install_.output);
    quarn_ = pc_.start_quarn();
    if (!quarn_->has_driver()) throw pc::MachineError("Quarn finds no driver on int 79h after " + program);
}

pc::Regs DriverSession::call(uint16_t code, pc::Regs r) {
    r.ax = code;
    return quarn_->call(r);
}

pc::Regs DriverSession::call_bx_cx(uint16_t code, uint16_t bx, uint16_t cx) {
    pc::Regs r = quarn_->fresh_regs();
    r.bx = bx;
    r.cx = cx;
    return call(code, r);
}

pc::Regs DriverSession::escape(const std::vector<uint16_t>& block) {
    pc::Regs r = quarn_->fresh_regs();
    pc::FarPtr p = quarn_->place_words(block);
    r.es = p.seg;
    r.si = p.off;
    return call(80, r);
}

uint16_t DriverSession::data_segment() {
    pc::FarPtr handler = machine().vector(0x79);
    return machine().mem().read16(handler + uint16_t(kSigDataSeg));
}

pc::Regs DriverSession::activate() { return call(0); }

}  // namespace host
