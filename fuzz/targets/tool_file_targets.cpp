// talpatch's readers of files from outside: monitor files (any bytes through the record choice of every
// family) and driver files (any bytes as the target of the patch writer). The reader ends, delivers only
// records whose name stays in its field, and the writer changes nothing but the area it found and checked.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "boards/reg8514/patch_area.h"
#include "fuzz/targets/fuzz_targets.h"
#include "host/tool_session.h"
#include "tools/lzh_engine.h"
#include "tools/monitor_file.h"
#include "tools/patch_writer.h"
#include "tools/talix_cfg.h"
#include "tools/timing_select.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace fuzz {

namespace {
[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "tools: %s\n", what);
    std::abort();
}

void expect_streams_closed(host::ToolSession& s) {
    for (const auto& st : s.tool().d.streams)
        if (st.flags != 0) finding("a stream was left open");
    if (tools::heap::check(s.tool()) != tools::heap::State::empty) finding("the heap is not empty or broken afterwards");
}

// A monitor file with records for every family, explicit and generic.
const char kMonitor[] =
    "; fuzz monitor\r\n"
    "T Explicit_1024 1024 768 8 65 0xA3 0x7F 0x84 0x2D 0x658 0x5FB 0x602 0x22 0x23 0x300 0x7F00 0x0808 0x1A 0x1E\r\n"
    "T Generic_640 640 480 8 25 0x63 0x4F 0x52 0x2C 0x418 0x3BF 0x3D2 0x22 0x23 0x300 0 0 0 0\r\n"
    "T Generic_1280 1280 1024 8 110 0xD3 0x9F 0xA5 0x1B 0x854 0x7FF 0x800 0x1D 0x23 0x300 0 0 0 0\r\n";
}  // namespace

int monitor_file_input(const uint8_t* data, size_t size) {
    host::ToolSession s;
    s.put_file("MON.TXT", std::vector<uint8_t>(data, data + size));
    tools::Tool& t = s.tool();
    for (int c : {1, 2, 5, 7}) {
        const tools::io::Stream st = tools::io::open(t, "C:\\MON.TXT", "rb");
        if (st < 0) finding("the monitor file does not open");
        t.d.record.unused = 0xA5;
        size_t delivered = 0;
        while (tools::next_monitor_timing(t, st, t.d.record, c)) {
            // Every record takes at least one byte of the file.
            if (++delivered > size) finding("more records than bytes");
            if (t.d.record.unused != 0xA5) finding("byte 0 of the record was written");
        }
        if (t.d.generic_taken != 0) finding("the selection state outlives the file");
        tools::io::close(t, st);
    }
    expect_streams_closed(s);
    return 0;
}

// The input is the target file; its first byte picks the mode (1-20) and the -HR3 switch.
int patch_area_input(const uint8_t* data, size_t size) {
    host::ToolSession s;
    const std::vector<uint8_t> before(data, data + size);
    s.put_file("DRV.EXE", before);
    s.put_file("MON.TXT", std::string(kMonitor));
    const int value = size ? 1 + data[0] % 20 : 2;
    const int hr3 = size && (data[0] & 0x80) ? 7 : 0;
    const int result = tools::patch_driver(s.tool(), "C:\\MON.TXT", "C:\\DRV.EXE", value, hr3);
    const std::vector<uint8_t> after = s.file("DRV.EXE");
    if (after.size() != before.size()) finding("the file changed its length");
    if (result < 0 && result != tools::kPatchOpenOrIo && result != tools::kPatchNoArea && result != tools::kPatchSeekFailed)
        finding("a result outside the writer's codes");
    const auto& m = reg8514::kPatchMarkerBytesValue;
    const auto at = std::search(before.begin(), before.end(), m.begin(), m.end());
    if (result < 0 || at == before.end()) {
        if (after != before) finding("a refused file was written");
    } else {
        const size_t header = size_t(at - before.begin()) + m.size();
        const size_t capacity = size_t(before[header + 4] | (before[header + 5] << 8));
        if (capacity > reg8514::kPatchSlots) finding("an area of more than 8 slots was written");
        if (size_t(result) > capacity) finding("more records than slots");
        const size_t end = header + 48 + capacity * 40 + 4;
        if (end > before.size()) finding("an area past the end of the file was written");
        for (size_t i = 0; i < before.size(); ++i)
            if ((i < header || i >= end) && after[i] != before[i]) finding("a byte outside the area changed");
    }
    expect_streams_closed(s);
    return 0;
}

}  // namespace fuzz

namespace fuzz {

// The input is C:\TALIX.CFG; talpatch's lookup of the monitor path and the eraser run over it.
int talix_cfg_input(const uint8_t* data, size_t size) {
    host::ToolSession s;
    s.put_file("TALIX.CFG", std::vector<uint8_t>(data, data + size));
    tools::Tool& t = s.tool();
    std::memset(t.d.monitor_path, 0x5A, sizeof t.d.monitor_path);
    const uint8_t after_buffer = t.d.install_dir[0];
    const int result = tools::monitor_path_from_talix_cfg(t);
    if (result != 0 && result != 6) finding("TALIX.CFG: a result other than 0 or error 6");
    if (result == 0 && std::memchr(t.d.monitor_path, 0, sizeof t.d.monitor_path) == nullptr)
        finding("TALIX.CFG: the monitor path is not ended inside its buffer");
    if (result == 0 && t.d.monitor_path[0] == 0) finding("TALIX.CFG: an empty path was taken");
    if (uint8_t(t.d.install_dir[0]) != after_buffer) finding("TALIX.CFG: the payload ran past its buffer");
    // The eraser: the file shrinks by at most what it holds and never grows.
    const tools::io::Stream st = tools::io::open(t, "C:\\TALIX.CFG", "rb+");
    if (st < 0) finding("TALIX.CFG does not open for update");
    const int erased = tools::cfg_delete_entry(t, st, "INSTALL", "");
    tools::io::close(t, st);
    const auto after = s.file("TALIX.CFG");
    if (after.size() > size) finding("TALIX.CFG grew");
    if (erased != 0 && after.size() != size) finding("TALIX.CFG changed its length without an entry erased");
    if (t.d.cfg_writer_pos != after.size()) finding("the writer position is not the end of the file");
    expect_streams_closed(s);
    return 0;
}

// The input is an archive; every member its headers name is expanded, and the whole archive by name list.
int lzh_archive_input(const uint8_t* data, size_t size) {
    host::ToolSession s;
    s.put_file("ARC.LZH", std::vector<uint8_t>(data, data + size));
    s.pc().dos().drives().find('C')->free_bytes = 1 << 20;  // a member claiming more finds no room
    tools::Tool& t = s.tool();
    tools::lzh::MemberInfo info;
    std::vector<std::string> names;
    for (int r = tools::lzh::lzh_read_header(t, "C:\\ARC.LZH", info); r == 0 && names.size() < 16;
         r = tools::lzh::lzh_next_header(t, "C:\\ARC.LZH", info)) {
        if (info.name.size() >= tools::lzh::kNameBytes) finding("a member name longer than its buffer");
        names.push_back(info.name);
    }
    for (const std::string& name : names) {
        const int32_t unpacked = tools::lzh::lzh_unpacked_size(t, "C:\\ARC.LZH", name);
        const int r = tools::lzh::lzh_expand_file(t, "C:\\ARC.LZH", name, "C:\\OUT.BIN");
        if (r != 0 && r != -1 && r != -3) finding("lzh_expand_file: a result outside 0, -1, -3");
        if (r == 0 && unpacked >= 0 && s.file("OUT.BIN").size() != size_t(unpacked))
            finding("a member expanded to another size than its unpacked size");
        if (r == -3 && s.has_file("OUT.BIN")) finding("a failed expansion left its output");
        if (s.has_file("OUT.BIN")) tools::file_delete(t, "C:\\OUT.BIN");
    }
    tools::dos::make_directory(t, "C:\\T");
    const std::vector<std::string> list = {"A", "B,COPY.BIN", ""};
    const int n = tools::lzh::lzh_expand_files(t, "C:\\", "ARC.LZH", "C:\\T", list, nullptr);
    if (n > int(list.size())) finding("more files written than entries");
    tools::lzh::lzh_list_files(t, "ARC.LZH", "C:\\", list);
    expect_streams_closed(s);
    return 0;
}

}  // namespace fuzz
