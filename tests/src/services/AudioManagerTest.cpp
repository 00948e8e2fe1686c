#include "src/services/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "src/screens/GameSettings.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameFixture;
using test::GameWorld;

eng::AudioClipPtr Clip(const std::string& name, float seconds) {
    return std::make_shared<eng::AudioClip>(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 0), 8000, 1);
}

class AudioManagerTest : public GameFixture {
  protected:
    AudioManagerTest() {
        // Half-second clips of our own for two effects, so clip lengths are known; the others
        // play the game's files, except COLLECT_COIN, whose file the table points elsewhere.
        for (const char* name : {"WIN", "FAIL"})
            game.assets.Add<eng::AudioClip>(std::string(AudioManager::FX_FOLDER) + name,
                                            std::const_pointer_cast<eng::AudioClip>(Clip(name, 0.5f)));
        eng::Object& o = game.World().CreateObject("Audio");
        o.SetActive(false); // the manager loads its clips on creation, so its fields come first
        fx = &o.AddComponent<eng::AudioSource>();
        fx->playOnAwake = false;
        audio = &o.AddComponent<AudioManager>();
        audio->fxAudioSource = eng::Ref<eng::AudioSource>(fx);
        audio->clipFiles.push_back({"Sounds/FX/COLLECT_COIN", "Sounds/FX/NO_SUCH_CLIP"});
        o.SetActive(true);
    }
    // The effects started on the audio system since the last call, in voice order.
    std::vector<FxType> StartedSinceLastAsked() {
        auto& backend = dynamic_cast<eng::NullAudioBackend&>(game.ctx.Get<eng::AudioSystem>().Backend());
        std::vector<FxType> out;
        starts_.resize(static_cast<size_t>(backend.MaxVoices()), 0);
        for (int v = 0; v < backend.MaxVoices(); ++v) {
            const auto& voice = backend.GetVoice(v);
            if (voice.starts == starts_[static_cast<size_t>(v)]) continue;
            starts_[static_cast<size_t>(v)] = voice.starts;
            for (const auto& [index, clip] : audio->fxAudioClips)
                if (clip.get() == voice.clip) out.push_back(static_cast<FxType>(index));
        }
        return out;
    }
    std::vector<FxType> Queued() const {
        std::vector<FxType> out;
        for (const FxRequest& r : audio->Queue())
            out.push_back(r.type);
        return out;
    }
    int NotFoundLines(const char* name) {
        int n = 0;
        for (const auto& line : game.ctx.GetLog().Recent())
            n += line.text == std::string("Requested clip not found: ") + name ? 1 : 0;
        return n;
    }

    GameSettings& settings = game.World().CreateObject("Settings").AddComponent<GameSettings>();
    eng::AudioSource* fx = nullptr;
    AudioManager* audio = nullptr;

  private:
    std::vector<int> starts_;
};

TEST_F(AudioManagerTest, FrameModePlaysEachTypeOncePerFrameInTheOrderAsked) {
    game.Frame();
    audio->Play(FxType::WIN, FxPlayMode::FRAME, 0.8f, 1.0f);
    audio->Play(FxType::FAIL, FxPlayMode::FRAME, 1.0f, 1.5f);
    audio->Play(FxType::WIN, FxPlayMode::FRAME, 1.0f, 1.0f);
    EXPECT_EQ(Queued(), (std::vector<FxType>{FxType::WIN, FxType::FAIL}));
    game.Frame(); // the flush plays them and empties the queue
    EXPECT_TRUE(audio->Queue().empty());
    EXPECT_EQ(game.ctx.Get<eng::AudioSystem>().OneShotsOf(*fx), 2);
    audio->Play(FxType::WIN, FxPlayMode::FRAME, 1.0f, 1.0f);
    EXPECT_EQ(Queued(), (std::vector<FxType>{FxType::WIN})) << "a new frame takes the type again";
}

TEST_F(AudioManagerTest, SingleModeWaitsForTheClipToEnd) {
    game.RunSeconds(1.0f); // a SINGLE type cannot sound during its clip's first length of the run
    audio->Play(FxType::WIN, FxPlayMode::SINGLE, 1, 1);
    game.RunSeconds(0.25f);
    audio->Play(FxType::WIN, FxPlayMode::SINGLE, 1, 1);
    EXPECT_TRUE(audio->Queue().empty()) << "0.25 s into a 0.5 s clip";
    game.RunSeconds(0.3f);
    audio->Play(FxType::WIN, FxPlayMode::SINGLE, 1, 1);
    EXPECT_EQ(Queued(), (std::vector<FxType>{FxType::WIN}));
}

TEST_F(AudioManagerTest, SwitchesAndMissingClips) {
    game.Frame();
    settings.SetSoundEnabled(false);
    audio->Play(FxType::WIN, FxPlayMode::FRAME, 1, 1);
    EXPECT_TRUE(audio->Queue().empty());
    settings.SetSoundEnabled(true);
    audio->Play(FxType::WIN, FxPlayMode::FRAME, 1, 1);
    EXPECT_EQ(Queued(), (std::vector<FxType>{FxType::WIN})) << "a refused play leaves no trace in the flags";

    game.ctx.GetLog().ClearRecent();
    audio->Play(FxType::NONE, FxPlayMode::FRAME, 1, 1);
    audio->Play(FxType::COLLECT_COIN, FxPlayMode::FRAME, 1, 1);
    audio->Play(FxType::COLLECT_COIN, FxPlayMode::FRAME, 1, 1);
    EXPECT_EQ(NotFoundLines("COLLECT_COIN"), 2) << "logged on every call";
    EXPECT_EQ(NotFoundLines("NONE"), 0);
    EXPECT_EQ(Queued(), (std::vector<FxType>{FxType::WIN}));

    audio->SetSoundEnabled(false);
    EXPECT_EQ(game.Store().GetInt(AudioManager::SOUND_ENABLED_KEY, -1), 0);
    game.Frame();
    audio->Play(FxType::FAIL, FxPlayMode::FRAME, 1, 1);
    EXPECT_TRUE(audio->Queue().empty());
}

TEST_F(AudioManagerTest, FilterDropsOneTypeFromTheFrame) {
    game.Frame();
    audio->Play(FxType::WIN, FxPlayMode::FRAME, 1, 1);
    audio->Play(FxType::FAIL, FxPlayMode::FRAME, 1, 1);
    audio->FilterFxQueue(FxType::WIN);
    EXPECT_EQ(Queued(), (std::vector<FxType>{FxType::FAIL}));
}

// The runner phase calls the three convenience sounds on every contact, often every frame; each
// must thin them out to its own rate, play only its own clips, and (for two of them) play late.
TEST_F(AudioManagerTest, ConvenienceSoundsKeepTheirRateAndDelay) {
    struct Row {
        const char* name;
        void (*call)(AudioManager&);
        float interval; // seconds between accepted calls
        float delay;    // from the accepted call to the sound
        std::set<FxType> types;
    } rows[] = {
        {"PlayMarblesSound",
         [](AudioManager& a) { a.PlayMarblesSound(); },
         0.15f,
         0.0f,
         {FxType::MARBLES_1, FxType::MARBLES_2, FxType::MARBLES_3, FxType::MARBLES_4}},
        {"PlayBallSound",
         [](AudioManager& a) { a.PlayBallSound(); },
         1.0f,
         0.32f,
         {FxType::BALLS_1, FxType::BALLS_2}},
        {"PlayPlateSound", [](AudioManager& a) { a.PlayPlateSound(); }, 0.8f, 0.08f, {FxType::PLATE_2}},
    };
    constexpr float kFrame = GameWorld::kStep;
    constexpr float kSlack = 1e-3f; // frame times are sums of 1/60 in floats
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Past every earlier row's throttle and delayed plays.
        game.RunSeconds(2.0f);
        StartedSinceLastAsked();
        const float firstCall = game.ctx.GetTime().TimeF();
        std::vector<float> times;
        std::set<FxType> seen;
        for (int frame = 0; frame < 600; ++frame) {
            row.call(*audio);
            game.Frame();
            for (FxType type : StartedSinceLastAsked()) {
                EXPECT_EQ(row.types.count(type), 1u) << FxTypeName(type);
                seen.insert(type);
                times.push_back(game.ctx.GetTime().TimeF());
            }
        }
        ASSERT_GE(times.size(), 2u);
        // The sound comes in the frame whose step passes the delay.
        EXPECT_GE(times[0] - firstCall, row.delay - kSlack);
        EXPECT_LE(times[0] - firstCall, row.delay + kFrame + kSlack);
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], row.interval - kSlack) << "sound " << i;
            EXPECT_LE(times[i] - times[i - 1], row.interval + kFrame + kSlack) << "sound " << i;
        }
        EXPECT_EQ(seen, row.types) << "every clip of the set is drawn in ten seconds";
    }
}

TEST_F(AudioManagerTest, ADelayedSoundTestsTheSwitchWhenItFires) {
    game.RunSeconds(1.0f);
    StartedSinceLastAsked();
    audio->PlayBallSound();
    game.RunSeconds(0.1f);
    settings.SetSoundEnabled(false); // before the ball sound's 0.32 s are up
    int started = 0;
    for (int frame = 0; frame < 30; ++frame) {
        game.Frame();
        started += static_cast<int>(StartedSinceLastAsked().size());
    }
    EXPECT_EQ(started, 0);
    settings.SetSoundEnabled(true);
    audio->PlayBallSound(); // still inside the second the dropped call took
    game.RunSeconds(0.5f);
    EXPECT_EQ(StartedSinceLastAsked().size(), 0u) << "the refused sound still used up its throttle";
}

// Headless runs and tests have no sound device: the scene's clips must load all the same, or
// every effect would only log that its clip is missing.
TEST(AudioManagerScene, EveryEffectHasAClipWithoutASoundDevice) {
    GameWorld game;
    ASSERT_TRUE(game.ctx.Get<eng::AudioSystem>().UsingNullBackend());
    game.LoadMainScene();
    game.Frame();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    std::set<const eng::AudioClip*> distinct;
    for (int i = 1; i < kFxTypeCount; ++i) {
        const FxType type = static_cast<FxType>(i);
        SCOPED_TRACE(FxTypeName(type));
        const eng::AudioClipPtr& clip = audio->fxAudioClips[i];
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->Length(), 0.05f);
        EXPECT_LE(clip->Length(), 1.5f) << "effects are short";
        distinct.insert(clip.get());
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kFxTypeCount - 1)) << "one clip of its own per effect";

    game.ctx.GetLog().ClearRecent();
    for (int i = 1; i < kFxTypeCount; ++i)
        audio->Play(static_cast<FxType>(i), FxPlayMode::FRAME, 1, 1);
    game.Frame();
    for (const auto& line : game.ctx.GetLog().Recent())
        EXPECT_EQ(line.text.find("Requested clip not found"), std::string::npos) << line.text;
    for (int i = 1; i < kFxTypeCount; ++i)
        EXPECT_EQ(audio->PlayedCount(static_cast<FxType>(i)), 1) << FxTypeName(static_cast<FxType>(i));

    // The music loops from the start; the diamond's source has its ping ready for the cannon phase.
    const eng::AudioSource* music = audio->musicAudioSource.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->clip);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_NE(audio->diamondHitAudioSource.Get(), nullptr);
    EXPECT_TRUE(audio->diamondHitAudioSource.Get()->clip);
}

TEST(AudioManagerScene, MusicSwitchedOffAtStartCanBeSwitchedOnAgain) {
    GameWorld game;
    game.Store().SetInt(AudioManager::MUSIC_ENABLED_KEY, 0);
    game.LoadMainScene();
    game.Frame();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    eng::AudioSource* music = audio->musicAudioSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->IsPlaying());
    audio->SetMusicEnabled(true);
    game.Frame();
    EXPECT_TRUE(music->IsPlaying());
    audio->SetMusicEnabled(false);
    game.Frame();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(game.Store().GetInt(AudioManager::MUSIC_ENABLED_KEY, -1), 0);
}

} // namespace
} // namespace Halvio
