#include "src/services/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "src/screens/GameSettings.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameFixture;

eng::AudioClipPtr Clip(const std::string& name, float seconds) {
    return std::make_shared<eng::AudioClip>(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 0), 8000, 1);
}

class AudioManagerTest : public GameFixture {
  protected:
    AudioManagerTest() {
        // Clips for two effects; every other effect has none.
        for (const char* name : {"WIN", "FAIL"})
            game.assets.Add<eng::AudioClip>(std::string(AudioManager::FX_FOLDER) + name,
                                            std::const_pointer_cast<eng::AudioClip>(Clip(name, 0.5f)));
        eng::Object& o = game.World().CreateObject("Audio");
        fx = &o.AddComponent<eng::AudioSource>();
        fx->playOnAwake = false;
        audio = &o.AddComponent<AudioManager>();
        audio->fxAudioSource = eng::Ref<eng::AudioSource>(fx);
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

} // namespace
} // namespace Halvio
