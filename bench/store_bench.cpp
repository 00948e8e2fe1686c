// The file store on the paths the game uses: one set (an autocommit write into the WAL, no fsync)
// and one get (a cached prepared statement). Goals: set under 100 µs, get under 5 µs.
// The file lives in a fresh folder under $STORE_BENCH_DIR, else $TMPDIR, else /tmp; point it at
// the disk the player's data folder is on for figures that mean something.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.h"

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

} // namespace
