// The sound libraries' own stderr lines are caught while the device opens, and stderr is whole
// again afterwards.
#include "engine/audio/OpenAlBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

struct FileId {
    dev_t dev;
    ino_t ino;
    bool operator==(const FileId&) const = default;
};

FileId StderrFile() {
    struct stat st {};
    EXPECT_EQ(::fstat(STDERR_FILENO, &st), 0);
    return {st.st_dev, st.st_ino};
}

TEST(StderrCapture, CatchesWhatCAndTheDescriptorWriteAndPutsStderrBack) {
    const FileId before = StderrFile();
    std::vector<std::string> lines = CaptureStderrLines([] {
        std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
        const char raw[] = "AL lib: (EE) could not open\nno newline at the end";
        ASSERT_EQ(::write(STDERR_FILENO, raw, std::strlen(raw)), static_cast<ssize_t>(std::strlen(raw)));
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"ALSA lib pcm.c: Unknown PCM default",
                                               "AL lib: (EE) could not open", "no newline at the end"}));
    EXPECT_EQ(StderrFile(), before);
    // Nothing said is nothing caught, and a second capture works like the first.
    EXPECT_TRUE(CaptureStderrLines([] {}).empty());
    EXPECT_EQ(CaptureStderrLines([] { std::fputs("again\n", stderr); }), std::vector<std::string>{"again"});
    EXPECT_EQ(StderrFile(), before);
}

} // namespace
} // namespace eng
