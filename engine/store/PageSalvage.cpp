/*
 * Recovers key and value rows from a SQLite file by decoding its pages directly. Pages loads the
 * main file and lays the WAL's committed frames over it; Scanner walks the index b-tree from the
 * root, then sweeps the pages the walk did not reach. Both routes pass through Harvest, Cell and
 * Record, which split a page into cells, gather a cell's payload and decode it into one entry.
 * Walk must run before Sweep, because the sweep skips visited pages and the first copy of a key is
 * the one kept.
 */
#include "engine/store/PageSalvage.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace eng::salvage {

namespace {

// A file that cannot be opened reads as an empty string, which Pages treats as holding no pages.
std::string ReadAllBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Big-endian, as the file format writes integers; 0 past the end (a truncated page).
std::uint32_t Big(std::string_view b, std::size_t at, int width) {
    if (at + static_cast<std::size_t>(width) > b.size()) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The pages of the file as the last committed transaction left them: the main file, then every
// frame of the WAL up to its last intact commit (a torn tail is ignored, as SQLite would).
class Pages {
  public:
    Pages(const std::string& file, const std::string& wal) : main_(ReadAllBytes(file)) {
        if (main_.size() >= 100) {
            // The two-byte field cannot hold 65536, so the format writes 1 for that size.
            const std::uint32_t size = Big(main_, 16, 2);
            pageSize_ = size == 1 ? 65536u : size;
        }
        // A power of two shares no bits with the number below it: 4096 & 4095 is 0, while 5000 &
        // 4999 is not.
        if (pageSize_ < 512 || pageSize_ > 65536 || (pageSize_ & (pageSize_ - 1)) != 0) pageSize_ = 4096;
        // Division drops a cut-off last page: 10000 bytes at 4096 per page count as 2.
        count_ = static_cast<std::uint32_t>(main_.size() / pageSize_);
        if (!wal.empty()) ReadWal(ReadAllBytes(wal));
    }

    std::uint32_t PageSize() const { return pageSize_; }
    // Every page either file holds, in order; a WAL frame may name any page number, so this is
    // what is there, not 1..the largest number.
    std::vector<std::uint32_t> Numbers() const {
        std::vector<std::uint32_t> numbers;
        for (std::uint32_t n = 1; n <= count_; ++n)
            numbers.push_back(n);
        for (const auto& [n, page] : fromWal_)
            if (n > count_) numbers.push_back(n);
        return numbers;
    }
    // Empty when the page is past the end of both files.
    std::string_view Page(std::uint32_t number) const {
        if (number == 0) return {};
        // The WAL copy is newer than the main file's, so it is looked up first. The returned view
        // points into this object's strings and must not outlive it.
        if (auto it = fromWal_.find(number); it != fromWal_.end()) return it->second;
        const std::size_t at = std::size_t{number - 1} * pageSize_;
        if (at + pageSize_ > main_.size()) return {};
        return std::string_view(main_).substr(at, pageSize_);
    }

  private:
    void ReadWal(const std::string& w) {
        if (w.size() < 32) return;
        const std::uint32_t magic = Big(w, 0, 4);
        // The mask drops the low bit so that both byte-order variants pass. A WAL with another
        // page size is ignored, since its frames could not be located.
        if ((magic & 0xfffffffeu) != 0x377f0682u || Big(w, 8, 4) != pageSize_) return;
        // The writer's byte order, which its checksums read words in, is the magic's low bit.
        const bool bigEndian = (magic & 1u) != 0;
        std::uint32_t s0 = 0, s1 = 0;
        auto word = [&](const char* p) {
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            return bigEndian ? (std::uint32_t{u[0]} << 24 | std::uint32_t{u[1]} << 16 |
                                std::uint32_t{u[2]} << 8 | u[3])
                             : (std::uint32_t{u[3]} << 24 | std::uint32_t{u[2]} << 16 |
                                std::uint32_t{u[1]} << 8 | u[0]);
        };
        auto sum = [&](const char* data, std::size_t bytes) {
            // The sums carry over from call to call, so a frame checks out only if the header and
            // every frame before it were intact.
            for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
                s0 += word(data + i) + s1;
                s1 += word(data + i + 4) + s0;
            }
        };
        sum(w.data(), 24);
        if (s0 != Big(w, 24, 4) || s1 != Big(w, 28, 4)) return;
        std::map<std::uint32_t, std::string> uncommitted;
        for (std::size_t at = 32; at + 24 + pageSize_ <= w.size(); at += 24 + pageSize_) {
            // Each frame repeats the two salts from the WAL header; a mismatch means the frame
            // belongs to an earlier use of the WAL, and reading stops there.
            if (Big(w, at + 8, 4) != Big(w, 16, 4) || Big(w, at + 12, 4) != Big(w, 20, 4)) break;
            // The checksum covers the first 8 bytes of the frame header and the page, but not the
            // salts or the stored checksum between them.
            sum(w.data() + at, 8);
            sum(w.data() + at + 24, pageSize_);
            if (s0 != Big(w, at + 16, 4) || s1 != Big(w, at + 20, 4)) break;
            // Pages wait here until a commit frame arrives, so those of an unfinished transaction
            // are dropped with the map. A later frame for the same page replaces the earlier one.
            uncommitted[Big(w, at, 4)] = w.substr(at + 24, pageSize_);
            if (Big(w, at + 4, 4) != 0) { // a commit frame: the transaction is whole
                for (auto& [number, page] : uncommitted)
                    fromWal_[number] = std::move(page);
                uncommitted.clear();
            }
        }
    }

    std::string main_;
    std::uint32_t pageSize_ = 4096;
    std::uint32_t count_ = 0;
    std::map<std::uint32_t, std::string> fromWal_;
};

struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
    bool ok = true;

    // Each byte gives seven bits, highest first, and its top bit says another follows; a ninth
    // byte gives all eight. The bytes 0x81 0x05 make (1 << 7) | 5 = 133. Running out of bytes
    // clears ok, which callers must test because 0 is also a valid result.
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= bytes.size()) {
                ok = false;
                return 0;
            }
            const auto b = static_cast<unsigned char>(bytes[at++]);
            if (i == 8) return (v << 8) | b;
            v = (v << 7) | (b & 0x7f);
            if ((b & 0x80) == 0) return v;
        }
        return v;
    }
};

enum class PageKind { Other, IndexInterior, IndexLeaf };

PageKind KindOf(std::string_view page, std::uint32_t number) {
    // Page 1 starts with the 100-byte file header, so its b-tree header comes after that.
    const std::size_t h = number == 1 ? 100 : 0;
    if (page.size() <= h + 8) return PageKind::Other;
    switch (static_cast<unsigned char>(page[h])) {
    case 0x02:
        return PageKind::IndexInterior;
    case 0x0a:
        return PageKind::IndexLeaf;
    default:
        return PageKind::Other;
    }
}

// Turns a record's serial type and body bytes into a value. NULL, blobs and the reserved types
// give nullopt, which Record counts as unreadable.
std::optional<StoreValue> DecodeValue(std::uint64_t type, std::string_view body) {
    if (type >= 13 && type % 2 == 1) return StoreValue(std::string(body));
    if (type == 8) return StoreValue(std::int64_t{0});
    if (type == 9) return StoreValue(std::int64_t{1});
    if (type == 7) {
        std::uint64_t bits = 0;
        for (char c : body)
            bits = (bits << 8) | static_cast<unsigned char>(c);
        // The bits were assembled from big-endian bytes, so copying them into a double works on
        // either host byte order.
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return StoreValue(static_cast<float>(d));
    }
    if (type >= 1 && type <= 6) {
        std::uint64_t bits = 0;
        for (char c : body)
            bits = (bits << 8) | static_cast<unsigned char>(c);
        const unsigned width = static_cast<unsigned>(body.size()) * 8;
        // A one-byte body of 0xff has its top bit set and becomes -1. Eight-byte bodies are left
        // out because they need no extension and a shift by 64 is undefined.
        if (width < 64 && (bits >> (width - 1)) & 1) bits |= ~std::uint64_t{0} << width; // sign-extend
        return StoreValue(static_cast<std::int64_t>(bits));
    }
    return std::nullopt;
}

std::size_t BodySize(std::uint64_t type) {
    // Types 8 and 9 have no body because the type itself is the value 0 or 1. Text of type 23
    // takes (23 - 12) / 2 = 5 bytes.
    static constexpr std::size_t kInts[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kInts[type];
    if (type >= 12) return static_cast<std::size_t>((type - 12) / 2);
    return 0;
}

class Scanner {
  public:
    Scanner(const Pages& pages, const std::map<std::string, StoreValue, std::less<>>& known)
        : pages_(pages), known_(known), usable_(pages.PageSize()) {}

    void Walk(std::uint32_t page, int depth) {
        // A cycle or an absurd depth is damage too; twenty levels hold far more than we ever write.
        if (depth > 20 || !visited_.insert(page).second) return;
        std::string_view bytes = pages_.Page(page);
        const PageKind kind = KindOf(bytes, page);
        if (kind == PageKind::Other) return;
        Harvest(bytes, page, kind, [this, depth](std::uint32_t child) { Walk(child, depth + 1); });
        // The rightmost child belongs to no cell; its number sits in the page header and needs
        // this separate step.
        if (kind == PageKind::IndexInterior) Walk(Big(bytes, Header(page) + 8, 4), depth + 1);
    }

    void Sweep() {
        for (std::uint32_t n : pages_.Numbers()) {
            if (visited_.count(n)) continue;
            std::string_view bytes = pages_.Page(n);
            const PageKind kind = KindOf(bytes, n);
            // Children are not followed here, as the loop reaches every page by itself.
            if (kind != PageKind::Other) Harvest(bytes, n, kind, [](std::uint32_t) {});
        }
    }

    PageScan result;

  private:
    static std::size_t Header(std::uint32_t page) { return page == 1 ? 100 : 0; }

    template <class Child>
    void Harvest(std::string_view page, std::uint32_t number, PageKind kind, Child child) {
        const std::size_t h = Header(number);
        const bool interior = kind == PageKind::IndexInterior;
        const std::size_t cells = Big(page, h + 3, 2);
        const std::size_t pointers = h + (interior ? 12 : 8);
        // The second condition keeps a damaged cell count from running the pointer array past the
        // page.
        for (std::size_t i = 0; i < cells && pointers + 2 * i + 2 <= page.size(); ++i) {
            const std::size_t at = Big(page, pointers + 2 * i, 2);
            if (at < pointers || at >= page.size()) continue;
            Reader r{page, at};
            if (interior) {
                if (at + 4 > page.size()) continue;
                // An interior cell begins with its left child's page number; the payload after it
                // is a row as well, so interior pages yield entries too.
                child(Big(page, at, 4));
                r.at += 4;
            }
            Cell(r);
        }
    }

    // One cell: its payload, gathered from the page and its overflow chain, as an entry.
    void Cell(Reader& r) {
        const std::uint64_t payload = r.Varint();
        // A length above 1 GiB is taken for damage, before anything is gathered for it.
        if (!r.ok || payload > (1u << 30)) return;
        const std::size_t u = usable_;
        // x is the largest payload kept wholly on the page, m the least kept there once it spills.
        // For 4096-byte pages they are 1002 and 489.
        const std::size_t x = (u - 12) * 64 / 255 - 23;
        const std::size_t m = (u - 12) * 32 / 255 - 23;
        std::size_t local = payload;
        if (payload > x) {
            // With 4096-byte pages a payload of 5000 gives k = 489 + 4511 % 4092 = 908, which fits
            // under 1002, and the other 4092 bytes fill exactly one overflow page.
            const std::size_t k = m + (payload - m) % (u - 4);
            local = k <= x ? k : m;
        }
        if (r.at + local > r.bytes.size()) return;
        std::string record(r.bytes.substr(r.at, local));
        if (local < payload) {
            if (r.at + local + 4 > r.bytes.size()) return;
            std::uint32_t next = Big(r.bytes, r.at + local, 4);
            // Remembers the overflow pages used, so a chain that loops back ends as unreadable.
            std::set<std::uint32_t> chain;
            while (record.size() < payload) {
                std::string_view over = pages_.Page(next);
                if (over.size() < 4 || !chain.insert(next).second) {
                    ++result.unreadable;
                    return;
                }
                // An overflow page starts with the next page's number, and the last may be partly
                // filled, so only the missing bytes are taken.
                record.append(over.substr(4, std::min<std::size_t>(u - 4, payload - record.size())));
                next = Big(over, 0, 4);
            }
        }
        Record(record);
    }

    void Record(const std::string& record) {
        Reader r{record};
        // The header size includes its own varint, so the types run up to that offset and the
        // key's bytes start there.
        const std::uint64_t headerSize = r.Varint();
        if (!r.ok || headerSize > record.size()) return;
        std::vector<std::uint64_t> types;
        while (r.ok && r.at < headerSize)
            types.push_back(r.Varint());
        // Only rows of the store's own shape: a text key and one value of a kind it writes.
        if (!r.ok || types.size() != 2 || types[0] < 13 || types[0] % 2 == 0) return;
        const std::size_t keySize = BodySize(types[0]), valueSize = BodySize(types[1]);
        // Each size is checked alone first so that the sum below cannot wrap around on a huge
        // damaged length.
        if (keySize > record.size() || valueSize > record.size() ||
            headerSize + keySize + valueSize > record.size()) {
            ++result.unreadable;
            return;
        }
        std::string key = record.substr(headerSize, keySize);
        std::optional<StoreValue> value =
            DecodeValue(types[1], std::string_view(record).substr(headerSize + keySize, valueSize));
        if (!value) {
            ++result.unreadable;
            return;
        }
        // emplace leaves an existing key untouched, which is what makes the first copy win.
        if (!known_.count(key)) result.values.emplace(std::move(key), std::move(*value));
    }

    const Pages& pages_;
    const std::map<std::string, StoreValue, std::less<>>& known_;
    std::size_t usable_;
    std::set<std::uint32_t> visited_;
};

} // namespace

PageScan ScanPages(const std::string& file, const std::string& wal, std::uint32_t rootPage,
                   const std::map<std::string, StoreValue, std::less<>>& known) {
    Pages pages(file, wal);
    Scanner scanner(pages, known);
    scanner.Walk(rootPage, 0);
    // Pages no live interior page led to (its parent is what was damaged). A page freed long ago
    // may still hold an older copy of a row; the live tree's copy, found first, wins.
    scanner.Sweep();
    // A member is not moved implicitly on return, so std::move avoids copying the whole map.
    return std::move(scanner.result);
}

} // namespace eng::salvage
