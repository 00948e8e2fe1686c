// What the runner's components ask of the rest of the game, in one place: the game manager's
// level flags, whether a dialog holds the screen, and the sound and haptic calls. Each answers
// safely when its manager is not in the scene (a track piece tested on its own).
#pragma once

namespace Halvio {

class GMgr;

namespace RunnerGame {

GMgr* Manager();
// The life rule of baskets and death zones: a miss with a life left costs that life (false); a
// miss with none left fails the level (true: the caller plays its effects, then calls OnFail()).
// After the finish line a miss is free.
bool MissFailsLevel();
void Fail();
bool GodMode();
bool Finished();
bool Failed();
bool DialogsOpen();
void PlayBallSound();
void PlayPlateSound();
void PlayCoinSound();
void VibrateMovable();
void VibrateCoin();
void RefreshProgress();
void FlashMineHit();

} // namespace RunnerGame

} // namespace Halvio
