/*
 * Writes a button's text to all its labels and swaps its two looks, passing over references that
 * yield no object.
 */
#include "src/screens/ColorButton.h"

#include "engine/ui/Text.h"

namespace Halvio {

void ColorButton::SetText(const std::string& text) {
    for (const eng::Ref<eng::Text>& t : texts)
        if (eng::Text* label = t.Get()) label->SetText(text);
}

void ColorButton::ToggleActive(bool active) {
    active_ = active;
    if (eng::Object* o = wrapperActive.Get()) o->SetActive(active);
    if (eng::Object* o = wrapperInactive.Get()) o->SetActive(!active);
}

} // namespace Halvio
