/*
 * Throws the cube each time it is handed out and checks its height on every update until GamePool
 * can take it back. The same copy flies many times, so OnSpawned has to undo what the last flight
 * left behind.
 */
#include "src/services/TestGamePoolCube.h"

#include "engine/core/Context.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "src/persistence/Const.h"
#include "src/services/GamePool.h"

namespace Halvio {

void TestGamePoolCube::OnSpawned() {
    eng::Random& random = Ctx().GetRandom();
    const auto& cubes = Constants::Const::Materials().cube;
    if (!cubes.empty())
        if (eng::MeshRenderer* r = GetComponent<eng::MeshRenderer>())
            r->SetSharedMaterial(cubes[static_cast<size_t>(random.Range(0, static_cast<int>(cubes.size())))]);
    if (eng::Rigidbody* rb = GetComponent<eng::Rigidbody>()) {
        // Speed and spin of the last flight are cleared first; only the velocity is then set
        // again.
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
        const float r1 = random.Range(-10.0f, 10.0f);
        const float r2 = random.Range(-10.0f, 10.0f);
        rb->SetVelocity(eng::Vec3{0, 1, 0} * 10.0f + eng::Vec3{1, 0, 0} * r1 + eng::Vec3{0, 0, 1} * r2);
    }
}

void TestGamePoolCube::Update() {
    if (GetTransform().Position().y >= kReturnHeight) return;
    if (GamePool* pool = GamePool::Instance()) pool->Despawn(GetObject());
}

} // namespace Halvio
