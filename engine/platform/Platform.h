// engine/platform: the table of contents.
//
//   Screen.h        the game's own resolution, the window size, the letterbox mapping and the
//                   display settings the game may change (vsync, frame rate, sleep, multi-touch)
//   GlSurface.h     what the renderer needs of the window: a current GL or GLES context
//   Window.h        the SDL2 window and GL context, the event pump, fullscreen, the message box
//   AppLifecycle.h  paused while minimised or in the background; listeners for pause and resume
//   FrameClock.h    the windowed loop's clock: target frame rate and real frame time
//   Input.h         touches, mouse buttons, keys polled per frame; emulation between mouse and touch
//   InputEvent.h    one raw input event and the Key enum
//   InputScript.h   scripted input, frame by frame, for tests, headless runs and the bot
//   PlatformInfo.h  real or emulated platform, app version, links, reachability, native alert
//   UrlLauncher.h   which links may open and how the browser is started (no shell)
//
// Only Window.cpp talks to SDL. Everything else works headless, with no SDL initialised: a run
// without a window has a Screen, an Input fed by its script and a PlatformInfo.
//
// Typical set-up of a windowed run:
//   ctx.Add<Screen>(); ctx.Add<AppLifecycle>(ctx);
//   auto& platform = ctx.Add<PlatformInfo>(ctx, kind);
//   ctx.Add<Input>(ctx).mouseEmulatesTouch = platform.IsMobile(); // an emulated phone gets touches
//   std::string error;
//   if (auto w = Window::Create(ctx, options, &error)) ctx.Adopt<Window>(std::move(w));
// and its loop:
//   while (!ctx.QuitRequested()) {
//       if (window.Paused()) { window.PumpWhilePaused(100); continue; }
//       ctx.Frame(clock.Tick(screen.targetFrameRate, window.VSyncActive()));
//   }
#pragma once

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/GlSurface.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/platform/Window.h"
