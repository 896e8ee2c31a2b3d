// LHarc archives with level-0 headers: the members' headers, opening a member, expanding one or a list.
#include <algorithm>
#include <cstring>

#include "tools/lzh_engine.h"
#include "tools/text_search.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace tools::lzh {

namespace {
constexpr uint16_t kArchiveBuffer = 4096;
constexpr uint8_t kNormalAttribute = 0x20;
constexpr size_t kFixedHeader = 22;  // bytes from the header's start up to the name

// One header as read: its fields and where the member's data and the next header begin.
struct Header {
    bool checksum_ok = false;
    char method[5] = {};
    uint32_t packed = 0, unpacked = 0;
    uint16_t time = 0, date = 0;
    uint8_t attribute = 0;
    std::string name;
    uint32_t data_start = 0;
};

uint32_t le(const uint8_t* b, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint32_t(b[at + i]) << (8 * i);
    return v;
}

// The header at the stream's position: none at the end of the archive (a size byte of 0 or the end of the
// file), for a header cut short, or for one too small for its own name.
std::optional<Header> read_header(Tool& t, io::Stream s) {
    const int32_t start = io::tell(t, s);
    const int size = io::getc(t, s);
    if (size <= 0) return std::nullopt;
    const int sum = io::getc(t, s);
    if (sum < 0) return std::nullopt;
    uint8_t b[2 + 255] = {};
    if (io::read(t, s, std::span<uint8_t>(b + 2, size_t(size))) != size_t(size)) return std::nullopt;
    if (size < int(kFixedHeader - 2)) return std::nullopt;
    const size_t name_length = b[21];
    if (size_t(size) < kFixedHeader + name_length) return std::nullopt;
    Header h;
    uint8_t total = 0;
    for (int i = 0; i < size; ++i) total = uint8_t(total + b[2 + i]);
    h.checksum_ok = total == uint8_t(sum);
    std::memcpy(h.method, b + 2, 5);
    h.packed = le(b, 7, 4);
    h.unpacked = le(b, 11, 4);
    h.time = uint16_t(le(b, 15, 2));
    h.date = uint16_t(le(b, 17, 2));
    h.attribute = b[19];
    h.name.assign(reinterpret_cast<const char*>(b + kFixedHeader), std::min(name_length, kNameBytes - 1));
    h.data_start = uint32_t(start) + uint32_t(size) + 2;
    return h;
}

std::string_view file_part(std::string_view path) {
    const size_t sep = path.find_last_of("\\/:");
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

bool known_method(const Header& h) { return std::memcmp(h.method, "-lh0-", 5) == 0 || std::memcmp(h.method, "-lh1-", 5) == 0; }

void fill_info(const Header& h, MemberInfo& info) {
    info.next_offset = h.data_start + h.packed;
    info.attribute = h.attribute;
    info.time = h.time;
    info.date = h.date;
    info.unpacked = h.unpacked;
    info.name = h.name;
}

// A decoder set up for the member of this header, on the heap.
std::optional<pc::FarPtr> new_state(Tool& t, io::Stream archive, const Header& h) {
    auto p = heap::alloc(t, sizeof(DecoderState));
    if (!p) return std::nullopt;
    DecoderState& s = state_at(t, *p);
    std::memset(&s, 0, sizeof s);
    s.archive = int16_t(archive);
    put_text(s.name, h.name);
    s.position = s.data_start = h.data_start;
    s.unpacked = h.unpacked;
    s.packed = h.packed;
    s.time = h.time;
    s.date = h.date;
    s.attribute = h.attribute;
    s.method = uint8_t(h.method[3]);
    s.method_known = known_method(h) ? 1 : 0;
    lzh_tree_init(s);
    return p;
}

bool skip_data(Tool& t, io::Stream s, const Header& h) { return io::seek(t, s, int32_t(h.data_start + h.packed), 0) == 0; }

// Whether a member's name begins with the archived name of an entry, without regard to case.
bool matches(const std::string& member, std::string_view entry) {
    const size_t comma = entry.find(',');
    const std::string_view archived = comma == std::string_view::npos ? entry : entry.substr(0, comma);
    return member.size() >= archived.size() && equal_nocase(std::string_view(member).substr(0, archived.size()), archived);
}

// Makes an existing read-only file writable; a missing one is left alone.
void make_writable(Tool& t, std::string_view path) {
    if (file_exists(t, path) && file_writable(t, path)) dos::set_attributes(t, path, 0);
}

// Whether the drive of `path` has room for `bytes`, counting what the file there holds now.
bool has_room(Tool& t, std::string_view path, uint32_t bytes) {
    const int32_t old = file_exists(t, path) ? file_size(t, path) : 0;
    return path_free_bytes(t, path) + uint64_t(std::max<int32_t>(0, old)) >= bytes;
}
}  // namespace

DecoderState& state_at(Tool& t, pc::FarPtr state) {
    return *reinterpret_cast<DecoderState*>(t.mem().host_view(state.linear(), sizeof(DecoderState)));
}

std::optional<pc::FarPtr> lzh_open(Tool& t, std::string_view archive, std::string_view member) {
    const io::Stream s = io::open(t, archive, "rb", kArchiveBuffer);
    if (s < 0) return std::nullopt;
    const std::string_view wanted = file_part(member);
    for (auto h = read_header(t, s); h && h->checksum_ok; h = read_header(t, s)) {
        if (equal_nocase(h->name, wanted)) {
            auto state = new_state(t, s, *h);
            if (state) return state;
            break;
        }
        if (!skip_data(t, s, *h)) break;
    }
    io::close(t, s);
    return std::nullopt;
}

void lzh_close(Tool& t, pc::FarPtr state) {
    io::close(t, state_at(t, state).archive);
    heap::free(t, state);
}

int lzh_set_file_stamp(Tool& t, pc::FarPtr state, std::string_view path) {
    const DecoderState& s = state_at(t, state);
    const dos::Result h = dos::open(t, path, 0);
    if (!h.ok) return -1;
    dos::set_stamp(t, h.value, s.time, s.date);
    dos::close(t, h.value);
    if (s.attribute != kNormalAttribute) dos::set_attributes(t, path, s.attribute);
    return 0;
}

int lzh_read_header(Tool& t, std::string_view archive, MemberInfo& info) {
    const io::Stream s = io::open(t, archive, "rb", kArchiveBuffer);
    if (s < 0) return -1;
    auto h = read_header(t, s);
    io::close(t, s);
    if (!h) return -1;
    fill_info(*h, info);
    return 0;
}

int lzh_next_header(Tool& t, std::string_view archive, MemberInfo& info) {
    const io::Stream s = io::open(t, archive, "rb", kArchiveBuffer);
    if (s < 0) return -1;
    std::optional<Header> h;
    if (io::seek(t, s, int32_t(info.next_offset), 0) == 0) h = read_header(t, s);
    io::close(t, s);
    if (!h) return -1;
    fill_info(*h, info);
    return 0;
}

int lzh_expand_file(Tool& t, std::string_view archive, std::string_view member, std::string_view output) {
    auto state = lzh_open(t, archive, member);
    if (!state) return -1;
    int result = -1;
    make_writable(t, output);
    if (has_room(t, output, state_at(t, *state).unpacked)) {
        const io::Stream out = io::open(t, output, "wb", kArchiveBuffer);
        if (out >= 0) {
            const int expanded = lzh_expand(t, *state, out);
            const bool closed = io::close(t, out) == 0;
            if (expanded != 0 || !closed) {
                dos::remove(t, output);  // no half-written file stays behind
                result = -3;
            } else {
                result = lzh_set_file_stamp(t, *state, output) == 0 ? 0 : -1;
            }
        }
    }
    lzh_close(t, *state);
    return result;
}

int32_t lzh_unpacked_size(Tool& t, std::string_view archive, std::string_view member) {
    auto state = lzh_open(t, archive, member);
    if (!state) return -1;
    const int32_t size = int32_t(state_at(t, *state).unpacked);
    lzh_close(t, *state);
    return size;
}

int lzh_is_archive(Tool& t, std::string_view archive, std::string_view member) {
    auto state = lzh_open(t, archive, member);
    if (!state) return 0;
    lzh_close(t, *state);
    return 1;
}

int lzh_expand_files(Tool& t, std::string_view source_dir, std::string_view archive_name, std::string_view target_dir,
                     Names names, Progress progress) {
    const io::Stream s = io::open(t, path_add_slash(source_dir) + std::string(archive_name), "rb", kArchiveBuffer);
    if (s < 0) return -1;
    int written = 0;
    int result = 0;
    for (auto h = read_header(t, s); h && size_t(written) < names.size(); h = read_header(t, s)) {
        if (h->method[3] == '0') h->unpacked = h->packed;
        size_t first = names.size();
        for (size_t i = 0; i < names.size() && first == names.size(); ++i)
            if (matches(h->name, names[i])) first = i;
        if (first == names.size()) {
            if (!skip_data(t, s, *h)) break;
            continue;
        }
        const std::string target = path_add_slash(target_dir) + std::string(skip_past_comma(names[first]));
        if (progress) progress(t, int32_t(first));
        auto state = new_state(t, s, *h);
        if (!state) {
            result = -1;
            break;
        }
        make_writable(t, target);
        if (!has_room(t, target, h->unpacked)) {
            heap::free(t, *state);
            result = -2;
            break;
        }
        const io::Stream out = io::open(t, target, "wb", kArchiveBuffer);
        const int expanded = out >= 0 ? lzh_expand(t, *state, out) : -1;
        const bool closed = out >= 0 && io::close(t, out) == 0;
        if (expanded != 0 || !closed) {
            if (out >= 0) dos::remove(t, target);
            heap::free(t, *state);
            result = -3;
            break;
        }
        lzh_set_file_stamp(t, *state, target);
        heap::free(t, *state);
        if (progress) progress(t, progress_size(h->unpacked));
        ++written;
        // Later entries of the same member get copies of the file just written.
        for (size_t i = first + 1; i < names.size() && size_t(written) < names.size(); ++i) {
            if (!matches(h->name, names[i])) continue;
            if (progress) progress(t, int32_t(i));
            if (file_copy(t, target, path_add_slash(target_dir) + std::string(skip_past_comma(names[i]))) != 0) break;
            if (progress) progress(t, progress_size(h->unpacked));
            ++written;
        }
        if (!skip_data(t, s, *h)) break;
    }
    io::close(t, s);
    return result < 0 ? result : written;
}

int32_t lzh_list_files(Tool& t, std::string_view archive_name, std::string_view directory, Names names) {
    const io::Stream s = io::open(t, path_add_slash(directory) + std::string(archive_name), "rb", kArchiveBuffer);
    if (s < 0) return -1;
    std::vector<bool> seen(names.size(), false);
    int64_t total = 0;
    for (auto h = read_header(t, s); h; h = read_header(t, s)) {
        for (size_t i = 0; i < names.size(); ++i)
            if (matches(h->name, names[i])) {
                seen[i] = true;
                total += h->unpacked;
            }
        if (!skip_data(t, s, *h)) break;
    }
    io::close(t, s);
    return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }) ? int32_t(total) : -2;
}

int lzh_stub() { return 0; }

}  // namespace tools::lzh
