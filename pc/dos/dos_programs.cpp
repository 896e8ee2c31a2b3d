// The program loader, exit, terminate and stay resident, and the host process.
#include <algorithm>

#include "pc/core/errors.h"
#include "pc/dos/dos.h"
#include "pc/dos/program_file.h"

namespace pc {

namespace {

constexpr size_t kMaxProgramFile = 1u << 20;
constexpr size_t kMaxNesting = 16;  // programs started by programs, one inside the other
constexpr uint16_t kMinResident = 6;  // DOS keeps at least the PSP's first 96 bytes

std::string error_text(uint16_t error) {
    switch (error) {
    case dos_error::kFileNotFound:
    case dos_error::kPathNotFound: return "Bad command or file name";
    case dos_error::kAccessDenied: return "Access denied";
    case dos_error::kArenaTrashed: return "Memory allocation error";
    case dos_error::kNotEnoughMemory: return "Program too big to fit in memory";
    case dos_error::kBadEnvironment: return "Bad environment";
    case dos_error::kReadFault: return "Read fault";
    default: return "DOS error " + std::to_string(error);
    }
}

ProgramRun not_started(uint16_t error, std::string message) {
    ProgramRun run;
    run.error = error;
    run.message = std::move(message);
    return run;
}

std::string base_name(const DosPath& path) {
    std::string name = path.parts.empty() ? std::string() : path.parts.back();
    return name.substr(0, name.find('.'));
}

}  // namespace

uint16_t Dos::make_process(const std::string& name, uint16_t env_seg, uint16_t block, const std::string& tail,
                           uint16_t parent) {
    auto info = arena_.block(block);
    PspSetup setup;
    setup.parent = parent == 0 ? block : parent;  // the shell is its own parent
    setup.environment = env_seg;
    setup.top = uint16_t(block + (info ? info->size : 0));
    setup.tail = tail;
    setup.handles = files_io_.inherit_handles(parent);
    write_psp(m_, block, setup);
    arena_.set_owner(block, block);
    arena_.set_owner(env_seg, block);
    arena_.set_name(block, name);
    Process p;
    p.name = name;
    p.parent = parent;
    processes_[block] = std::move(p);
    return block;
}

std::optional<DosPath> Dos::find_program(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::vector<std::string> candidates;
    std::string upper = to_upper_ascii(name);
    size_t last_sep = upper.find_last_of("\\/:");
    std::string file = last_sep == std::string::npos ? upper : upper.substr(last_sep + 1);
    size_t dot = file.find('.');
    if (dot == std::string::npos) candidates = {upper, upper + ".EXE"};
    else if (file.substr(dot) == ".EXE") candidates = {upper};
    else return std::nullopt;  // only programs are started

    auto found = [&](const std::string& text) -> std::optional<DosPath> {
        auto at = files_io_.locate(text);
        if (!at.ok() || !at.value.host.exists || at.value.host.is_dir) return std::nullopt;
        return at.value.dos;
    };
    std::vector<std::string> dirs{""};
    if (last_sep == std::string::npos) {
        for (const auto& [k, v] : environment_) {
            if (to_upper_ascii(k) != "PATH") continue;
            size_t start = 0;
            while (start <= v.size()) {
                size_t end = v.find(';', start);
                if (end == std::string::npos) end = v.size();
                std::string dir = v.substr(start, end - start);
                if (!dir.empty()) dirs.push_back(dir.back() == '\\' || dir.back() == '/' ? dir : dir + "\\");
                start = end + 1;
            }
        }
    }
    for (const std::string& dir : dirs)
        for (const std::string& c : candidates)
            if (auto p = found(dir + c)) return p;
    return std::nullopt;
}

ProgramRun Dos::run(const std::string& command_line) {
    size_t start = command_line.find_first_not_of(" \t");
    if (start == std::string::npos) return not_started(dos_error::kFileNotFound, "Bad command or file name");
    size_t end = command_line.find_first_of(" \t", start);
    std::string name = command_line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string tail = end == std::string::npos ? std::string() : command_line.substr(end);
    auto path = find_program(name);
    if (!path) return not_started(dos_error::kFileNotFound, "Bad command or file name");
    return load_and_run(*path, tail, environment_);
}

ProgramRun Dos::load_and_run(const DosPath& path, const std::string& tail, const Environment& env) {
    if (running_.size() >= kMaxNesting) return not_started(dos_error::kNotEnoughMemory, error_text(dos_error::kNotEnoughMemory));
    auto bytes = files_io_.read_whole(path, kMaxProgramFile);
    if (!bytes.ok()) return not_started(bytes.error, path.text() + ": " + error_text(bytes.error));
    std::string why;
    auto file = parse_program_file(bytes.value, why);
    if (!file.ok()) return not_started(file.error, path.text() + ": bad program file (" + why + ")");
    const ProgramDefinition* def = catalog_ ? catalog_->find(file.value.identity) : nullptr;
    if (!def || !def->make)
        return not_started(dos_error::kBadFormat,
                           path.text() + ": bad program file (no native code named '" + file.value.identity + "')");

    // The environment block, exactly as large as it needs; then the program's block: what the header asks
    // beyond the load module, up to the largest free block (all of it for the usual maximum of FFFFh).
    auto env_bytes = environment_block(env, path.text());
    if (env_bytes.size() > kMaxEnvironmentBytes) return not_started(dos_error::kBadEnvironment, error_text(dos_error::kBadEnvironment));
    auto env_seg = arena_.allocate(uint16_t((env_bytes.size() + 15) / 16), current_psp_);
    if (!env_seg.ok()) return not_started(env_seg.error, error_text(env_seg.error));
    m_.mem().write_block(linear(env_seg.value, 0), env_bytes);

    const ProgramFile& pf = file.value;
    uint32_t load = psp::kParagraphs + pf.load_paragraphs();
    uint32_t need = load + pf.min_extra;
    uint32_t want = std::min<uint32_t>(0xFFFF, load + std::max(pf.min_extra, pf.max_extra));
    auto largest = arena_.largest_free();
    uint16_t error = !largest ? dos_error::kArenaTrashed : *largest < need ? dos_error::kNotEnoughMemory : 0;
    DosResult<uint16_t> block = DosResult<uint16_t>::fail(error);
    if (!error) block = arena_.allocate(uint16_t(std::min<uint32_t>(want, *largest)), current_psp_);
    if (!block.ok()) {
        arena_.free(env_seg.value);
        return not_started(block.error, error_text(block.error));
    }

    const uint16_t psp_seg = block.value;
    const std::string name = base_name(path);
    make_process(name, env_seg.value, psp_seg, tail, current_psp_);
    const uint16_t load_seg = uint16_t(psp_seg + psp::kParagraphs);
    m_.mem().write_block(linear(load_seg, 0), pf.load_module);

    Regs regs;
    regs.ds = regs.es = psp_seg;
    regs.cs = uint16_t(load_seg + pf.cs);
    regs.ip = pf.ip;
    regs.ss = uint16_t(load_seg + pf.ss);
    regs.sp = pf.sp;

    Process& proc = processes_[psp_seg];
    proc.owner = m_.new_owner(name);
    std::shared_ptr<NativeProgram> prog(def->make());
    prog->set_owner(proc.owner);
    m_.set_owner_object(proc.owner, prog);

    const FarPtr parent_dta = files_io_.dta();
    current_psp_ = psp_seg;
    files_io_.set_dta(FarPtr{psp_seg, psp::kTail});
    running_.push_back(psp_seg);
    Ended how{psp_seg, 0, false, 0};
    try {
        prog->start(m_, regs);
    } catch (const Ended& e) {
        how = e;
        if (e.psp != psp_seg) {
            // An outer program ended while this one ran inside it: this one ends with it.
            end_program(psp_seg, Ended{psp_seg, e.code, false, 0}, parent_dta);
            throw;
        }
    } catch (...) {
        end_program(psp_seg, Ended{psp_seg, 0xFF, false, 0}, parent_dta);
        throw;
    }
    ProgramRun run;
    run.started = true;
    run.psp = psp_seg;
    run.exit_code = how.code;
    run.resident = how.resident;
    run.output = processes_[psp_seg].output;
    end_program(psp_seg, how, parent_dta);
    return run;
}

void Dos::end_program(uint16_t psp_seg, const Ended& how, FarPtr parent_dta) {
    running_.erase(std::remove(running_.begin(), running_.end(), psp_seg), running_.end());
    Memory& mem = m_.mem();
    m_.set_vector(0x22, mem.read_far(FarPtr{psp_seg, psp::kTerminateVector}));
    m_.set_vector(0x23, mem.read_far(FarPtr{psp_seg, psp::kBreakVector}));
    m_.set_vector(0x24, mem.read_far(FarPtr{psp_seg, psp::kCriticalVector}));
    auto it = processes_.find(psp_seg);
    uint16_t parent = it != processes_.end() ? it->second.parent : shell_psp_;
    // What a program printed is also part of what the program that started it printed.
    auto up = processes_.find(parent);
    if (it != processes_.end() && up != processes_.end() && up != it) up->second.output += it->second.output;
    if (how.resident) {
        // The program keeps DX paragraphs of its PSP block, its other blocks and its open files.
        arena_.resize(psp_seg, std::max(how.keep, kMinResident));
        if (it != processes_.end()) it->second.resident = true;
    } else {
        files_io_.close_all(psp_seg);
        arena_.free_owned_by(psp_seg);
        if (it != processes_.end()) {
            OwnerId owner = it->second.owner;
            processes_.erase(it);
            if (owner != kNoOwner) m_.drop_owner(owner);
        }
    }
    current_psp_ = parent;
    files_io_.set_dta(parent_dta);
    last_exit_ = uint16_t((how.resident ? 0x0300 : 0) | how.code);
}

void Dos::terminate(uint8_t code, bool resident, uint16_t keep) {
    if (std::find(running_.begin(), running_.end(), current_psp_) == running_.end())
        throw MachineError(std::string("int 21h ") + (resident ? "31h" : "4Ch") +
                           " ends the current program, but no program started by the loader is current");
    throw Ended{current_psp_, code, resident, keep};
}

void Dos::exec(Regs& r) {
    if (r.al() != 0) {
        r.ax = dos_error::kInvalidFunction;
        r.set_carry(true);
        return;
    }
    Memory& mem = m_.mem();
    std::string text = mem.read_string(FarPtr{r.ds, r.dx}, '\0', kMaxDosPath + 1);
    auto path = parse_dos_path(text, cwd_);
    uint16_t error = text.size() > kMaxDosPath ? dos_error::kPathNotFound : path.error;
    if (!error) {
        auto at = files_io_.locate(path.value);
        error = !at.ok() ? at.error : !at.value.host.exists || at.value.host.is_dir ? dos_error::kFileNotFound : 0;
    }
    if (error) {
        r.ax = error;
        r.set_carry(true);
        return;
    }
    // Parameter block at ES:BX: environment segment (0 = the caller's), command tail, two FCBs.
    FarPtr block{r.es, r.bx};
    uint16_t env_seg = mem.read16(block);
    if (env_seg == 0) env_seg = mem.read16(FarPtr{current_psp_, psp::kEnvironment});
    FarPtr tail_at = mem.read_far(block + 2);
    uint8_t len = std::min<uint8_t>(mem.read8(tail_at), uint8_t(psp::kMaxTail));
    std::string tail;
    for (uint8_t i = 0; i < len; ++i) tail.push_back(char(mem.read8(tail_at + uint16_t(1 + i))));
    Regs saved = r;
    ProgramRun run = load_and_run(path.value, tail, read_environment(mem, env_seg));
    r = saved;
    r.set_carry(!run.started);
    r.ax = run.started ? 0 : run.error;
}

uint16_t Dos::create_host_process(const std::string& name, uint16_t paragraphs) {
    if (paragraphs > 0xFFFF - psp::kParagraphs) throw MachineError("a host process larger than 1 MiB");
    auto env_bytes = environment_block(environment_, to_upper_ascii(name));
    auto env = arena_.allocate(uint16_t((env_bytes.size() + 15) / 16), current_psp_);
    if (!env.ok()) throw MachineError("no memory for the environment of " + name);
    m_.mem().write_block(linear(env.value, 0), env_bytes);
    auto block = arena_.allocate(uint16_t(paragraphs + psp::kParagraphs), current_psp_);
    if (!block.ok()) {
        arena_.free(env.value);
        throw MachineError("no memory for " + name + ": " + std::to_string(paragraphs) + " paragraphs asked");
    }
    make_process(to_upper_ascii(name), env.value, block.value, "", current_psp_);
    current_psp_ = block.value;
    files_io_.set_dta(FarPtr{block.value, psp::kTail});
    return block.value;
}

}  // namespace pc
