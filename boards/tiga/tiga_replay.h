#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/core/variant.h"
#include "pc/core/far_ptr.h"

namespace gd {

// The batched replay: consecutive records of one kind collected as ready-transformed entries and sent to the
// board module in one block call per batch, in place of the shared replay handler and line batch.
void dl_replay_record_tiga(Gd& g, uint8_t kind, pc::FarPtr record);
void line_batch_flush_tiga(Gd& g);
void tiga_batch_discard(Gd& g);
extern const BackEndReplay kTigaReplay;

// Bytes of the batch area after which a batch is sent.
constexpr uint16_t kTigaBatchFlushBytes = 512;

}  // namespace gd
