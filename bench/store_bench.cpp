// The file store on the paths the game uses: one set (an autocommit write into the WAL, no fsync)
// and one get (a cached prepared statement). Goals: set under 100 µs, get under 5 µs. A win's
// batch of four counters costs about one set. While another process holds the file's lock, a
// set is queued (memory only) and the once-a-frame retry only tries the lock, never waits: goal
// under 0.5 ms a frame, whatever the other process does.
// The file lives in a fresh folder under $STORE_BENCH_DIR, else $TMPDIR, else /tmp; point it at
// the disk the player's data folder is on for figures that mean something.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.h"

#include <sqlite3.h>

namespace {

class BenchStore {
  public:
    BenchStore() {
        const char* base = std::getenv("STORE_BENCH_DIR");
        if (!base) base = std::getenv("TMPDIR");
        std::string pattern = std::string(base ? base : "/tmp") + "/store-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        store_ = eng::OpenFileStore(dir_ + "/prefs.sqlite");
        // A store the size a player's grows to: a few dozen keys around the one measured.
        for (int i = 0; i < 64; ++i)
            store_->SetInt("level." + std::to_string(i) + ".stars", i % 4);
        store_->SetInt("levelTotal", 12);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    eng::Store& Get() { return *store_; }
    std::string File() const { return dir_ + "/prefs.sqlite"; }

  private:
    std::string dir_;
    std::unique_ptr<eng::Store> store_;
};

void BM_FileStoreSetInt(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Get().SetInt("levelTotal", ++value));
}
BENCHMARK(BM_FileStoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_FileStoreGetInt(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Get().GetInt("levelTotal", -1));
}
BENCHMARK(BM_FileStoreGetInt)->Unit(benchmark::kMicrosecond);

void BM_FileStoreWinBatch(benchmark::State& state) {
    BenchStore bench;
    eng::Store& store = bench.Get();
    int value = 0;
    for (auto _ : state) {
        eng::StoreTransaction tx(store);
        ++value;
        store.SetInt("levelTotal", value);
        store.SetInt("theme", value);
        store.SetInt("realLevel", value % 8);
        store.SetInt("coins_new", value * 30);
        benchmark::DoNotOptimize(tx.Commit());
    }
}
BENCHMARK(BM_FileStoreWinBatch)->Unit(benchmark::kMicrosecond);

// Another process in the middle of a write transaction for the whole run.
class LockHolder {
  public:
    explicit LockHolder(const std::string& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~LockHolder() {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

  private:
    sqlite3* db_ = nullptr;
};

void BM_FileStoreSetWhileLocked(benchmark::State& state) {
    BenchStore bench;
    LockHolder other(bench.File());
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Get().SetInt("levelTotal", ++value));
}
BENCHMARK(BM_FileStoreSetWhileLocked)->Unit(benchmark::kMicrosecond);

// The frame's retry of the queue against the held lock: the worst a frame pays for it.
void BM_FileStorePumpWhileLocked(benchmark::State& state) {
    BenchStore bench;
    LockHolder other(bench.File());
    bench.Get().SetInt("levelTotal", 1);
    for (auto _ : state)
        bench.Get().Pump();
    state.counters["unsaved"] = static_cast<double>(bench.Get().Unsaved());
}
BENCHMARK(BM_FileStorePumpWhileLocked)->Unit(benchmark::kMicrosecond);

} // namespace
