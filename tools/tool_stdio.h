#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "tools/tool.h"

// The tools' buffered streams over DOS handles, as a DOS C library's fopen family: records in the tools'
// data, buffers on the heap. Binary modes pass bytes unchanged; text modes ("r", "w") turn CR LF into LF
// and end at 0x1A when reading, and write LF as CR LF.
namespace tools::io {

constexpr int kEof = -1;
constexpr uint16_t kDefaultBuffer = 512;

enum StreamFlag : uint16_t {
    kOpen = 1,
    kCanRead = 2,
    kCanWrite = 4,
    kText = 8,
    kDirty = 16,  // the buffer holds bytes not yet written
    kAtEnd = 32,
    kFailed = 64,
};

// A stream: the index of its record, or -1.
using Stream = int;

// Modes "r", "rb", "rb+" (also "r+b"), "w", "wb". -1 when the file does not open or no record or buffer
// is free. The buffer is `buffer_size` bytes, halved until the heap has it.
Stream open(Tool& t, std::string_view path, std::string_view mode, uint16_t buffer_size = kDefaultBuffer);
// Flushes and closes; 0, or -1 when the flush or the close failed.
int close(Tool& t, Stream s);
int flush(Tool& t, Stream s);
// One byte, or kEof at the end or on an error.
int getc(Tool& t, Stream s);
// Bytes read (fewer at the end of the file or on an error).
size_t read(Tool& t, Stream s, std::span<uint8_t> out);
// Bytes written (fewer on an error, e.g. a full disk).
size_t write(Tool& t, Stream s, std::span<const uint8_t> in);
size_t write_text(Tool& t, Stream s, std::string_view text);
// origin 0 start, 1 current, 2 end; 0, or -1 when DOS refuses the position.
int seek(Tool& t, Stream s, int32_t offset, int origin);
int32_t tell(Tool& t, Stream s);
void rewind(Tool& t, Stream s);
bool at_end(Tool& t, Stream s);
uint16_t handle_of(Tool& t, Stream s);
// Cuts or extends the file to `length` bytes (chsize); 0, or -1.
int set_length(Tool& t, Stream s, uint32_t length);

}  // namespace tools::io
