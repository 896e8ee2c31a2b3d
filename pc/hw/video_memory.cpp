#include "pc/hw/video_memory.h"

#include "pc/core/errors.h"

namespace pc {

VideoMemory::VideoMemory(uint32_t words) {
    if (words == 0 || words > kAddressMask + 1 || (words & (words - 1)) != 0)
        throw MachineError("video memory must be a power of two of at most 1M words");
    words_.assign(words, 0);
    mask_ = words - 1;
}

}  // namespace pc
