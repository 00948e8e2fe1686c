// Built apart with -fsanitize=thread (scripts/test.sh): the dispatcher and the log are the two
// pieces of the engine that other threads touch.
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <thread>
#include <vector>

int main() {
    eng::Dispatcher dispatcher;
    eng::Log log(64);
    log.SetSink([](eng::LogLevel, std::string_view) {});
    int ran = 0; // touched only on the main thread
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                dispatcher.Enqueue([&ran] { ++ran; });
                if (i % 100 == 0) log.Info("producer " + std::to_string(t));
            }
        });
    // The main thread drains while the producers are still queueing.
    while (ran < 8000) {
        dispatcher.RunPending();
        (void)log.Recent();
        std::this_thread::yield();
    }
    for (auto& p : producers)
        p.join();
    dispatcher.RunPending();
    if (ran != 8000) {
        std::fprintf(stderr, "dispatcher ran %d of 8000 actions\n", ran);
        return 1;
    }
    std::puts("1 passed, 0 failed");
    return 0;
}
