#pragma once
#include "driver/core/display_list_page.h"
#include "driver/core/gd.h"

namespace gd {

// Erase matching and element deletion.

// The erase probe's twin looked for in the open page, the loaded page and the stored pages whose directory
// entries can hold it, and deleted; the probe-outstanding word is 0 when the probe was handled (twin
// deleted, or the erase dropped) and 1 when the erase primitive is to be appended as a record.
void dl_erase_match(Gd& g);

// The probe's key words compared with a record's; equal: the record is deleted (kind and grid 0), true.
bool dl_probe_compare(const DlRecord& probe, DlRecord& r);
// The first twin of the probe in a page deleted, the probe-outstanding word lowered; true when found.
bool dl_page_find_probe(Gd& g, DlPage& page);
// The open page searched (its grid and kind ORs recomputed after a deletion); the loaded page searched
// when its directory entry can hold the probe (a deletion marks it modified). True when a twin was deleted.
bool dl_erase_match_open(Gd& g);
bool dl_erase_match_loaded(Gd& g);

// The first contiguous run of records of the current element ID, over the stored pages and then the open
// page, erased from the screen and deleted; nothing while SEARCH is off or the element ID is 0. True when
// at least one record was deleted.
bool dl_delete_element(Gd& g);

}  // namespace gd
