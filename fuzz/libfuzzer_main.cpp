// The libFuzzer entry of one target; GD_FUZZ_TARGET names its function in fuzz/targets/fuzz_targets.h.
#include "fuzz/targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::GD_FUZZ_TARGET(data, size); }
