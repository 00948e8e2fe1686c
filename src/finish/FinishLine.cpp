/*
 * Sets up the finish area and runs its castle, bowl display and diamond. Awake brings in the
 * furniture first, because Initialize needs those references to place the castle, measure the
 * bowls and show the stored fill. Castle bodies are gathered once into castlePartsRBs; WakeCastle
 * later frees them and RevealDiamond pushes them outwards. The fill percent lives in Storage
 * between levels: Initialize shows it, and AnimateProgress counts on from it and writes the new
 * one.
 */
#include "src/finish/FinishLine.h"

#include "engine/core/Context.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/finish/FinishArea.h"
#include "src/finish/FinishDiamond.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Halvio {

void FinishLine::Awake() {
    // The bowls alone decide: a level that sets bowlsWrapper gets no template copy, even if other
    // references are unset.
    if (bowlsWrapper || areaTemplate.empty()) return;
    eng::Resources* resources = Ctx().Find<eng::Resources>();
    // A missing resource service is turned into a failed result, so both kinds of failure are
    // reported in one place below.
    auto t = resources ? resources->LoadTemplate(areaTemplate)
                       : eng::Result<eng::TemplatePtr>(eng::ContentError{});
    if (!t) {
        Ctx().GetLog().Error("FinishLine: the finish area " + areaTemplate +
                             " cannot be made: " + t.Error().ToString());
        return;
    }
    eng::Object& area = (*t)->Instantiate(GetObject().GetWorld(), &GetTransform());
    if (const FinishArea* refs = area.GetComponent<FinishArea>())
        FillFrom(*refs);
    else
        Ctx().GetLog().Error("FinishLine: the root of " + areaTemplate + " carries no FinishArea");
}

void FinishLine::Initialize() {
    GMgr* gm = GMgr::Instance();
    eng::Log& log = Ctx().GetLog();
    const auto* templates = gm ? &gm->castlesTemplates : nullptr;
    const int n = templates ? static_cast<int>(templates->size()) : 0;
    if (n == 0) {
        log.Error("FinishLine: the game manager lists no castle templates; the level has no castle");
    } else {
        // Each castle serves three totals in a row: with four templates, 0 to 2 give index 0, 3 to
        // 5 give 1, and 12 starts over at 0. The remainder of a negative total is negative, hence
        // the shift by n on the next line: -3 gives -1, which becomes 3.
        const int index = (Storage::LevelTotal.Value() / 3) % n;
        eng::TemplatePtr t = (*templates)[static_cast<size_t>(index < 0 ? index + n : index)].Get();
        if (!t) {
            log.Error("FinishLine: castle template " + std::to_string(index) + " could not be loaded");
        } else {
            eng::Object& copy = t->Instantiate(GetObject().GetWorld());
            copy.GetTransform().SetParent(&GetTransform(), true);
            if (eng::Object* target = castleTargetPos.Get())
                copy.GetTransform().SetPosition(target->GetTransform().Position());
            castle = copy.SelfRef();
            // Counts direct children only, whereas the loop below collects bodies from the whole
            // hierarchy, so the two numbers can differ if a template nests its parts.
            CastlePartsRequired = copy.GetTransform().ChildCount();
            castlePartsRBs.clear();
            // A castle of loose blocks sways and sheds a few while it settles; held, it stands as
            // built, and only the cannon's hits bring parts down (and fill the castle bar).
            for (eng::Rigidbody* rb : copy.GetComponentsInChildren<eng::Rigidbody>(true)) {
                rb->SetKinematic(true);
                castlePartsRBs.emplace_back(rb);
            }
            castleAwake_ = false;
        }
    }
    CastlePartsCollected = 0;
    MeasureBowls();
    ShowBowlFill(false);
    if (gm)
        GMgr::OnGameStateChanged().Add(*this, [this](GameState state) {
            if (state == GameState::CANNON) ShowBowlFill(false);
        });
    // Without a castle nothing hides the gem.
    if (FinishDiamond* gem = diamond.Get()) gem->Revealed = !castle;
    // Cleared before the value is shown, or a new cycle would open with the fill of the last one.
    if (gm && gm->dustLevelMod == 0) Storage::BowlPreviousProgressValue.SetValue(0);
    ShowProgress(Storage::BowlPreviousProgressValue.Value());
}

void FinishLine::ShowProgress(int percent) {
    if (eng::Text* text = bowlProgressText.Get()) text->SetText(std::to_string(percent) + "%");
    if (eng::Slider* slider = bowlProgressSlider.Get())
        slider->SetValue(static_cast<float>(percent) / 100.0f);
}

void FinishLine::MeasureBowls() {
    bowlsMeasured_ = false;
    eng::Transform* bowls = bowlsWrapper.Get();
    if (!bowls) return;
    const eng::Vec3 origin = bowls->Position();
    for (eng::MeshRenderer* r : bowls->GetObject().GetComponentsInChildren<eng::MeshRenderer>(true)) {
        const eng::Bounds b = r->WorldBounds();
        const eng::Vec3 lo = b.Min() - origin, hi = b.Max() - origin;
        // The first box is taken as it is. Growing from the zeroed fields would stretch the result
        // to include the bowls' origin.
        if (!bowlsMeasured_) {
            bowlsMin_ = lo;
            bowlsMax_ = hi;
            bowlsMeasured_ = true;
            continue;
        }
        bowlsMin_ = {std::min(bowlsMin_.x, lo.x), std::min(bowlsMin_.y, lo.y), std::min(bowlsMin_.z, lo.z)};
        bowlsMax_ = {std::max(bowlsMax_.x, hi.x), std::max(bowlsMax_.y, hi.y), std::max(bowlsMax_.z, hi.z)};
    }
}

bool FinishLine::InBowls(eng::Vec3 world) const {
    const eng::Transform* bowls = bowlsWrapper.Get();
    if (!bowls || !bowlsMeasured_) return false;
    const eng::Vec3 p = world - bowls->Position();
    return p.x >= bowlsMin_.x && p.x <= bowlsMax_.x && p.z >= bowlsMin_.z && p.z <= bowlsMax_.z &&
           p.y >= bowlsMin_.y && p.y <= bowlsMax_.y + 0.5f;
}

// The nearest object at or above the slider that carries a canvas, within this finish line.
eng::Object* FinishLine::BowlFillRoot() const {
    const eng::Slider* slider = bowlProgressSlider.Get();
    // The climb stops short of the finish line's own object, so hiding the display cannot switch
    // off the whole finish area. With no canvas on the way there is nothing to show or hide.
    for (eng::Transform* t = slider ? &slider->GetTransform() : nullptr; t && t != &GetTransform();
         t = t->Parent())
        if (t->GetObject().GetComponent<eng::Canvas>()) return &t->GetObject();
    return nullptr;
}

void FinishLine::ShowBowlFill(bool on) {
    if (eng::Object* root = BowlFillRoot()) root->SetActive(on);
}

bool FinishLine::BowlFillShown() const {
    const eng::Object* root = BowlFillRoot();
    return root && root->ActiveInHierarchy();
}

// The bands rise through a cycle without overlapping; a position other than 0 or 1 means full.
int FinishLine::ProgressTarget(int dustLevelMod) {
    eng::Random& random = Ctx().GetRandom();
    if (dustLevelMod == 0) return random.Range(25, 45);
    if (dustLevelMod == 1) return random.Range(46, 80);
    return 100;
}

void FinishLine::AnimateProgress() {
    const GMgr* gm = GMgr::Instance();
    const int target = ProgressTarget(gm ? gm->dustLevelMod : 0);
    const int start = Storage::BowlPreviousProgressValue.Value();
    eng::Ref<FinishLine> self(this);
    eng::SequenceHandle seq = eng::tween::Manager().Sequence();
    for (int i = 0; i < 19; ++i) {
        // Steps are twentieths of the way, cut to whole percents. From 30 to 70 they show 30, 32
        // and so on up to 66 at i = 18; the callback after the loop then jumps to exactly 70 at 19
        // * 0.115 = 2.185 seconds.
        const float shown =
            static_cast<float>(target - start) / 20.0f * static_cast<float>(i) + static_cast<float>(start);
        const int value = static_cast<int>(shown);
        seq.InsertCallback(static_cast<float>(i) * kProgressStep, [self, value] {
            if (FinishLine* f = self.Get()) f->ShowProgress(value);
        });
    }
    seq.InsertCallback(19.0f * kProgressStep, [self, target] {
        if (FinishLine* f = self.Get()) f->ShowProgress(target);
    });
    // Stored only on completion, so a count that is cut short leaves the old percent as the next
    // starting point.
    seq.OnComplete([target] { Storage::BowlPreviousProgressValue.SetValue(target); });
    seq.SetLink(GetObject().SelfRef());
}

void FinishLine::WakeCastle() {
    // Grains call this on each castle hit, so repeats must cost nothing and leave the bodies
    // alone.
    if (castleAwake_) return;
    castleAwake_ = true;
    for (const eng::Ref<eng::Rigidbody>& ref : castlePartsRBs) {
        eng::Rigidbody* rb = ref.Get();
        if (!rb) continue;
        rb->SetKinematic(false);
        rb->WakeUp();
    }
}

void FinishLine::RevealDiamond() {
    // Has to come before the push: a kinematic body does not respond to forces.
    WakeCastle();
    const eng::Vec3 centre = platform ? platform->GetTransform().Position() : GetTransform().Position();
    for (const eng::Ref<eng::Rigidbody>& ref : castlePartsRBs) {
        eng::Rigidbody* rb = ref.Get();
        if (!rb) continue;
        eng::Vec3 d = rb->Position() - centre;
        // Height is dropped so that the push is purely sideways and gravity alone brings the parts
        // down.
        d.y = 0;
        const float length = d.Length();
        // A part right above the centre has no sideways direction, and dividing by its length
        // would give a useless vector. It simply falls.
        if (length <= 1e-5f) continue;
        // The impulse is the same at each distance. At CastlePart's mass of 0.6 it adds 30 / 0.6 =
        // 50 units per second.
        rb->AddForce(d / length * kRevealImpulse, eng::ForceMode::Impulse);
    }
    if (FinishDiamond* gem = diamond.Get()) {
        // FinishDiamondCollider ignores bullets until this is set, so hits count from the start of
        // the half-second rise.
        gem->Revealed = true;
        eng::tween::Manager().LocalMoveY(gem->GetTransform(), kDiamondRevealY, 0.5f);
    }
}

void FinishLine::BreakDiamond() {
    // The hit count is not checked here; whether the gem has earned its burst is up to the caller.
    if (FinishDiamond* gem = diamond.Get()) gem->Explode();
}

} // namespace Halvio
