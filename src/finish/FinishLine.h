// The finish area of a level template. It holds everything the grinder and cannon phases use
// (grinder, bowls, cannon joints, castle, diamond, camera targets), builds the level's castle, and
// drives the bowl fill display that shows how much dust the three-level cycle has stored. GMgr
// finds it in the level copy and calls Initialize(); the plate crossing its volume ends the runner
// phase (the runner's finish trigger calls GMgr::FinishRunnerPhase()). A level may place the
// furniture itself or leave it to areaTemplate (FinishArea.h).
#pragma once

#include "engine/core/Object.h"
#include "src/finish/FinishAreaRefs.h"

#include <string>
#include <vector>

namespace eng {
class Rigidbody;
} // namespace eng

namespace Halvio {

class FinishLine : public eng::Component, public FinishAreaRefs {
  public:
    // [SECTION] Scene (the level template): the furniture comes from FinishAreaRefs.
    // [SECTION] Castle and bowl state
    int CastlePartsCollected = 0;
    int CastlePartsRequired = 0;
    std::vector<eng::Ref<eng::Rigidbody>> castlePartsRBs;
    eng::Ref<eng::Object> castle; // the castle copy made by Initialize
    bool DiamondRevealed = false;
    // False from the castle's copy until the first dust grain meets one of its parts.
    bool CastleAwake() const { return castleAwake_; }
    eng::Vec3 bowlDefaultPos{}; // written by GMgr when the level loads
    // The finish area's furniture, copied under the finish line on creation when the level names
    // no bowls of its own (FinishArea); "" for none.
    static constexpr const char* kDefaultAreaTemplate = "prefabs/FinishArea";
    std::string areaTemplate = kDefaultAreaTemplate;

    static constexpr float kRevealImpulse = 30.0f;
    static constexpr float kDiamondRevealY = 20.0f; // local y the diamond rises to
    static constexpr float kProgressStep = 0.115f;  // seconds between two shown fill values

    // [SECTION] Operations
    // Builds the castle of this level ((LevelTotal / 3) mod n of GMgr's castle templates) at
    // castleTargetPos, held still until it is hit, and shows the stored bowl fill (cleared on the
    // first level of a cycle).
    void Initialize();
    // The bowl fill counts up (or down) to this grinding's target percent and stores it.
    void AnimateProgress();
    // The whole castle becomes loose: its parts stop being held in place. Called by the first dust
    // grain that meets a part, and by the reveal.
    void WakeCastle();
    // Pushes the castle's parts away from the platform and lifts the diamond out.
    void RevealDiamond();
    void BreakDiamond();
    // The fill display: "<percent>%" and the slider at percent / 100.
    void ShowProgress(int percent);
    // The fill display (the canvas that holds bowlProgressSlider) on or off: off from Initialize,
    // on once the runner phase has ended (GMgr), off again when the cannon phase begins.
    void ShowBowlFill(bool on);
    bool BowlFillShown() const;
    // The target percent of AnimateProgress for a cycle position (random in its band).
    int ProgressTarget(int dustLevelMod);
    // Whether a world point lies within the bowls: over their floor, between their walls and no
    // higher than half a metre above the walls' top. The bowls' box is taken by Initialize, before
    // any dust rides with them; it follows the bowls when they move (not when they turn).
    bool InBowls(eng::Vec3 world) const;

  protected:
    void Awake() override;

  private:
    void MeasureBowls();
    eng::Object* BowlFillRoot() const;

    bool castleAwake_ = false;
    bool bowlsMeasured_ = false;
    eng::Vec3 bowlsMin_{}; // relative to the bowls' position
    eng::Vec3 bowlsMax_{};
};

} // namespace Halvio
