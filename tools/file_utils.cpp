#include "tools/file_utils.h"

#include <algorithm>
#include <deque>

#include "tools/boxes.h"
#include "tools/text_search.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"
#include "tools/tool_stdio.h"

namespace tools {

namespace {
constexpr uint16_t kReadOnly = 0x01;
constexpr uint16_t kDirectory = 0x10;
constexpr uint32_t kCopyBuffer = 64000;
constexpr uint32_t kChecksumAt = 136;
constexpr int kMaxProbeNames = 10000;

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string in_dir(std::string_view dir, std::string_view name) { return path_add_slash(dir) + std::string(name); }

// The drive number (1 = A) of a path's drive letter, 0 for the current drive.
uint8_t drive_of(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        const char c = upper_ascii(path[0]);
        if (c >= 'A' && c <= 'Z') return uint8_t(c - 'A' + 1);
    }
    return 0;
}
}  // namespace

int file_exists(Tool& t, std::string_view path) {
    if (path.empty()) return 0;
    const dos::Result a = dos::get_attributes(t, path);
    return a.ok && !(a.value & kDirectory) ? 1 : 0;
}

int file_writable(Tool& t, std::string_view path) {
    const dos::Result h = dos::open(t, path, 1);
    if (!h.ok) return 1;
    dos::close(t, h.value);
    return 0;
}

int32_t file_count_text(Tool& t, std::string_view path, std::string_view text) {
    const io::Stream s = io::open(t, path, "rb");
    if (s < 0) return -1;
    int32_t n = 0;
    std::deque<char> window;
    for (int c = io::getc(t, s); c != io::kEof && !text.empty(); c = io::getc(t, s)) {
        window.push_back(char(c));
        if (window.size() > text.size()) window.pop_front();
        if (window.size() == text.size() && equal_nocase(std::string(window.begin(), window.end()), text)) {
            ++n;
            window.clear();  // occurrences do not overlap
        }
    }
    io::close(t, s);
    return n;
}

uint64_t free_disk_bytes(Tool& t, uint8_t drive) { return dos::free_bytes(t, drive).value_or(0); }
uint64_t path_free_bytes(Tool& t, std::string_view path) { return free_disk_bytes(t, drive_of(path)); }

int file_copy(Tool& t, std::string_view source, std::string_view target) {
    const dos::Result in = dos::open(t, source, 0);
    if (!in.ok) return -1;
    int result = -1;
    const uint32_t length = dos::seek(t, in.value, 2, 0).position;
    dos::seek(t, in.value, 0, 0);
    const auto stamp = dos::get_stamp(t, in.value);
    if (file_exists(t, target) && file_writable(t, target)) dos::set_attributes(t, target, 0);
    // The space is checked before the target is cut: what it holds now comes free with it.
    const uint64_t old_size = file_exists(t, target) ? uint64_t(std::max<int32_t>(0, file_size(t, target))) : 0;
    auto buffer = heap::alloc_halving(t, length, kCopyBuffer);
    if (buffer && path_free_bytes(t, target) + old_size >= length) {
        const dos::Result out = dos::create(t, target, 0);
        if (out.ok) {
            uint32_t left = length;
            bool whole = true;
            while (left > 0 && whole) {
                const uint16_t chunk = uint16_t(std::min(left, buffer->size));
                const dos::Result r = dos::read(t, in.value, buffer->block, chunk);
                const dos::Result w = r.ok && r.value ? dos::write(t, out.value, buffer->block, r.value) : dos::Result{false, 0};
                whole = w.ok && w.value == r.value;
                left -= r.ok ? std::min<uint32_t>(left, r.value) : left;
            }
            if (stamp) dos::set_stamp(t, out.value, uint16_t(*stamp), uint16_t(*stamp >> 16));
            dos::close(t, out.value);
            if (whole) {
                if (file_writable(t, source)) dos::set_attributes(t, target, kReadOnly);
                result = 0;
            }
        }
    }
    if (buffer) heap::free(t, buffer->block);
    dos::close(t, in.value);
    return result;
}

int file_delete(Tool& t, std::string_view path) { return dos::remove(t, path).ok ? 0 : -1; }

int32_t file_size(Tool& t, std::string_view path) {
    const dos::Result h = dos::open(t, path, 0);
    if (!h.ok) return -1;
    const auto end = dos::seek(t, h.value, 2, 0);
    dos::close(t, h.value);
    return end.ok ? int32_t(end.position) : -1;
}

int64_t file_time(Tool& t, std::string_view path) {
    const dos::Result h = dos::open(t, path, 0);
    if (!h.ok) return -1;
    const auto stamp = dos::get_stamp(t, h.value);
    dos::close(t, h.value);
    return stamp ? int64_t(*stamp) : -1;
}

int drive_ready(Tool& t, char letter) {
    // The critical-error handler only returns while the BIOS is asked.
    const pc::FarPtr old = dos::get_vector(t, 0x24);
    dos::set_vector(t, 0x24, pc::FarPtr{t.cs, kIretOffset});
    pc::Regs r = t.call_regs(0x0401);  // verify one sector
    r.cx = 0x0101;                     // track 1, sector 1
    r.dx = uint16_t(0x0100 | uint8_t(upper_ascii(letter) - 'A'));  // head 1, the floppy unit
    r.set_carry(true);
    r = t.interrupt(0x13, r);
    dos::set_vector(t, 0x24, old);
    return !r.carry() || r.ah() == 0x06 ? 1 : 0;
}

int make_dir_path(Tool& t, std::string_view path) {
    size_t start = 0;
    if (path.size() >= 2 && path[1] == ':') start = 2;
    while (start < path.size() && is_separator(path[start])) ++start;
    for (size_t i = start; i <= path.size(); ++i) {
        if (i != path.size() && !is_separator(path[i])) continue;
        if (i == start) continue;
        const std::string part(path.substr(0, i));
        const dos::Result a = dos::get_attributes(t, part);
        if (!(a.ok && (a.value & kDirectory)) && !dos::make_directory(t, part).ok) {
            remove_dir_path(t, path);
            return -1;
        }
        start = i + 1;
    }
    return 0;
}

int remove_dir_path(Tool& t, std::string_view path) {
    std::string p = path_strip_slash(path);
    for (;;) {
        const size_t root = p.size() >= 2 && p[1] == ':' ? 2 : 0;
        if (p.size() <= root || (p.size() == root + 1 && is_separator(p[root]))) break;
        dos::remove_directory(t, p);
        const size_t sep = p.find_last_of("\\/");
        if (sep == std::string::npos || sep < root) break;
        p.resize(sep);
    }
    return 0;
}

int dir_writable(Tool& t, std::string_view path) {
    const pc::FarPtr old = dos::get_vector(t, 0x24);
    dos::set_vector(t, 0x24, pc::FarPtr{t.cs, kIretOffset});
    const std::string drive = path.size() >= 2 && path[1] == ':' ? std::string(path.substr(0, 2)) : std::string();
    int result = 1;
    for (int i = 0; i < kMaxProbeNames; ++i) {
        const std::string name = drive + format("\\zant%4.4d.", i);
        if (dos::get_attributes(t, name).ok) continue;
        if (dos::make_directory(t, name).ok) {
            dos::remove_directory(t, name);
            result = 0;
        }
        break;
    }
    dos::set_vector(t, 0x24, old);
    return result;
}

char boot_drive(Tool& t, char default_letter) {
    if ((dos::version(t) & 0xFF) < 4) return default_letter;
    const pc::Regs r = t.interrupt(0x21, t.call_regs(0x5200));
    if (r.carry()) return default_letter;
    const uint8_t drive = t.mem().read8(pc::FarPtr{r.es, uint16_t(r.bx + 0x43)});
    return drive >= 1 && drive <= 26 ? char('A' + drive - 1) : default_letter;
}

std::string_view skip_past_comma(std::string_view entry) {
    const size_t comma = entry.find(',');
    return comma == std::string_view::npos ? entry : entry.substr(comma + 1);
}

int32_t progress_size(uint32_t bytes) { return bytes < 1000 ? -1 : -int32_t(bytes / 1000); }

int count_existing_in_dir(Tool& t, std::string_view directory, Names names) {
    int n = 0;
    while (size_t(n) < names.size() && file_exists(t, in_dir(directory, skip_past_comma(names[size_t(n)])))) ++n;
    return n;
}

int count_existing(Tool& t, Names names) {
    int n = 0;
    while (size_t(n) < names.size() && file_exists(t, names[size_t(n)])) ++n;
    return n;
}

int copy_files_between_dirs(Tool& t, std::string_view source_dir, std::string_view target_dir, Names names, Progress progress) {
    int copied = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = skip_past_comma(names[i]);
        if (progress) progress(t, int32_t(i));
        const std::string from = in_dir(source_dir, name);
        if (file_copy(t, from, in_dir(target_dir, name)) != 0) break;
        if (progress) progress(t, progress_size(uint32_t(std::max<int32_t>(0, file_size(t, from)))));
        ++copied;
    }
    return copied;
}

int copy_files_to_dir(Tool& t, Names names, std::string_view target_dir, Progress progress) {
    int copied = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& from = names[i];
        const size_t sep = from.find_last_of("\\/:");
        const std::string base = sep == std::string::npos ? from : from.substr(sep + 1);
        if (progress) progress(t, int32_t(i));
        if (file_copy(t, from, in_dir(target_dir, base)) != 0) break;
        if (progress) progress(t, progress_size(uint32_t(std::max<int32_t>(0, file_size(t, from)))));
        ++copied;
    }
    return copied;
}

int32_t size_of_files_in_dir(Tool& t, std::string_view directory, Names names) {
    int32_t total = 0;
    for (const std::string& n : names) {
        const int32_t size = file_size(t, in_dir(directory, skip_past_comma(n)));
        if (size < 0) return -1;
        total += size;
    }
    return total;
}

int32_t size_of_files(Tool& t, Names names) {
    int32_t total = 0;
    for (const std::string& n : names) {
        const int32_t size = file_size(t, n);
        if (size < 0) return -1;
        total += size;
    }
    return total;
}

int delete_files_in_dir(Tool& t, std::string_view directory, Names names, Progress progress) {
    int failures = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (progress) progress(t, int32_t(i));
        if (file_delete(t, in_dir(directory, skip_past_comma(names[i]))) != 0) ++failures;
    }
    return -failures;
}

int delete_files(Tool& t, Names names, Progress progress) {
    int failures = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (progress) progress(t, int32_t(i));
        if (file_delete(t, names[i]) != 0) ++failures;
    }
    return -failures;
}

std::string path_add_slash(std::string_view path) {
    std::string p(path);
    if (p.empty() || !is_separator(p.back())) p += '\\';
    return p;
}

std::string path_strip_slash(std::string_view path) {
    std::string p(path);
    if (!p.empty() && is_separator(p.back())) p.pop_back();
    return p;
}

int fix_file_checksum(Tool& t, std::string_view path) {
    const io::Stream s = io::open(t, path, "rb+");
    if (s < 0) return -1;
    uint32_t sum = 0;
    uint8_t word[4];
    for (uint32_t at = 0;; at += 4) {
        std::fill(std::begin(word), std::end(word), 0);
        const size_t n = io::read(t, s, word);
        if (n == 0) break;
        if (at != kChecksumAt) sum += uint32_t(word[0] | (word[1] << 8) | (word[2] << 16) | (uint32_t(word[3]) << 24));
        if (n < 4) break;
    }
    io::seek(t, s, int32_t(kChecksumAt), 0);
    const uint8_t out[4] = {uint8_t(sum), uint8_t(sum >> 8), uint8_t(sum >> 16), uint8_t(sum >> 24)};
    io::write(t, s, out);
    io::close(t, s);
    return 0;
}

}  // namespace tools
