#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/core/display_list_records.h"

namespace gd {

constexpr uint16_t kDlPageBytes = 2048;
constexpr uint16_t kDlFirstRecord = 2;      // behind the record count
constexpr uint16_t kDlCloseBelow = 30;      // a page with fewer free bytes behind its last record is closed
constexpr uint16_t kDlDirectorySlots = 32;  // slots 0..31 hold the directory, slot p + 32 stored page p
constexpr uint16_t kDlEntriesPerDirectory = 256;
constexpr uint16_t kDlMaxPages = kDlDirectorySlots * kDlEntriesPerDirectory;  // 8192 pages, 16 MB of records
constexpr uint16_t kDlNoPage = 0xFFFF;  // no stored page is loaded, no directory page held

#pragma pack(push, 1)
// One page of the list: the same bytes in the driver's data, in a slot and in a picture file.
struct DlPage {
    uint16_t count;                                  // records in the page
    uint8_t records[kDlPageBytes - kDlFirstRecord];  // DlRecords back to back; undefined behind the last
};

// What the directory knows of one stored page: the ORs of its records' masks, kinds and classes.
struct DlDirectoryEntry {
    GridMask grid;
    uint8_t kinds;
    uint8_t zero;
    uint16_t classes;
    uint16_t reserved;  // never written or read
};

struct DlDirectoryPage {
    DlDirectoryEntry entries[kDlEntriesPerDirectory];
};
#pragma pack(pop)

static_assert(sizeof(DlPage) == kDlPageBytes);
static_assert(offsetof(DlPage, records) == kDlFirstRecord);
static_assert(sizeof(DlDirectoryEntry) == 8);
static_assert(offsetof(DlDirectoryEntry, kinds) == 2);
static_assert(offsetof(DlDirectoryEntry, classes) == 4);
static_assert(sizeof(DlDirectoryPage) == kDlPageBytes);

// A page buffer of the driver's data seen as the page it holds.
inline DlPage& dl_page(uint8_t (&buffer)[kDlPageBytes]) { return *reinterpret_cast<DlPage*>(buffer); }
inline DlDirectoryPage& dl_directory(uint8_t (&buffer)[kDlPageBytes]) {
    return *reinterpret_cast<DlDirectoryPage*>(buffer);
}

// The record that starts at byte `offset` of a page; only the words its size byte counts belong to it.
inline DlRecord& dl_record_at(DlPage& page, uint16_t offset) {
    return *reinterpret_cast<DlRecord*>(reinterpret_cast<uint8_t*>(&page) + offset);
}

// Bytes of the record at `offset`, or 0 when no record can start there: one shorter than a record's
// header or running past the page's end (a page read from a slot or a file is taken as it comes). The
// records of older picture files have a shorter header (`header_bytes`); their size byte lies at the
// same place.
inline uint16_t dl_record_bytes(DlPage& page, uint16_t offset, uint16_t header_bytes = kDlRecordHeaderBytes) {
    if (offset < kDlFirstRecord || offset > kDlPageBytes - header_bytes) return 0;
    const uint16_t bytes = uint16_t(2 * record_words(dl_record_at(page, offset).size));
    if (bytes < header_bytes || bytes > kDlPageBytes - offset) return 0;
    return bytes;
}

// Calls fn(record, offset) for each of the page's records in order, as far as its count and the records'
// lengths lead; returns the offset behind the last one walked.
template <class Fn>
uint16_t dl_walk_records(DlPage& page, Fn&& fn, uint16_t header_bytes = kDlRecordHeaderBytes) {
    uint16_t at = kDlFirstRecord;
    for (uint16_t i = 0; i < page.count; ++i) {
        const uint16_t bytes = dl_record_bytes(page, at, header_bytes);
        if (bytes == 0) break;
        if (!fn(dl_record_at(page, at), at)) break;
        at = uint16_t(at + bytes);
    }
    return at;
}

}  // namespace gd
