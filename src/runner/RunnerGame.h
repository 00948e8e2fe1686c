// What the runner's components ask of the rest of the game, in one place: the game manager's
// level flags, whether a dialog holds the screen, and the sound and haptic calls. Each answers
// safely when its manager is not in the scene (a track piece tested on its own).
#pragma once

namespace Halvio {

class GMgr;
class MovableObject;

namespace RunnerGame {

GMgr* Manager();
enum class Miss { WrongBasket, FellOff };
// The miss cue: a quiet whoosh and a light tap, softer than the level's fail sound and jolt.
inline constexpr float kMissVolume = 0.8f;
// The life rule of baskets and death zones: a miss with a life left costs that life (false); a
// miss with none left fails the level (true: the caller plays its effects, then calls OnFail()).
// Either way the ball blinks, a red splash marks the spot (MissMarker) and the miss is counted for the failed
// dialog; a miss that only costs a life also sounds, vibrates lightly and empties one icon of the HUD's lives
// strip. After the finish line a miss is free and silent.
bool MissFailsLevel(MovableObject& ball, Miss kind);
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
void CountCoinsUp();
void FlashMineHit();

} // namespace RunnerGame

} // namespace Halvio
