/*
 * Checks WAV parsing on byte images built in memory, then clip loading through the audio system on
 * real files. Build turns a WavFields into a complete RIFF file, so each case changes one or two
 * fields and passes the bytes to WavReader::Parse with a file name and an error string. Good input
 * is judged by its decoded 16-bit samples, channels and length, broken input by the text left in
 * the error string. The last two tests go through AudioSystem with the Null backend instead,
 * covering the bundled sounds, the sharing of loaded clips and the log line for a missing file.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
namespace {

// A minimal WAV in memory, with fields a test can break.
struct WavFields {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    // Sixteen zero bytes are eight frames of 16-bit mono. The truncated case below depends on this
    // size for the numbers in its expected message.
    std::vector<uint8_t> data = std::vector<uint8_t>(16, 0);
    bool withFmt = true, withData = true;
    std::vector<uint8_t> extraChunkBeforeData; // body of a "LIST" chunk
};

// RIFF numbers are little-endian, so the low byte goes first whatever the host's byte order: 8000
// (0x1f40) is written as 40 1f 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutId(std::vector<uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(id[i]));
}

// Chunks are written in the order fmt, LIST, data, and a switched-off or empty one leaves no
// header behind. Sizes come from the real contents, so a test that wants a lying size has to
// damage the result afterwards.
std::vector<uint8_t> Build(const WavFields& s) {
    std::vector<uint8_t> body;
    PutId(body, "WAVE");
    if (s.withFmt) {
        PutId(body, "fmt ");
        Put32(body, 16);
        Put16(body, s.format);
        Put16(body, s.channels);
        Put32(body, s.rate);
        // Bytes per second, then bytes per frame: the defaults give 8000 * 1 * 16 / 8 = 16000 and
        // 1 * 16 / 8 = 2.
        Put32(body, s.rate * s.channels * s.bits / 8);
        Put16(body, static_cast<uint16_t>(s.channels * s.bits / 8));
        Put16(body, s.bits);
    }
    if (!s.extraChunkBeforeData.empty()) {
        PutId(body, "LIST");
        Put32(body, static_cast<uint32_t>(s.extraChunkBeforeData.size()));
        body.insert(body.end(), s.extraChunkBeforeData.begin(), s.extraChunkBeforeData.end());
        // RIFF chunks start on even offsets. The pad byte is not counted in the chunk's size, so a
        // three-byte body announces 3 and takes up 4.
        if (s.extraChunkBeforeData.size() & 1) body.push_back(0);
    }
    if (s.withData) {
        PutId(body, "data");
        Put32(body, static_cast<uint32_t>(s.data.size()));
        body.insert(body.end(), s.data.begin(), s.data.end());
    }
    std::vector<uint8_t> file;
    PutId(file, "RIFF");
    // The RIFF size counts everything after itself, including the "WAVE" id, which is why the body
    // is assembled first.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavReaderTest, ReadsMonoStereoAnd8BitPcm) {
    WavFields mono;
    mono.data = {0x01, 0x00, 0xff, 0x7f, 0x00, 0x80, 0xfe, 0xff}; // 1, 32767, -32768, -2
    std::string error;
    auto clip = WavReader::Parse(Build(mono), "mono.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{1, 32767, -32768, -2}));
    EXPECT_EQ(clip->Frames(), 4);
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 8000.0f);

    WavFields stereo;
    stereo.channels = 2;
    // 8000 frames of 2 channels at 2 bytes each are 32000 bytes. A length computed from samples
    // instead of frames would come out as 2 seconds.
    stereo.data = std::vector<uint8_t>(8000 * 4, 0); // one second of stereo
    clip = WavReader::Parse(Build(stereo), "stereo.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);

    WavFields eight;
    eight.bits = 8;
    eight.data = {0, 128, 255};
    eight.extraChunkBeforeData = {'a', 'b', 'c'}; // odd-sized: padded, must be skipped
    clip = WavReader::Parse(Build(eight), "eight.wav", error);
    ASSERT_TRUE(clip) << error;
    // 8-bit WAV samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 0 gives
    // -32768, 128 gives 0 and 255 gives 127 * 256 = 32512.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(WavReaderTest, MalformedFilesNameTheFileAndTheFault) {
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    WavFields floatFormat;
    floatFormat.format = 3;
    WavFields bits24;
    bits24.bits = 24;
    WavFields surround;
    surround.channels = 6;
    WavFields zeroRate;
    zeroRate.rate = 0;
    WavFields noData;
    noData.withData = false;
    WavFields noFmt;
    noFmt.withFmt = false;
    std::vector<uint8_t> truncated = Build(WavFields{});
    // The data chunk comes last, so the cut takes 5 of its 16 bytes while its header still
    // announces 16. That leaves the 11 in the expected message.
    truncated.resize(truncated.size() - 5);
    // At 13 bytes this is longer than the 12-byte RIFF/WAVE header, so it has to be turned down
    // for its ids and not for its length.
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'};

    const Row rows[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", text, "not a RIFF/WAVE file"},
        {"float samples", Build(floatFormat), "'fmt ' chunk: format 3"},
        {"24-bit", Build(bits24), "'fmt ' chunk: 24 bits per sample"},
        {"six channels", Build(surround), "'fmt ' chunk: 6 channels"},
        {"zero rate", Build(zeroRate), "sample rate 0 Hz"},
        {"no data", Build(noData), "no 'data' chunk"},
        {"no fmt", Build(noFmt), "no 'fmt ' chunk"},
        {"truncated", truncated, "'data' chunk: 16 bytes announced, 11 left in the file (truncated?)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string error;
        EXPECT_FALSE(WavReader::Parse(r.bytes, "sounds/broken.wav", error));
        // A match at position 0 means the message starts with the file name.
        EXPECT_EQ(error.rfind("sounds/broken.wav: ", 0), 0u) << error;
        EXPECT_NE(error.find(r.expected), std::string::npos) << error;
    }
}

std::string SourceDir() {
    const char* dir = std::getenv("PR_SOURCE_DIR");
    return dir ? dir : ".";
}

TEST(WavReaderTest, EveryBundledSoundLoadsAsMonoAt22kHz) {
    // The game's clips are generated files; one the reader cannot take would only be noticed as
    // silence in play.
    Context ctx;
    auto& audio = ctx.Add<AudioSystem>(ctx, AudioBackendKind::Null);
    int clips = 0;
    // A missing folder makes the iterator throw, which fails the test; a folder without clips is
    // caught by the count at the end.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDir() + "/assets/Sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        AudioClipPtr clip = audio.LoadClip(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->Length(), 0.05f);
        EXPECT_EQ(audio.LoadClip(path), clip); // loaded once, shared
        ++clips;
    }
    EXPECT_GT(clips, 0) << "no clips under assets/Sounds";
}

TEST(WavReaderTest, MissingClipIsLoggedWithItsPath) {
    Context ctx;
    ctx.GetLog().SetSink([](LogLevel, std::string_view) {});
    auto& audio = ctx.Add<AudioSystem>(ctx, AudioBackendKind::Null);
    EXPECT_FALSE(audio.LoadClip("/nonexistent/boom.wav"));
    auto lines = ctx.GetLog().Recent();
    // Stops here when nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, LogLevel::Error);
    EXPECT_NE(lines.back().text.find("/nonexistent/boom.wav: cannot open the file"), std::string::npos);
}

} // namespace
} // namespace eng
