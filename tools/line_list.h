#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pc/core/far_ptr.h"
#include "tools/tool.h"
#include "tools/tool_data.h"

// The line-list class of the tools' library: an object on the heap holding an array of far pointers to
// zero-terminated texts, its count and capacity, and the routine numbers of its seventeen operations. A
// list handle is a variable pointing to the class's prototype (in the tools' data) until the list is
// constructed and again after it is destroyed. Every operation is reached through the slot of the object
// the handle or list points to.
namespace tools {

// The prototype object: no lines, count 0, capacity 0, the operations' routine numbers.
LineListObject linelist_prototype();

namespace linelist {

// Operation slots, in the object's order.
enum Slot : uint16_t {
    kConstruct, kDestroy, kInsert, kRemove, kCopyOut, kReplace, kReadFile, kWriteFile, kStub,
    kLastIndex, kLineLength, kFind, kInsertMany, kInsertAfter, kRemoveMatching, kAddDir, kSort,
};

constexpr size_t kMaxLine = 1022;  // longest line read_file keeps

// The prototype's far address, where an unconstructed handle points.
pc::FarPtr prototype(Tool& t);

int construct(Tool& t, pc::FarPtr& handle, int capacity);
void destroy(Tool& t, pc::FarPtr& handle);
int insert(Tool& t, pc::FarPtr list, int index, std::string_view text);
int remove(Tool& t, pc::FarPtr list, int index);
// At most `buffer.size()` bytes of the line, up to and with its zero byte; -1 for an index outside.
int copy_out(Tool& t, pc::FarPtr list, int index, std::span<char> buffer);
int replace(Tool& t, pc::FarPtr list, int index, std::string_view text);
int read_file(Tool& t, pc::FarPtr list, std::string_view path);
int write_file(Tool& t, pc::FarPtr list, std::string_view path);
int stub(Tool& t, pc::FarPtr list);
int last_index(Tool& t, pc::FarPtr list);
int line_length(Tool& t, pc::FarPtr list, int index);
int find(Tool& t, pc::FarPtr list, std::string_view text, int start);
int insert_many(Tool& t, pc::FarPtr list, int index, std::span<const std::string> names);
int insert_after(Tool& t, pc::FarPtr list, std::string_view text, std::span<const std::string> names);
int remove_matching(Tool& t, pc::FarPtr list, std::span<const std::string> names);
int add_dir(Tool& t, pc::FarPtr list, int index, std::string_view directory, std::string_view pattern);
using Compare = int (*)(std::string_view first, std::string_view second);
int sort(Tool& t, pc::FarPtr list, Compare compare);

// The list's count and capacity, and one line's text (empty for an index outside), as the object holds them.
int count(Tool& t, pc::FarPtr list);
int capacity(Tool& t, pc::FarPtr list);
std::string line(Tool& t, pc::FarPtr list, int index);

}  // namespace linelist
}  // namespace tools
