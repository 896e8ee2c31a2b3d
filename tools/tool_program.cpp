#include "tools/tool_program.h"

#include <cstring>
#include <memory>

#include "pc/dos/psp.h"
#include "tools/line_list.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace tools {

namespace {
constexpr uint16_t kStackBytes = 0x1000;
// The code segment: the start-up's entry (a far return where nothing else runs) and an IRET at kIretOffset.
constexpr uint8_t kCode[16] = {0xCB, 0xCF};

class ToolProgram : public pc::NativeProgram {
public:
    explicit ToolProgram(const ToolRow& row) : row_(row) {}

    void start(pc::Machine& m, pc::Regs& r) override {
        const uint16_t ds = uint16_t(r.cs + (sizeof kCode + 15) / 16);
        Tool t{m, r.ds, r.cs, ds, r.ss, r.sp, tool_data_at(m, ds)};
        // As a C start-up does: give back what the program does not need, keep the rest for the heap.
        const uint16_t end = uint16_t(r.ss + (kStackBytes + 15) / 16);
        dos::resize(t, t.psp, uint16_t(end - t.psp));
        heap::init(t);
        const uint8_t length = std::min<uint8_t>(m.mem().read8(pc::FarPtr{t.psp, pc::psp::kTail}), pc::psp::kMaxTail);
        const std::string tail = m.mem().read_string(pc::FarPtr{t.psp, uint16_t(pc::psp::kTail + 1)}, '\r', length);
        const int code = row_.main(t, split_arguments(tail));
        dos::exit(t, uint8_t(code));
    }

private:
    const ToolRow& row_;
};
}  // namespace

ToolData& tool_data_at(pc::Machine& m, uint16_t ds) {
    return *reinterpret_cast<ToolData*>(m.mem().host_view(pc::linear(ds, 0), sizeof(ToolData)));
}

void put_text(char* buffer, size_t size, std::string_view text) {
    if (size == 0) return;
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

std::string buffer_text(const char* buffer, size_t size) {
    const void* nul = std::memchr(buffer, 0, size);
    return std::string(buffer, nul ? static_cast<const char*>(nul) : buffer + size);
}

std::vector<std::string> split_arguments(const std::string& tail) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < tail.size()) {
        while (i < tail.size() && (tail[i] == ' ' || tail[i] == '\t')) ++i;
        size_t start = i;
        while (i < tail.size() && tail[i] != ' ' && tail[i] != '\t') ++i;
        if (i > start) args.push_back(tail.substr(start, i - start));
    }
    return args;
}

std::vector<uint8_t> initial_tool_data() {
    auto d = std::make_unique<ToolData>();
    std::memset(d.get(), 0, sizeof(ToolData));
    d->linelist_prototype = linelist_prototype();
    std::vector<uint8_t> image(sizeof(ToolData));
    std::memcpy(image.data(), d.get(), sizeof(ToolData));
    return image;
}

pc::ProgramImage tool_program_image(const ToolRow& row) {
    pc::ProgramImage img;
    img.identity = row.identity;
    img.file_name = row.file_name;
    img.code.assign(std::begin(kCode), std::end(kCode));
    img.data = initial_tool_data();
    img.entry_ip = 0;
    img.stack_bytes = kStackBytes;
    return img;
}

pc::ProgramDefinition tool_program_definition(const ToolRow& row) {
    pc::ProgramDefinition def;
    def.image = [&row] { return tool_program_image(row); };
    def.make = [&row] { return std::make_unique<ToolProgram>(row); };
    return def;
}

}  // namespace tools
