#include "apps/pcsim/session.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <system_error>

#include "pc/bios/bios.h"
#include "pc/dos/dos.h"
#include "pc/timer/speaker_timer.h"
#include "programs/all_programs.h"

namespace pcsim {

Session::Session(std::filesystem::path script_dir, std::ostream& out)
    : script_dir_(std::move(script_dir)), out_(out), machine_(std::make_unique<pc::Machine>()) {
    pc::Bios::install(*machine_);
    pc::SpeakerTimer::install(*machine_);
    pc::Dos& dos = pc::Dos::install(*machine_);
    programs::add_all_programs(catalog_);
    dos.set_catalog(&catalog_);
    // Z: holds the program files the build wrote, read-only; C: starts empty and writable.
    std::error_code ec;
    if (std::filesystem::is_directory(GD_DRIVE_Z, ec)) dos.drives().map('Z', GD_DRIVE_Z, true);
    std::random_device rd;
    drive_c_ = std::filesystem::temp_directory_path() / ("pcsim_c_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(drive_c_);
    dos.drives().map('C', drive_c_);
    dos.current_directories().drive = 'C';
    set_env("PATH", "Z:\\");
}

Session::~Session() {
    exts_.clear();  // runner state may refer to the machine
    machine_.reset();
    std::error_code ec;
    // Files a program made read-only must not keep the folder from going.
    for (auto& e : std::filesystem::recursive_directory_iterator(drive_c_, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ec);
    std::filesystem::remove_all(drive_c_, ec);
}

std::filesystem::path Session::script_path(const std::string& p) const {
    std::filesystem::path path(p);
    return path.is_absolute() ? path : script_dir_ / path;
}

void Session::set_env(const std::string& name, const std::string& value) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    auto it = std::find_if(environment_.begin(), environment_.end(), [&](const auto& kv) { return kv.first == upper; });
    if (it != environment_.end()) it->second = value;
    else environment_.emplace_back(upper, value);
    if (auto* dos = machine_->get<pc::Dos>()) dos->environment() = environment_;
}

}  // namespace pcsim
