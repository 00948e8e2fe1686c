#include "src/runner/DeathZone.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "src/game/GMgr.h"
#include "src/runner/Carrier.h"
#include "src/runner/MovableObject.h"
#include "src/runner/RunnerGame.h"

namespace Halvio {

void DeathZone::Awake() {
    if (zonePosition != ZonePosition::BACK) return;
    eng::Object* fx = particle.Get();
    eng::Camera* cam = eng::Camera::Main(Ctx());
    if (!fx || !cam) return;
    // Just behind the bottom edge of the view, where balls left behind disappear.
    eng::Vec3 p = fx->GetTransform().Position();
    p.z = cam->ScreenToWorldPoint(0.0f, 0.0f, 0.0f).z - 5.0f;
    fx->GetTransform().SetPosition(p);
}

void DeathZone::OnTriggerEnter(eng::Collider& other) {
    if (RunnerGame::GodMode()) return;
    MovableObject* m = Carried<MovableObject>(other);
    if (!m || RunnerGame::Failed() || m->objectType == ObjectType::Coin) return;
    // A zone standing in for a basket reads as a wrong basket to the player.
    const auto kind =
        zonePosition == ZonePosition::WRONGBUCKET ? RunnerGame::Miss::WrongBasket : RunnerGame::Miss::FellOff;
    if (!RunnerGame::MissFailsLevel(*m, kind)) return;
    if (eng::Object* fx = particle.Get()) {
        RunnerGame::FlashMineHit();
        if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) ps->Play(true);
    }
    RunnerGame::Fail();
}

} // namespace Halvio
