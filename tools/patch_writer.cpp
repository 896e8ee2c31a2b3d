// The patch writer: finds the patch area by its marker, checks that the area as the file describes it lies
// inside the file, and rewrites its header, slots and trailer in place.
#include "tools/patch_writer.h"

#include <algorithm>
#include <cstring>

#include "boards/reg8514/patch_area.h"
#include "tools/timing_select.h"

namespace tools {

namespace {
constexpr uint16_t kStreamBuffer = 4096;
constexpr size_t kHeaderBytes = sizeof(reg8514::PatchAreaHeader);
constexpr size_t kTimingBytes = sizeof(reg8514::PatchTiming);

int fail(Tool& t, io::Stream monitor, io::Stream target, int code) {
    io::close(t, monitor);
    io::close(t, target);
    return code;
}

std::span<uint8_t> bytes_of(reg8514::PatchAreaHeader& h) {
    return std::span<uint8_t>(reinterpret_cast<uint8_t*>(&h), kHeaderBytes);
}
std::span<const uint8_t> bytes_of(const reg8514::PatchTiming& p) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&p), kTimingBytes);
}

// The header's name field: the record's name up to its first zero byte, at most 39 characters, zeros behind.
void copy_name(reg8514::PatchAreaHeader& h, const MonitorTiming& r) {
    std::memset(h.monitor_name, 0, sizeof h.monitor_name);
    const void* nul = std::memchr(r.name, 0, sizeof r.name);
    const size_t n = nul ? size_t(static_cast<const char*>(nul) - r.name) : sizeof r.name;
    std::memcpy(h.monitor_name, r.name, n);
}

// Writes one converted record at the stream's position; false when the write failed.
bool write_record(Tool& t, io::Stream target, int selector, const MonitorTiming& r) {
    to_patch_timing(selector, r, t.d.patch_timing);
    return io::write(t, target, bytes_of(t.d.patch_timing)) == kTimingBytes && io::flush(t, target) == 0;
}
}  // namespace

int32_t find_marker(Tool& t, io::Stream s) {
    const auto& marker = reg8514::kPatchMarkerBytesValue;
    uint8_t window[reg8514::kPatchMarkerBytes] = {};
    size_t seen = 0;
    for (int c = io::getc(t, s); c != io::kEof; c = io::getc(t, s)) {
        std::memmove(window, window + 1, sizeof window - 1);
        window[sizeof window - 1] = uint8_t(c);
        if (++seen >= sizeof window && std::equal(marker.begin(), marker.end(), window)) return io::tell(t, s);
    }
    return -1;
}

int write_patch_area(Tool& t, std::string_view monitor_path, io::Stream target, int value, int hr3) {
    const io::Stream monitor = io::open(t, monitor_path, "rb", kStreamBuffer);
    if (monitor < 0) return fail(t, monitor, target, kPatchOpenOrIo);
    io::rewind(t, target);
    const int32_t header_pos = find_marker(t, target);
    if (header_pos < 0) return fail(t, monitor, target, kPatchNoArea);
    reg8514::PatchAreaHeader& header = t.d.header_image;
    if (io::read(t, target, bytes_of(header)) != kHeaderBytes) return fail(t, monitor, target, kPatchOpenOrIo);

    // The area as the header describes it must lie inside the file, with at most the driver's slots.
    const uint16_t capacity = header.capacity;
    const uint32_t area_end = uint32_t(header_pos) + kHeaderBytes + uint32_t(capacity) * kTimingBytes + 4;
    if (io::seek(t, target, 0, 2) != 0) return fail(t, monitor, target, kPatchSeekFailed);
    const uint32_t file_length = uint32_t(io::tell(t, target));
    if (capacity > reg8514::kPatchSlots || area_end > file_length) return fail(t, monitor, target, kPatchNoArea);

    if (io::seek(t, target, header_pos + int32_t(kHeaderBytes), 0) != 0) return fail(t, monitor, target, kPatchSeekFailed);
    MonitorTiming& record = t.d.record;
    uint16_t trailer_second = 0;
    if (value <= kBoardClasses) {
        header.count = 0;
        uint16_t n = 0;
        while (next_monitor_timing(t, monitor, record, value)) {
            if (n >= capacity) continue;  // the rest of the file is still read
            if (n == 0) copy_name(header, record);
            const bool written = write_record(t, target, value, record);
            n = uint16_t(n + 1);
            header.count = n;
            if (!written) {
                n = capacity;
                header.count = 0;
            }
        }
        trailer_second = uint16_t(hr3);
    } else {
        int board_class = 0;
        header.count = 0;
        if (find_resolution_timing(t, monitor, record, value, hr3, board_class)) {
            copy_name(header, record);
            header.count = (capacity > 0 && write_record(t, target, board_class, record)) ? 1 : 0;
        }
    }
    t.d.trailer[0] = 0;
    t.d.trailer[1] = trailer_second;

    if (io::flush(t, target) != 0) return fail(t, monitor, target, kPatchOpenOrIo);
    if (io::seek(t, target, header_pos, 0) != 0) return fail(t, monitor, target, kPatchSeekFailed);
    if (io::write(t, target, bytes_of(header)) != kHeaderBytes || io::flush(t, target) != 0)
        return fail(t, monitor, target, kPatchOpenOrIo);
    const int32_t trailer_pos = header_pos + int32_t(kHeaderBytes + uint32_t(capacity) * kTimingBytes);
    if (io::seek(t, target, trailer_pos, 0) != 0) return fail(t, monitor, target, kPatchSeekFailed);
    const size_t trailer_bytes = trailer_second != 0 ? 4 : 2;
    const auto trailer = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(t.d.trailer), trailer_bytes);
    if (io::write(t, target, trailer) != trailer_bytes || io::flush(t, target) != 0)
        return fail(t, monitor, target, kPatchOpenOrIo);
    io::close(t, monitor);
    return header.count;
}

int patch_driver(Tool& t, std::string_view monitor_path, std::string_view target_path, int value, int hr3) {
    if (value < 1 || value > 20) return kPatchBadValue;
    const io::Stream target = io::open(t, target_path, "rb+", kStreamBuffer);
    if (target < 0) return kPatchOpenOrIo;
    const int count = write_patch_area(t, monitor_path, target, value, hr3);
    if (count < 0) return count;
    if (io::close(t, target) != 0) return kPatchOpenOrIo;
    return count;
}

}  // namespace tools
