// A manual check of the real audio device, not a CTest test: plays the generated sounds through
// OpenAL in real time (a coin, then the win jingle overlapping it, then a ball at master volume 0) and prints
// what the system believed was playing. Point OpenAL Soft's wave writer at a file
// (ALSOFT_DRIVERS=wave, ALSOFT_CONF with [wave] file=out.wav) to hear it without speakers.
//
//   audio_check ASSETS_SOUNDS_DIR [--no-mute]   (--no-mute: the ball is heard, for comparison)
#include "engine/audio/Audio.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "assets/Sounds";
    const bool mute = !(argc > 2 && std::string(argv[2]) == "--no-mute");
    eng::Context ctx;
    auto& audio = ctx.Add<eng::AudioSystem>(ctx, eng::AudioBackendKind::OpenAL);
    std::printf("backend %s, %d voices\n", audio.Backend().Name(), audio.Backend().MaxVoices());
    auto& src = ctx.GetWorld().CreateObject("Speaker").AddComponent<eng::AudioSource>();
    auto coin = audio.LoadClip(dir + "/FX/COLLECT_COIN.wav");
    auto success = audio.LoadClip(dir + "/FX/WIN.wav");
    auto ball = audio.LoadClip(dir + "/FX/BALLS_1.wav");
    if (!coin || !success || !ball) return 1;

    const float step = 1.0f / 60.0f;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 0) src.PlayOneShot(coin);
        if (frame == 12) src.PlayOneShot(success, 0.7f); // while the coin still rings
        if (frame == 90) {
            if (mute) audio.SetMasterVolume(0.0f);
            src.PlayOneShot(ball); // must be silent in the output
        }
        if (frame == 0 || frame == 12 || frame == 20 || frame == 60 || frame == 90 || frame == 149)
            std::printf("frame %3d: %d voices sounding, source playing %d\n", frame, audio.SoundingVoices(),
                        src.IsPlaying() ? 1 : 0);
        ctx.Frame(step);
        std::this_thread::sleep_for(std::chrono::duration<float>(step));
    }
    return 0;
}
