/*
 * Turns WAV bytes into a clip of 16-bit samples. Load reads a file into memory and hands it to
 * Parse, which walks the chunks once, noting the format and where the sample data lies. It
 * converts only after the walk, so the two chunks may come in either order. Failures go through
 * Fail, which fills the caller's error text and yields the null clip.
 */
#include "engine/audio/WavReader.h"

#include <bit>
#include <cstring>
#include <fstream>

namespace eng {

namespace {
// Little-endian whatever the host: the bytes 44 AC 00 00 (hex) give 44100. The top byte is made
// unsigned first, because shifting a byte of 0x80 or more by 24 would overflow a signed int.
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

AudioClipPtr Fail(std::string& error, const std::string& name, const std::string& what) {
    error = name + ": " + what;
    return nullptr;
}
} // namespace

AudioClipPtr WavReader::Load(const std::string& path, std::string& error) {
    // One read of the whole file: clips load while a scene loads, inside a frame's budget.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, path, "cannot open the file");
    // The stream was opened at its end, so the position is the file's size.
    const std::streamoff size = in.tellg();
    if (size < 0) return Fail(error, path, "cannot read the file");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return Fail(error, path, "cannot read the file");
    return Parse(bytes, path, error);
}

AudioClipPtr WavReader::Parse(const std::vector<uint8_t>& bytes, const std::string& name,
                              std::string& error) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return Fail(error, name, "not a RIFF/WAVE file");

    bool haveFormat = false;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = b + at;
        std::string id(reinterpret_cast<const char*>(chunk), 4);
        size_t chunkSize = U32(chunk + 4);
        size_t body = at + 8;
        // body is at most size here, so the subtraction cannot wrap; adding chunkSize to body
        // instead could, where size_t has 32 bits.
        if (chunkSize > size - body) {
            return Fail(error, name,
                        "'" + id + "' chunk: " + std::to_string(chunkSize) + " bytes announced, " +
                            std::to_string(size - body) + " left in the file (truncated?)");
        }
        if (id == "fmt ") {
            if (chunkSize < 16)
                return Fail(error, name,
                            "'fmt ' chunk: " + std::to_string(chunkSize) + " bytes, at least 16 needed");
            uint16_t format = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            bits = U16(b + body + 14);
            // The extensible header keeps the real format in the first two bytes of its sub-format
            // field at offset 24, hence the 26 bytes; a shorter one keeps 0xFFFE and is refused
            // below.
            if (format == kFormatExtensible && chunkSize >= 26) format = U16(b + body + 24);
            if (format != kFormatPcm)
                return Fail(error, name,
                            "'fmt ' chunk: format " + std::to_string(format) +
                                " (only PCM, format 1, is read)");
            if (bits != 8 && bits != 16)
                return Fail(error, name,
                            "'fmt ' chunk: " + std::to_string(bits) + " bits per sample (8 or 16 are read)");
            if (channels != 1 && channels != 2)
                return Fail(error, name,
                            "'fmt ' chunk: " + std::to_string(channels) + " channels (1 or 2 are read)");
            if (rate == 0 || rate > 384000)
                return Fail(error, name,
                            "'fmt ' chunk: sample rate " + std::to_string(rate) + " Hz is not usable");
            haveFormat = true;
        } else if (id == "data") {
            data = b + body;
            dataSize = chunkSize;
        }
        // A final odd chunk without its padding byte puts at one past size, which just ends the
        // loop.
        at = body + chunkSize + (chunkSize & 1); // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(error, name, "no 'fmt ' chunk");
    if (!data) return Fail(error, name, "no 'data' chunk");

    const size_t bytesPerSample = bits / 8;
    // Counts single samples, not stereo pairs; a leftover byte is dropped, so 5 bytes of 16-bit
    // data give 2 samples.
    const size_t count = dataSize / bytesPerSample;
    std::vector<int16_t> samples(count);
    if (bits == 16 && std::endian::native == std::endian::little) {
        std::memcpy(samples.data(), data, count * sizeof(int16_t)); // the file's own order
    } else {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < count; ++i) {
            if (bits == 16)
                samples[i] = static_cast<int16_t>(U16(data + 2 * i));
            else
                samples[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256);
        }
    }
    return std::make_shared<const AudioClip>(name, std::move(samples), static_cast<int>(rate), channels);
}

} // namespace eng
