#include "tools/line_list.h"

#include <optional>

#include "pc/core/errors.h"
#include "tools/text_search.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"
#include "tools/tool_stdio.h"

namespace tools {

LineListObject linelist_prototype() {
    LineListObject o{};
    for (size_t i = 0; i < kLineListOps; ++i) o.ops[i] = uint16_t(i + 1);
    return o;
}

namespace linelist {

namespace {
constexpr uint16_t kLinesAt = 0, kCountAt = 4, kCapacityAt = 6, kOpsAt = 8;
constexpr int kMaxSlots = int(heap::kMaxBlockBytes / 4);
constexpr uint16_t kNormalFiles = 0;

pc::FarPtr lines_of(Tool& t, pc::FarPtr list) { return t.mem().read_far(list + kLinesAt); }
void set_count(Tool& t, pc::FarPtr list, int n) { t.mem().write16(list + kCountAt, uint16_t(n)); }

// Each operation slot holds the routine number of the class's one routine for it.
void enter(Tool& t, pc::FarPtr object, Slot s) {
    if (t.mem().read16(object + uint16_t(kOpsAt + 2 * s)) != uint16_t(s + 1))
        throw pc::MachineError("a line-list operation slot names no routine");
}

pc::FarPtr slot_at(Tool& t, pc::FarPtr list, int i) {
    const pc::FarPtr lines = lines_of(t, list);
    return pc::FarPtr{uint16_t(lines.seg + (uint32_t(i) * 4) / 16), uint16_t((uint32_t(i) * 4) % 16)};
}
pc::FarPtr text_ptr(Tool& t, pc::FarPtr list, int i) { return t.mem().read_far(slot_at(t, list, i)); }
void set_text_ptr(Tool& t, pc::FarPtr list, int i, pc::FarPtr p) { t.mem().write_far(slot_at(t, list, i), p); }

std::string text_at(Tool& t, pc::FarPtr p) { return p == pc::FarPtr{} ? std::string() : t.mem().read_string(p); }

std::optional<pc::FarPtr> store_text(Tool& t, std::string_view text) {
    auto p = heap::alloc(t, uint32_t(text.size()) + 1);
    if (!p) return std::nullopt;
    t.mem().write_string(*p, std::string(text));
    return p;
}

void free_text(Tool& t, pc::FarPtr p) {
    if (p != pc::FarPtr{}) heap::free(t, p);
}

// A slot array of `n` empty slots (a block of at least one slot).
std::optional<pc::FarPtr> new_slots(Tool& t, int n) {
    auto p = heap::alloc(t, uint32_t(std::max(n, 1)) * 4);
    if (p) t.mem().fill(p->linear(), uint32_t(std::max(n, 1)) * 4, 0);
    return p;
}

bool valid_index(Tool& t, pc::FarPtr list, int index) { return index >= 0 && index < count(t, list); }

bool contains(std::string_view line, std::string_view text) { return str_find_nocase(line, text).has_value(); }
}  // namespace

pc::FarPtr prototype(Tool& t) { return t.data_ptr(&t.d.linelist_prototype); }

int count(Tool& t, pc::FarPtr list) { return int16_t(t.mem().read16(list + kCountAt)); }
int capacity(Tool& t, pc::FarPtr list) { return int16_t(t.mem().read16(list + kCapacityAt)); }
std::string line(Tool& t, pc::FarPtr list, int index) {
    return valid_index(t, list, index) ? text_at(t, text_ptr(t, list, index)) : std::string();
}

int construct(Tool& t, pc::FarPtr& handle, int cap) {
    enter(t, handle, kConstruct);
    const pc::FarPtr proto = prototype(t);
    if (handle != proto) {
        handle = proto;
        return -1;
    }
    if (cap < 0 || cap > kMaxSlots) return -1;
    auto object = heap::alloc(t, sizeof(LineListObject));
    if (!object) return -1;
    auto slots = new_slots(t, cap);
    if (!slots) {
        heap::free(t, *object);
        return -1;
    }
    // The prototype's operation pointers, no lines yet.
    std::vector<uint8_t> bytes(sizeof(LineListObject));
    t.mem().read_block(proto.linear(), bytes);
    t.mem().write_block(object->linear(), bytes);
    t.mem().write_far(*object + kLinesAt, *slots);
    set_count(t, *object, 0);
    t.mem().write16(*object + kCapacityAt, uint16_t(cap));
    handle = *object;
    return 0;
}

void destroy(Tool& t, pc::FarPtr& handle) {
    enter(t, handle, kDestroy);
    if (handle == prototype(t)) return;
    for (int i = 0; i < count(t, handle); ++i) free_text(t, text_ptr(t, handle, i));
    heap::free(t, lines_of(t, handle));
    heap::free(t, handle);
    handle = prototype(t);
}

int insert(Tool& t, pc::FarPtr list, int index, std::string_view text) {
    enter(t, list, kInsert);
    const int n = count(t, list);
    if (index != -1 && (index < 0 || index > n)) return -1;
    if (n >= capacity(t, list)) {
        const int grown = capacity(t, list) + capacity(t, list) / 10 + 1;
        if (grown > kMaxSlots) return -1;
        auto slots = new_slots(t, grown);
        if (!slots) return -1;
        const pc::FarPtr old = lines_of(t, list);
        std::vector<uint8_t> bytes(size_t(n) * 4);
        t.mem().read_block(old.linear(), bytes);
        t.mem().write_block(slots->linear(), bytes);
        heap::free(t, old);
        t.mem().write_far(list + kLinesAt, *slots);
        t.mem().write16(list + kCapacityAt, uint16_t(grown));
    }
    auto p = store_text(t, text);
    if (!p) return -1;
    const int at = index == -1 ? n : index;
    for (int i = n; i > at; --i) set_text_ptr(t, list, i, text_ptr(t, list, i - 1));
    set_text_ptr(t, list, at, *p);
    set_count(t, list, n + 1);
    return 0;
}

int remove(Tool& t, pc::FarPtr list, int index) {
    enter(t, list, kRemove);
    if (!valid_index(t, list, index)) return -1;
    const int n = count(t, list);
    free_text(t, text_ptr(t, list, index));
    for (int i = index; i + 1 < n; ++i) set_text_ptr(t, list, i, text_ptr(t, list, i + 1));
    set_text_ptr(t, list, n - 1, pc::FarPtr{});
    set_count(t, list, n - 1);
    return 0;
}

int copy_out(Tool& t, pc::FarPtr list, int index, std::span<char> buffer) {
    enter(t, list, kCopyOut);
    if (!valid_index(t, list, index)) return -1;
    const std::string s = text_at(t, text_ptr(t, list, index));
    const size_t n = std::min(buffer.size(), s.size() + 1);
    for (size_t i = 0; i < n; ++i) buffer[i] = i < s.size() ? s[i] : '\0';
    return 0;
}

int replace(Tool& t, pc::FarPtr list, int index, std::string_view text) {
    enter(t, list, kReplace);
    if (!valid_index(t, list, index)) return -1;
    auto p = store_text(t, text);
    if (!p) return -1;
    free_text(t, text_ptr(t, list, index));
    set_text_ptr(t, list, index, *p);
    return 0;
}

int read_file(Tool& t, pc::FarPtr list, std::string_view path) {
    enter(t, list, kReadFile);
    const io::Stream s = io::open(t, path, "r");
    if (s < 0) return -1;
    std::string current;
    int result = 0;
    bool any = false;  // the line has characters or was cut
    for (int c = io::getc(t, s);; c = io::getc(t, s)) {
        if (c == io::kEof || c == '\n' || c == 0x1A) {
            // A last line without a line end counts only when it is not empty.
            if ((c != io::kEof || any) && insert(t, list, -1, current) != 0) {
                result = -4;
                break;
            }
            current.clear();
            any = false;
            if (c != '\n') break;
            continue;
        }
        any = true;
        if (current.size() < kMaxLine) current += char(c);  // longer lines are cut
    }
    io::close(t, s);
    return result;
}

int write_file(Tool& t, pc::FarPtr list, std::string_view path) {
    enter(t, list, kWriteFile);
    if (count(t, list) == 0) {
        dos::remove(t, path);
        return 0;
    }
    const io::Stream s = io::open(t, path, "w");
    if (s < 0) return -1;
    for (int i = 0; i < count(t, list); ++i) io::write_text(t, s, line(t, list, i) + "\n");
    io::close(t, s);
    return 0;
}

int stub(Tool& t, pc::FarPtr list) {
    enter(t, list, kStub);
    return -1;
}

int last_index(Tool& t, pc::FarPtr list) {
    enter(t, list, kLastIndex);
    return count(t, list) - 1;
}

int line_length(Tool& t, pc::FarPtr list, int index) {
    enter(t, list, kLineLength);
    if (!valid_index(t, list, index)) return -1;
    return int(text_at(t, text_ptr(t, list, index)).size()) + 1;
}

int find(Tool& t, pc::FarPtr list, std::string_view text, int start) {
    enter(t, list, kFind);
    for (int i = start; i >= 0 && i < count(t, list); ++i)
        if (contains(line(t, list, i), text)) return i;
    return -1;
}

int insert_many(Tool& t, pc::FarPtr list, int index, std::span<const std::string> names) {
    enter(t, list, kInsertMany);
    for (size_t i = 0; i < names.size(); ++i)
        if (insert(t, list, index == -1 ? -1 : index + int(i), names[i]) != 0) return -1;
    return 0;
}

int insert_after(Tool& t, pc::FarPtr list, std::string_view text, std::span<const std::string> names) {
    enter(t, list, kInsertAfter);
    const int at = find(t, list, text, 0);
    if (at < 0) return -1;
    return insert_many(t, list, at + 1 == count(t, list) ? -1 : at + 1, names);
}

int remove_matching(Tool& t, pc::FarPtr list, std::span<const std::string> names) {
    enter(t, list, kRemoveMatching);
    for (const std::string& name : names)
        for (int at = find(t, list, name, 0); at >= 0; at = find(t, list, name, at)) remove(t, list, at);
    return 0;
}

int add_dir(Tool& t, pc::FarPtr list, int index, std::string_view directory, std::string_view pattern) {
    enter(t, list, kAddDir);
    std::string dir(directory);
    const bool slash = !dir.empty() && (dir.back() == '\\' || dir.back() == '/');
    const std::string prefix = slash ? dir : dir + "\\";
    // The names first, then the insertions: each insertion may move heap blocks, not the search.
    std::vector<std::string> names;
    for (auto f = dos::find_first(t, prefix + std::string(pattern), kNormalFiles); f; f = dos::find_next(t)) names.push_back(f->name);
    int added = 0;
    for (const std::string& name : names) {
        if (insert(t, list, index, prefix + name) != 0) return -1;
        if (index != -1) ++index;
        ++added;
    }
    return added;
}

int sort(Tool& t, pc::FarPtr list, Compare compare) {
    enter(t, list, kSort);
    const int n = count(t, list);
    for (int pass = 0; pass < n; ++pass)
        for (int i = 0; i + 1 < n; ++i)
            if (compare(line(t, list, i), line(t, list, i + 1)) != 0) {
                const pc::FarPtr a = text_ptr(t, list, i);
                set_text_ptr(t, list, i, text_ptr(t, list, i + 1));
                set_text_ptr(t, list, i + 1, a);
            }
    return n - 1;
}

}  // namespace linelist
}  // namespace tools
