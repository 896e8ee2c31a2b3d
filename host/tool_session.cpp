#include "host/tool_session.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "pc/core/errors.h"
#include "tools/tool_heap.h"
#include "tools/tool_program.h"

namespace host {

namespace {
constexpr uint16_t kStackParagraphs = 0x100;

uint16_t data_paragraphs() { return uint16_t((sizeof(tools::ToolData) + 15) / 16); }

tools::Tool make_tool(StandardPc& pc) {
    const uint16_t psp = pc.dos().create_host_process("TOOLS", uint16_t(data_paragraphs() + kStackParagraphs));
    const uint16_t ds = uint16_t(psp + 0x10);
    const std::vector<uint8_t> image = tools::initial_tool_data();
    pc.machine().mem().write_block(pc::linear(ds, 0), image);
    const uint16_t ss = uint16_t(ds + data_paragraphs());
    tools::Tool t{pc.machine(), psp, ds, ds, ss, uint16_t(kStackParagraphs * 16 - 2), tools::tool_data_at(pc.machine(), ds)};
    tools::heap::init(t);
    return t;
}
}  // namespace

ToolSession::ToolSession() : tool_(make_tool(pc_)) {}

void ToolSession::put_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(pc_.drive_c() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw pc::MachineError("cannot write " + name + " on drive C:");
}

void ToolSession::put_file(const std::string& name, const std::string& text) {
    put_file(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ToolSession::file(const std::string& name) const {
    std::ifstream in(pc_.drive_c() / name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

bool ToolSession::has_file(const std::string& name) const { return std::filesystem::exists(pc_.drive_c() / name); }

}  // namespace host
