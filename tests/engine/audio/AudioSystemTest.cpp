/*
 * Tests audio playback without a sound device, stepping time by hand. A source starts and stops
 * sounds, the audio system passes the changes on when a frame runs, and the null backend shows
 * what a device would be playing. Source state such as IsPlaying changes at once, while the
 * backend's clips and gains follow on the next frame, so tests run a frame before reading them.
 * Expected lengths are counted in frames of 1/64 s.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// A power of two, so frame times add up exactly: 32 frames are 0.5 s.
constexpr float kStep = 1.0f / 64.0f;

// Builds a clip of zero samples whose length alone matters: 0.5 s at rate 1000 is 500 samples,
// which plays for 32 frames.
AudioClipPtr Silence(const std::string& name, float seconds, int rate = 1000) {
    return std::make_shared<const AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * rate)),
                                             rate, 1);
}

class AudioTest : public testing::Test {
  protected:
    // The reference cast to the null backend throws if another backend was chosen, so no test can
    // run against a real device. The empty sink keeps log lines off the output; Logged still finds
    // them in the log's recent lines.
    AudioTest()
        : audio(ctx.Add<AudioSystem>(ctx, AudioBackendKind::Null)),
          device(dynamic_cast<NullAudioBackend&>(audio.Backend())),
          source(ctx.GetWorld().CreateObject("Speaker").AddComponent<AudioSource>()) {
        ctx.GetLog().SetSink([](LogLevel, std::string_view) {});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ctx.Frame(kStep);
    }
    bool Logged(const std::string& text) {
        for (const LogLine& l : ctx.GetLog().Recent())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    // Must stay the first member: the references below are bound to things created through it, and
    // members are initialised in declaration order.
    Context ctx;
    AudioSystem& audio;
    NullAudioBackend& device;
    AudioSource& source;
    AudioClipPtr half = Silence("half", 0.5f);
    AudioClipPtr quarter = Silence("quarter", 0.25f);
};

TEST_F(AudioTest, NullBackendIsUsedAndSaysSo) {
    EXPECT_TRUE(audio.UsingNullBackend());
    EXPECT_STREQ(audio.Backend().Name(), "null");
}

TEST_F(AudioTest, OneShotPlaysForItsClipLength) {
    source.PlayOneShot(half);
    EXPECT_TRUE(source.IsPlaying());
    // 0.5 s is 32 frames, so the sound is alive after 31 and over after one more.
    Frames(31);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 1);
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioTest, OneShotStartedWhileAnotherSoundsOverlapsIt) {
    source.PlayOneShot(half); // 32 frames long
    Frames(24);
    source.PlayOneShot(quarter, 0.5f); // 16 frames long, so it outlasts the first
    Frames(1);
    EXPECT_EQ(device.PlayingClips(), (std::vector<std::string>{"half", "quarter"}));
    EXPECT_EQ(device.PlayingGains(), (std::vector<float>{1.0f, 0.5f}));
    Frames(7); // the first ends at 32 frames
    EXPECT_EQ(device.PlayingClips(), (std::vector<std::string>{"quarter"}));
    EXPECT_TRUE(source.IsPlaying());
    // Frame 39 in total; the second sound began at 24 and lasts 16, so it ends at frame 40.
    Frames(7);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1); // the second ends 16 frames after it began
    EXPECT_EQ(device.PlayingCount(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, MasterVolumeZeroSilencesEverySoundWithoutStoppingIt) {
    source.volume = 0.8f;
    source.PlayOneShot(half);
    source.PlayOneShot(half, 0.5f);
    Frames(1);
    // Gain is source volume times the shot's own scale times master volume: 0.8 and 0.8 * 0.5 =
    // 0.4. At master 0.5 further down, both halve to 0.4 and 0.2.
    EXPECT_EQ(device.PlayingGains(), (std::vector<float>{0.8f, 0.4f}));

    audio.SetMasterVolume(0.0f);
    Frames(1);
    EXPECT_EQ(device.PlayingGains(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(source.IsPlaying());

    audio.SetMasterVolume(0.5f);
    Frames(1);
    EXPECT_EQ(device.PlayingGains(), (std::vector<float>{0.4f, 0.2f}));
}

TEST_F(AudioTest, MasterVolumeIsClampedAndNotANumberIsSilence) {
    audio.SetMasterVolume(3.0f);
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
    audio.SetMasterVolume(-1.0f);
    EXPECT_EQ(audio.MasterVolume(), 0.0f);
    // NaN fails every ordered comparison, so an ordinary clamp could let it through; the result
    // has to be 0.
    audio.SetMasterVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(audio.MasterVolume(), 0.0f);
}

TEST_F(AudioTest, PauseHoldsSoundsWhereTheyAreAndResumeFinishesThem) {
    source.PlayOneShot(half);
    Frames(10);
    audio.SetPaused(true);
    EXPECT_TRUE(device.Paused()); // at once: no frames run while the app is away
    Frames(100);
    EXPECT_TRUE(source.IsPlaying());
    // A sound started while paused waits too.
    source.PlayOneShot(quarter);
    Frames(50);
    // Paused sounds still count as playing on the device, including the one started during the
    // pause.
    EXPECT_EQ(device.PlayingCount(), 2);

    audio.SetPaused(false);
    // Sixteen frames use up the quarter-second clip entirely, while the half-second one reaches 10
    // + 16 = 26 of its 32.
    Frames(16);
    EXPECT_FALSE(device.Paused());
    EXPECT_EQ(device.PlayingClips(), (std::vector<std::string>{"half"}));
    Frames(5);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1); // 10 + 22 frames of unpaused time
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, PlayIsHeardOnlyWhenTheQueueIsFlushed) {
    source.clip = half;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 0);
    ctx.Frame(kStep);
    EXPECT_EQ(device.PlayingCount(), 1);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Stop is queued just like Play: the source reports silence at once, but the device keeps
    // sounding until the next frame.
    EXPECT_EQ(device.PlayingCount(), 1);
    ctx.Frame(kStep);
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioTest, PitchChangesHowLongASoundLasts) {
    source.pitch = 2.0f;
    source.PlayOneShot(half);
    // Double pitch halves the 32 frames to 16.
    Frames(15);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, LoopingMainClipGoesOnUntilStoppedAndStopEndsOneShotsToo) {
    source.clip = quarter;
    source.loop = true;
    source.Play();
    source.PlayOneShot(half);
    Frames(20); // past the clip's end: it wraps
    EXPECT_TRUE(device.GetVoice(0).params.loop);
    // 20 frames are 0.3125 s; less one pass of 0.25 s, the position is 0.0625 s into the second
    // pass.
    EXPECT_NEAR(source.Time(), 20 * kStep - 0.25f, 1e-6f);
    Frames(100);
    EXPECT_TRUE(source.IsPlaying());
    // After 120 frames the 32-frame one-shot has run out by itself, leaving only the loop.
    EXPECT_EQ(device.PlayingClips(), (std::vector<std::string>{"quarter"}));
    source.Stop();
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioTest, PlayAgainRestartsTheMainClipOnTheSameVoice) {
    source.clip = half;
    source.Play();
    Frames(20);
    source.Play();
    // 40 frames in all, more than the clip's 32, so it can still be playing only if the second
    // Play began it anew. Two starts on voice 0 show that the voice was reused.
    Frames(20);
    EXPECT_TRUE(source.IsPlaying()); // 20 frames into the restarted clip
    EXPECT_EQ(device.PlayingCount(), 1);
    EXPECT_EQ(device.GetVoice(0).starts, 2);
}

TEST_F(AudioTest, LiveVolumeChangesReachTheDevice) {
    source.clip = half;
    source.Play();
    Frames(1);
    source.volume = 0.25f;
    Frames(1);
    EXPECT_EQ(device.PlayingGains(), (std::vector<float>{0.25f}));
}

TEST_F(AudioTest, DisabledSourceDoesNotPlayAndDisablingOrDestroyingStopsIt) {
    source.clip = half;
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(half);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Logged("Play() on a disabled source is ignored"));

    source.SetEnabled(true); // plays on enable
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot(quarter);
    Frames(1);
    // Disabling ends the main clip and the one-shot together. Enabling again brings back only the
    // main clip, hence the count of 1 afterwards.
    source.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(device.PlayingCount(), 0);

    source.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(device.PlayingCount(), 1);
    // The source reference must not be used after this, so the checks below ask the device and the
    // audio system instead.
    ctx.GetWorld().Destroy(source.GetObject());
    Frames(2);
    EXPECT_EQ(device.PlayingCount(), 0);
    EXPECT_EQ(audio.SoundingVoices(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsAContentBuiltSource) {
    auto& o = ctx.GetWorld().CreateObject("Music");
    auto built = std::make_unique<AudioSource>();
    // Fields are set before attaching because playback starts during the attach; the check below
    // runs no frame first.
    built->clip = half;
    built->loop = true;
    auto& music = static_cast<AudioSource&>(o.AttachComponent(std::move(built)));
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioTest, WhenEveryVoiceIsBusyTheOldestOneShotIsCut) {
    const int voices = audio.Backend().MaxVoices();
    source.clip = half;
    source.loop = true;
    source.Play(); // the oldest sound, but looping: kept
    // The loop plus this many one-shots is one sound more than there are voices, so the last shot
    // forces a cut, and shot0 is the oldest that may go. Running a frame after each shot gives
    // them distinct ages. Shots last 32 frames, so with more than 32 voices shot0 would end by
    // itself and nothing would be cut.
    for (int i = 0; i < voices; ++i) {
        source.PlayOneShot(Silence("shot" + std::to_string(i), 0.5f));
        Frames(1);
    }
    EXPECT_EQ(device.PlayingCount(), voices);
    auto clips = device.PlayingClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "half"), clips.end());
    EXPECT_EQ(std::find(clips.begin(), clips.end(), "shot0"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "shot1"), clips.end());
    EXPECT_TRUE(Logged("voices busy"));
}

// No audio system is added to this context, so Play, PlayOneShot and a frame must all pass without
// effect or failure.
TEST(AudioWithoutSystemTest, SourceStaysSilentWithoutAnAudioSystem) {
    Context ctx;
    auto& s = ctx.GetWorld().CreateObject("Speaker").AddComponent<AudioSource>();
    s.clip = Silence("x", 0.5f);
    s.Play();
    s.PlayOneShot(s.clip);
    ctx.Frame(kStep);
    EXPECT_FALSE(s.IsPlaying());
}

} // namespace
} // namespace eng
