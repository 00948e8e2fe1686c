// Colour-blind mode: while the player's switch is on (GameSettings::ColourBlindMode), every ball
// carries the shape of its colour, a ring for the left colour and a star for the right, and each
// basket's row of marker balls carries the shape of the balls it takes, so no level needs colour
// to be told apart. The shapes are drawn on the side of the ball that faces the camera whichever
// way it rolls.
//
// A mark is a child object with a renderer only: no collider, no body, no component the track
// reads, so the run plays exactly as without it. Marks come with every level load and with the
// switch, and leave with it.
#pragma once

#include "engine/core/Material.h"
#include "engine/core/Object.h"
#include "src/runner/ObjectType.h"

#include <vector>

namespace Halvio {

class ColourBlindMarks : public eng::Component {
  public:
    static constexpr const char* kMarkName = "ColourMark";
    // Width of the shape over the width of what it marks.
    static constexpr float kMarkShare = 0.7f;

    // The shapes' colour: dark, so it reads on both ball colours.
    eng::Color markColor{0.09f, 0.1f, 0.2f, 1.0f};

    // Marks every ball and basket marker now when the switch is on, takes every mark away when off.
    void Refresh();
    int MarkCount() const;
    // The mesh name of a colour's shape (GameMeshes::kMarkRing or kMarkStar); none for coins.
    static const char* ShapeOf(ObjectType type);

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Mark {
        eng::Ref<eng::Object> object;
        eng::Ref<eng::Object> target;
        float radius;
    };
    void MarkObject(eng::Object& target, ObjectType type);
    void Clear();
    const eng::MaterialPtr& MarkMaterial();

    std::vector<Mark> marks_;
    eng::MaterialPtr material_;
};

} // namespace Halvio
