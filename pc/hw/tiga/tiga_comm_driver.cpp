#include "pc/hw/tiga/tiga_comm_driver.h"

#include <cctype>
#include <memory>
#include <string>

#include "pc/core/errors.h"
#include "pc/dos/dos.h"
#include "pc/hw/tiga/tiga_board.h"
#include "pc/hw/tiga/tiga_module_files.h"

namespace pc {

namespace {
// The code segment: the start, the interrupt handler, one native routine per entry, then the entry table
// that the link call hands over, the interrupt number and the driver's directory.
constexpr uint16_t kStart = 0x0000;
constexpr uint16_t kHandler = 0x0010;
constexpr uint16_t kEntries = 0x0020;
constexpr uint16_t kEntryStep = 8;
constexpr uint16_t kTable = kEntries + kTigaEntryCount * kEntryStep;
constexpr uint16_t kInterruptByte = kTable + kTigaEntryCount * 4;
constexpr uint16_t kDirectory = kInterruptByte + 2;  // NUL-terminated, "Z:\" for instance
constexpr uint16_t kDirectoryRoom = 80;
constexpr uint16_t kMessage = kDirectory + kDirectoryRoom;  // '$'-ended text for DOS to print
constexpr uint16_t kMessageRoom = 96;
constexpr uint16_t kCodeBytes = (kMessage + kMessageRoom + 15) & ~15;

// Entries that the TIGA host library calls.
namespace entry {
constexpr uint16_t kCmd = 1, kCmdBlock = 5, kCmdResult = 6, kTyped = 11, kTypedResult = 12, kTypedOut = 13,
                   kHostToBoard = 17, kBoardToHost = 18, kWait = 21, kParamWord = 23, kCursorPosition = 24,
                   kSetVideoMode = 27, kGetVideoMode = 28, kLoadExtprims = 35, kLoadModule = 37, kOpen = 66,
                   kClose = 68, kStatus = 69, kVersion = 70, kTypedOutB = 75, kCmdB = 76;
}

struct Args {
    const Memory& mem;
    FarPtr at;
    uint16_t word() {
        const uint16_t w = mem.read16(at);
        at = at + 2;
        return w;
    }
    uint32_t dword() {
        const uint32_t lo = word();
        return lo | uint32_t(word()) << 16;
    }
    FarPtr far() { return FarPtr::from_dword(dword()); }
};

void print(Machine& m, Regs& r, uint16_t cs, const std::string& text) {
    m.mem().write_string(FarPtr{cs, kMessage}, text.substr(0, kMessageRoom - 2) + "$", false);
    Regs p = r;
    p.ax = 0x0900;
    p.ds = cs;
    p.dx = kMessage;
    m.interrupt(0x21, p);
}

[[noreturn]] void end(Machine& m, Regs& r, uint8_t code) {
    Regs e = r;
    e.ax = uint16_t(0x4C00 | code);
    m.interrupt(0x21, e);
    throw MachineError("DOS did not end TIGACD (int 21h 4Ch returned)");
}

// A file of the installation beside the driver; none when the name is not a plain 8.3 name, the file is
// missing or larger than any module.
std::optional<std::vector<uint8_t>> installation_file(Machine& m, uint16_t cs, const std::string& name) {
    Dos* dos = m.get<Dos>();
    auto plain = dos_name(name);
    if (!dos || !plain || name.empty()) return std::nullopt;
    const std::string dir = m.mem().read_string(FarPtr{cs, kDirectory}, '\0', kDirectoryRoom);
    auto path = parse_dos_path(dir + *plain, dos->current_directories());
    if (!path.ok()) return std::nullopt;
    auto bytes = dos->files().read_whole(path.value, 0x10000);
    if (!bytes.ok()) return std::nullopt;
    return bytes.value;
}

TigaCallKind kind_of(uint16_t n) {
    switch (n) {
    case entry::kCmdBlock: return TigaCallKind::block;
    case entry::kTyped:
    case entry::kTypedResult:
    case entry::kTypedOut:
    case entry::kTypedOutB: return TigaCallKind::typed;
    default: return TigaCallKind::word;
    }
}

// One entry of the table: the caller's arguments start behind the far return address.
void run_entry(Machine& m, uint16_t cs, uint16_t n, Regs& r) {
    TigaBoard* board = m.get<TigaBoard>();
    if (!board) throw MachineError("TIGACD is resident, but the machine has no TIGA board");
    Args a{m.mem(), FarPtr{r.ss, uint16_t(r.sp + 4)}};
    switch (n) {
    case entry::kCmd:
    case entry::kCmdB:
    case entry::kCmdBlock:
    case entry::kCmdResult:
    case entry::kTyped:
    case entry::kTypedResult:
    case entry::kTypedOut:
    case entry::kTypedOutB: {
        const uint32_t result = board->execute(m.mem(), read_tiga_call(m.mem(), a.at, kind_of(n), n));
        if (n == entry::kCmdResult || n == entry::kTypedResult) {
            r.ax = uint16_t(result);
            r.dx = uint16_t(result >> 16);
        }
        return;
    }
    case entry::kHostToBoard: {
        const FarPtr from = a.far();
        const uint32_t address = a.dword();
        board->host_to_board(m.mem(), from, address, a.dword());
        return;
    }
    case entry::kBoardToHost: {
        const uint32_t address = a.dword();
        const FarPtr to = a.far();
        board->board_to_host(m.mem(), address, to, a.dword());
        return;
    }
    case entry::kWait: board->wait(); return;
    case entry::kParamWord: board->param_word(a.word()); return;
    case entry::kCursorPosition: {
        const int16_t x = int16_t(a.word());
        board->cursor_position(x, int16_t(a.word()));
        return;
    }
    case entry::kSetVideoMode: {
        const uint16_t mode = a.word(), style = a.word();
        const auto gm = (style & 0x8000) ? installation_file(m, cs, kTigaGraphicsManagerFile) : std::nullopt;
        r.ax = uint16_t(board->set_video_mode(mode, style, gm));
        return;
    }
    case entry::kGetVideoMode:
        board->other_entry(n);
        r.ax = board->video_mode();
        return;
    case entry::kLoadExtprims:
        r.ax = uint16_t(board->load_extended_primitives(installation_file(m, cs, kTigaExtendedPrimitivesFile)));
        return;
    case entry::kLoadModule: {
        const std::string name = m.mem().read_string(a.far(), '\0', 128);
        r.ax = uint16_t(board->load_module(installation_file(m, cs, name)));
        return;
    }
    case entry::kOpen: r.ax = uint16_t(board->open()); return;
    case entry::kClose: board->close(); r.ax = 0; return;
    case entry::kStatus:
        board->other_entry(n);
        r.ax = board->is_open() ? 1 : 0;
        return;
    case entry::kVersion:
        board->other_entry(n);
        r.ax = 0x0201;
        return;
    default:
        // Entries the TIGA driver does not use: the model answers 0 and changes nothing.
        board->other_entry(n);
        r.ax = 0;
        return;
    }
}

class TigaCdProgram : public NativeProgram {
public:
    void start(Machine& m, Regs& r) override {
        const uint16_t cs = r.cs, psp = r.es;
        const Environment env = read_environment(m.mem(), m.mem().read16(FarPtr{psp, 0x2C}));
        std::string option;
        bool found = false;
        for (const char* name : {"TIGA", "TIGA "})
            for (const auto& [k, v] : env)
                if (!found && k == name) option = v, found = true;
        const auto number = tiga_interrupt_option(option);
        if (!number) {
            print(m, r, cs, "TIGACD: the TIGA variable names no interrupt.\r\n");
            end(m, r, 1);
        }
        if (!m.get<TigaBoard>()) {
            print(m, r, cs, "TIGACD: no TIGA board found.\r\n");
            end(m, r, 1);
        }
        std::string path = environment_program_path(m.mem(), m.mem().read16(FarPtr{psp, 0x2C}));
        path = path.substr(0, path.rfind('\\') == std::string::npos ? 0 : path.rfind('\\') + 1);
        m.mem().write_string(FarPtr{cs, kDirectory}, path.substr(0, kDirectoryRoom - 1));
        m.mem().write8(FarPtr{cs, kInterruptByte}, *number);
        for (uint16_t n = 0; n < kTigaEntryCount; ++n) {
            const FarPtr at{cs, uint16_t(kEntries + n * kEntryStep)};
            m.mem().write_far(FarPtr{cs, uint16_t(kTable + n * 4)}, at);
            m.bind(at, owner(), [&m, cs, n](Regs& regs) { run_entry(m, cs, n, regs); });
        }
        m.bind(FarPtr{cs, kHandler}, owner(), [cs](Regs& regs) {
            if (regs.ah() != 1 || regs.bx != 0) return;
            regs.set_carry(false);
            regs.bx = kTigaLinkAnswer;
            regs.dx = cs;
            regs.ax = kTable;
        });
        Regs v = r;
        v.ax = uint16_t(0x2500 | *number);
        v.ds = cs;
        v.dx = kHandler;
        m.interrupt(0x21, v);
        char text[80];
        std::snprintf(text, sizeof text, "TIGA communication driver 2.01 on int %02Xh.\r\n", unsigned(*number));
        print(m, r, cs, text);
        Regs k = r;
        k.ax = 0x3100;
        k.dx = uint16_t((r.ss - psp) + (r.sp >> 4) + 1);
        m.interrupt(0x21, k);
        throw MachineError("DOS did not keep TIGACD resident (int 21h 31h returned)");
    }
};
}  // namespace

std::optional<uint8_t> tiga_interrupt_option(std::string_view value) {
    size_t at = std::string_view::npos;
    for (size_t i = 0; i + 1 < value.size(); ++i)
        if (value[i] == '-' && (value[i + 1] == 'i' || value[i + 1] == 'I')) {
            at = i + 2;
            break;
        }
    if (at == std::string_view::npos) return kTigaDefaultInterrupt;
    while (at < value.size() && value[at] == ' ') ++at;
    size_t end = value.find('-', at);
    std::string_view text = value.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return kTigaDefaultInterrupt;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint32_t n = 0;
    for (char c : text) {
        const int d = std::isdigit(uint8_t(c)) ? c - '0'
                      : (base == 16 && std::isxdigit(uint8_t(c))) ? std::tolower(uint8_t(c)) - 'a' + 10
                                                                   : -1;
        if (d < 0) return std::nullopt;
        n = n * base + uint32_t(d);
        if (n > 0xFF) return std::nullopt;
    }
    return n == 0 ? kTigaDefaultInterrupt : uint8_t(n);
}

ProgramDefinition tiga_cd_program_definition() {
    ProgramDefinition def;
    def.image = [] {
        ProgramImage img;
        img.identity = kTigaCdIdentity;
        img.file_name = kTigaCdFile;
        img.code.assign(kCodeBytes, 0x90);
        img.code[kHandler] = 0xCF;  // IRET in place of the native handler
        for (uint16_t n = 0; n < kTigaEntryCount; ++n) img.code[kEntries + n * kEntryStep] = 0xCB;  // RETF
        img.data.assign(16, 0);
        img.entry_ip = kStart;
        img.stack_bytes = 0x200;
        return img;
    };
    def.make = [] { return std::make_unique<TigaCdProgram>(); };
    return def;
}

}  // namespace pc
