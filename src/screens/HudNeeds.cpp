/*
 * Checks that a scene template sets the UI objects its screens need, and returns the first gap as
 * a ContentError naming the file, object and field. The checks run in a fixed order and stop at
 * the first failure, so one problem is reported at a time; an empty Result means that all passed.
 */
#include "src/screens/HudNeeds.h"

#include "engine/core/Template.h"
#include "src/dialogs/HalvioButton.h"
#include "src/dialogs/HalvioButtonEventTrigger.h"
#include "src/screens/ProgressPanel.h"
#include "src/screens/ScreenTextAnimation.h"
#include "src/screens/UIMgr.h"

#include <initializer_list>
#include <string>

namespace Halvio {

namespace {

using eng::ContentError;
using eng::Result;
using eng::Template;

// The first T of the scene must name each of the fields; a scene without a T needs nothing.
template <class T>
Result<void> NeedFields(const Template& scene, const char* type, std::initializer_list<const char*> fields,
                        const char* why) {
    const int index = scene.FirstComponentIndex<T>();
    if (index < 0) return {};
    // Fields are matched by name as text, so the compiler does not notice a renamed member; the
    // lists in CheckHudNeeds must be kept in step by hand.
    for (const char* field : fields)
        if (!scene.SetsField(index, field))
            return ContentError{scene.File(), scene.ComponentObjectPath(index),
                                std::string(type) + "." + field, std::string("no object is set; ") + why};
    return {};
}

Result<void> NeedThreeEntries(const Template& scene) {
    std::string path;
    const ProgressPanel* panel = scene.PeekFirst<ProgressPanel>(&path);
    // A scene without the panel passes; with one, both 2 and 4 entries are refused. The message
    // below spells out 3 itself, so it has to change together with kEntries.
    if (!panel || panel->entries.size() == ProgressPanel::kEntries) return {};
    return ContentError{scene.File(), path, "ProgressPanel.entries",
                        "the strip shows the three levels of a cycle: it needs exactly 3 entries, not " +
                            std::to_string(panel->entries.size())};
}

} // namespace

// Tests each object in the template, not just the first button. Both components must be on the
// same object: a trigger on a parent or child does not count.
Result<void> CheckHalvioButtons(const Template& t) {
    for (int i = 0; i < t.ObjectCount(); ++i)
        if (t.PeekOn<HalvioButton>(i) && !t.PeekOn<HalvioButtonEventTrigger>(i))
            return ContentError{t.File(), t.ObjectPath(i), "HalvioButton",
                                "a HalvioButton takes its presses through a HalvioButtonEventTrigger on the "
                                "same object; add one, with the button's action on its \"Up\" entry"};
    return {};
}

Result<void> CheckHudNeeds(const Template& scene) {
    if (auto r = NeedFields<UIMgr>(
            scene, "UIMgr",
            {"menuPanel", "levelNumberText", "coinsValue", "mainCanvas", "phase1Panel", "phase1Slider",
             "phase1ProgressText", "phaseCannonPanel", "phaseCannonSlider", "phaseCannonText", "grindPanel",
             "grindButton", "phaseCannonBulletCountPanel", "phaseCannonBulletCountText",
             "cannonDragToShootPanel", "cannonCursor"},
            "the HUD shows and hides it as the level goes on (set it to the HUD object's path)");
        !r)
        return r;
    if (auto r = NeedFields<ProgressPanel>(scene, "ProgressPanel", {"entries"},
                                           "the strip writes the level numbers into its entries");
        !r)
        return r;
    // Runs after the field check, so a list that was never set is reported as unset rather than as
    // a wrong count.
    if (auto r = NeedThreeEntries(scene); !r) return r;
    if (auto r = NeedFields<ScreenTextAnimation>(scene, "ScreenTextAnimation", {"messageText", "cg"},
                                                 "the screen text writes its message there and fades it");
        !r)
        return r;
    return CheckHalvioButtons(scene);
}

} // namespace Halvio
