// The main scene's runner rig, small enough for tests: the game manager, Controls, the shipped plate, the
// two baskets riding beside the road, the runner camera on its follow rig with the plate's
// clamps, a light and the level parent. Levels come from content/levels (or from test text).
//
//   RunnerWorld w;                       // a GameWorld with the rig loaded, tutorial done
//   w.LoadLevelsAndRun({"levels/Level_Test"});
#pragma once

#include "src/game/GMgr.h"
#include "src/runner/Basket.h"
#include "src/runner/Controls.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerStartArea.h"
#include "src/runner/RunRecorder.h"
#include "tests/src/support/GameFixture.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Halvio::test {

// A gutter beside the road: floor, walls (the inner one below the road's top), and a trigger
// volume inside, on one kinematic body.
inline std::string BasketJson(const std::string& name, float x, bool right) {
    const float s = right ? 1.0f : -1.0f;
    auto box = [](const std::string& n, float px, float py, float pz, float sx, float sy, float sz,
                  const char* collider, bool visible) {
        return "{\"name\": \"" + n + "\", \"position\": [" + std::to_string(px) + ", " + std::to_string(py) +
               ", " + std::to_string(pz) +
               "], \"components\": [{\"type\": \"TrackShape\", \"fields\": {\"shape\": \"Box\", " +
               "\"size\": [" + std::to_string(sx) + ", " + std::to_string(sy) + ", " + std::to_string(sz) +
               "], \"collider\": \"" + collider + "\", \"visible\": " + (visible ? "true" : "false") +
               ", \"color\": \"#8FA8C8\"}}]}";
    };
    return "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(x) +
           ", 0, 27], \"components\": [" +
           "{\"type\": \"TrackShape\", \"fields\": {\"body\": \"Kinematic\", \"collider\": \"None\", "
           "\"visible\": false}}," +
           "{\"type\": \"Basket\", \"fields\": {\"RightBasket\": " + (right ? "true" : "false") + "}}]," +
           "\"children\": [" + box("Floor", 0, -1.7f, 0, 2.5f, 0.2f, 40, "Solid", true) + "," +
           box("InnerWall", -s * 1.2f, -0.95f, 0, 0.1f, 1.3f, 40, "Solid", true) + "," +
           box("OuterWall", s * 1.2f, -0.6f, 0, 0.1f, 2.0f, 40, "Solid", true) + "," +
           box("BackWall", 0, -0.95f, -20, 2.5f, 1.3f, 0.1f, "Solid", true) + "," +
           box("FrontWall", 0, -0.95f, 20, 2.5f, 1.3f, 0.1f, "Solid", true) + "," +
           box("Inside", 0, -1.0f, 0, 2.3f, 1.2f, 39.6f, "Trigger", false) + "]}";
}

inline std::string RigSceneJson(const std::vector<std::string>& levels) {
    std::string list;
    for (const std::string& l : levels)
        list += (list.empty() ? "\"" : ", \"") + l + "\"";
    return R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GMgr", "fields": {
      "Levels": [)" +
           list + R"(], "LevelParent": "Level Parent", "Player": "Plate",
      "LeftBasket": "LeftBasket", "RightBasket": "RightBasket", "cameraFollow": "Camera Rig",
      "cameraDefaultRotation": [42, 0, 0]}}]},
  {"name": "Controls", "components": [{"type": "Controls"}]},
  {"name": "Level Parent"},
  {"name": "Light", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {"intensity": 1.1}}]},
  {"name": "Camera Rig", "position": [0, 16, -1], "components": [
      {"type": "CameraFollow", "fields": {"Target": "Plate", "Offset": [0, 16, -1]}}],
   "children": [
      {"name": "Main Camera", "tag": "MainCamera", "rotation": [42, 0, 0], "components": [
          {"type": "Camera", "fields": {"fieldOfView": 60}},
          {"type": "CameraShake"},
          {"type": "CameraScaler", "fields": {"cam": "Camera Rig/Main Camera", "cameraFollow": "Camera Rig"}}]},
      {"name": "LeftClamp", "position": [-4.2, -16, 7.5]},
      {"name": "RightClamp", "position": [4.2, -16, 7.5]},
      {"name": "BackClamp", "position": [0, -16, 9.5]},
      {"name": "FrontClamp", "position": [0, -16, 25]}]},
  {"name": "Plate", "tag": "Player", "position": [0, 0, 9.5], "scale": [1, 1, 1.15], "components": [
      {"type": "TrackShape", "fields": {"body": "Kinematic", "collider": "None", "visible": false}},
      {"type": "PlayerController", "fields": {"SpeedMultiplier": 12, "CursorSpeed": 1,
          "LeftClamp": "Camera Rig/LeftClamp", "RightClamp": "Camera Rig/RightClamp",
          "BackClamp": "Camera Rig/BackClamp", "FrontClamp": "Camera Rig/FrontClamp"}}],
   "children": [{"template": "prefabs/PlatePusher"}]},
  )" + BasketJson("LeftBasket", -4.75f, false) +
           ",\n" + BasketJson("RightBasket", 4.75f, true) + R"(,
  {"template": "prefabs/BallHint"}
]})";
}

// A GameWorld holding the rig.
class RunnerWorld : public GameWorld {
  public:
    // files: content that exists for this world only (path, JSON), added before the scene loads.
    explicit RunnerWorld(const std::vector<std::string>& levels = {"levels/Level_Test"}, uint64_t seed = 1,
                         const std::vector<std::pair<std::string, std::string>>& files = {})
        : GameWorld(seed) {
        Store().SetInt("tutorial_done", 1);
        for (const auto& [path, json] : files)
            AddFile(path, json);
        AddFile("scenes/RunnerRig", RigSceneJson(levels));
        LoadScene("RunnerRig");
    }

    GMgr& Manager() { return *GMgr::Instance(); }
    PlayerController& Plate() { return *Manager().Player; }
    Controls& Touch() { return *Controls::Instance(); }
    RunnerStartArea* StartArea() {
        auto all = World().FindObjectsOfType<RunnerStartArea>();
        return all.empty() ? nullptr : all.front();
    }
    // Frames until the loaded level waits for its first press.
    bool RunUntilArmed(float maxSeconds = 5.0f) {
        return RunUntil([this] { return StartArea() && StartArea()->Armed(); }, maxSeconds);
    }
    const std::vector<RunRecord>& Runs() { return RunRecorder::Of(ctx).Runs(); }
    // A level object by its path below the level copy ("Balls/Ball_003").
    eng::Object& InLevel(const std::string& path) {
        eng::Transform* t =
            Manager().CurrentLevel() ? Manager().CurrentLevel()->GetTransform().Find(path) : nullptr;
        if (!t) throw std::runtime_error("no " + path + " in the level");
        return t->GetObject();
    }
    template <class T> T& InLevel(const std::string& path) {
        T* c = InLevel(path).GetComponent<T>();
        if (!c) throw std::runtime_error(path + " has no such component");
        return *c;
    }
    // The first press of the level (the start area starts it), then the frame it takes effect.
    void StartRun() {
        Input().Script().MouseDown(Plate().cursorPos);
        RunFrames(2);
    }
};

} // namespace Halvio::test
