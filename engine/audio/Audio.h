// engine/audio: the table of contents.
//
//   AudioSystem.h      the subsystem: clip loading, master volume, pause, voices, the per-frame flush
//   AudioSource.h      the component: clip, volume, pitch, loop, Play, Stop, PlayOneShot, IsPlaying
//   AudioClip.h        a sound in memory (16-bit PCM), its length in seconds
//   WavReader.h        WAV files to clips, with errors that name the file and the fault
//   AudioBackend.h     what the system needs of a device
//   NullAudioBackend.h the silent backend for headless runs; shows the gains it would mix
//   OpenAlBackend.h    OpenAL Soft
//
// Only OpenAlBackend.cpp talks to OpenAL. Typical use:
//   auto& audio = ctx.Add<AudioSystem>(ctx);            // AudioBackendKind::Null when headless
//   auto& src = object.AddComponent<AudioSource>();
//   src.PlayOneShot(audio.LoadClip("assets/Sounds/FX/WIN.wav"));
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/WavReader.h"
