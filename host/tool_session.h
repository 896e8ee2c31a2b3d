#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/standard_pc.h"
#include "tools/tool.h"

namespace host {

// The tools' library inside the standard PC, as a running tool program has it: a process with the tools'
// data, a stack and the heap, current while the session lives. Tests and fuzz targets call the library's
// routines through it; files go to drive C:.
class ToolSession {
public:
    ToolSession();
    StandardPc& pc() { return pc_; }
    tools::Tool& tool() { return tool_; }

    // A file on drive C: (name relative to its root), written or read on the host side.
    void put_file(const std::string& name, const std::vector<uint8_t>& bytes);
    void put_file(const std::string& name, const std::string& text);
    std::vector<uint8_t> file(const std::string& name) const;
    bool has_file(const std::string& name) const;

private:
    StandardPc pc_;
    tools::Tool tool_;
};

}  // namespace host
