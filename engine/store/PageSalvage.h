// Reading the store's entries straight from the pages of a damaged SQLite file, for when SQLite
// itself gives up part-way (a page scribbled over, a file cut short). Internal to engine/store.
//
// It knows just enough of the file format for the one table the store writes: the 100-byte file
// header, b-tree pages, the record format and overflow chains, and the WAL's committed frames
// (which hold the newest version of a page). It never writes anything.
#pragma once

#include "engine/store/Store.h"

#include <cstdint>
#include <map>
#include <string>

namespace eng::salvage {

struct PageScan {
    std::map<std::string, StoreValue, std::less<>> values;
    // Records that looked like entries but could not be decoded (a broken overflow chain...).
    int unreadable = 0;
};

// The entries of the table whose b-tree starts at rootPage, walked from the root; then, for
// subtrees lost with a damaged interior page, every other page that holds entries of the same
// shape. Keys already in `known` are left out (SQLite read them, so those are the live
// ones). The page size comes from the header, 4096 when the header's is not a valid size.
PageScan ScanPages(const std::string& file, const std::string& wal, std::uint32_t rootPage,
                   const std::map<std::string, StoreValue, std::less<>>& known);

} // namespace eng::salvage
