/*
 * Shows one skin's state and passes its clicks to the shop dialog above it. Awake finds that
 * dialog and hooks up the Button, if there is one; Refresh then reads the selection and unlock
 * from Storage, so it must run again after either changes.
 */
#include "src/screens/ShopSkinButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/persistence/Storage.h"
#include "src/screens/ShopDialog.h"

namespace Halvio {

namespace {
template <class C> void Show(const eng::Ref<C>& c, bool shown) {
    if (C* p = c.Get()) p->GetObject().SetActive(shown);
}
} // namespace

void ShopSkinButton::Awake() {
    for (eng::Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (ShopDialog* d = t->GetObject().GetComponent<ShopDialog>()) {
            shopDialog = eng::Ref<ShopDialog>(d);
            break;
        }
    if (eng::Button* b = GetObject().GetComponent<eng::Button>()) {
        button = eng::Ref<eng::Button>(b);
        eng::Ref<ShopSkinButton> self(this);
        // The listener holds a Ref and tests it on each click, rather than relying on a bare this
        // pointer.
        b->AddListener([self] {
            if (ShopSkinButton* s = self.Get()) s->OnButtonClick();
        });
        b->interactable = true;
    }
}

void ShopSkinButton::OnButtonClick() {
    if (ShopDialog* d = shopDialog.Get()) d->OnSkinButtonClicked(*this);
}

void ShopSkinButton::SetSelected(bool selected) {
    Show(selectedFrame, selected);
}

// Padlock and icon are never meant to show together: locking shows one and hides the other.
void ShopSkinButton::SetLocked(bool locked) {
    Show(padlock, locked);
    if (eng::Object* o = iconWrapper.Get()) o->SetActive(!locked);
}

void ShopSkinButton::SetRollFrame(bool shown) {
    Show(rollFrame, shown);
}

bool ShopSkinButton::RollFrameShown() const {
    const eng::Image* f = rollFrame.Get();
    return f && f->GetObject().ActiveSelf();
}

// ButtonIndex is used directly as the skin id, so it must be set to a valid one first.
void ShopSkinButton::Refresh() {
    SetSelected(Storage::SelectedSkinPlate.Value() == ButtonIndex);
    SetLocked(!Storage::SkinUnlockedPlate[ButtonIndex]);
}

bool ShopSkinButton::IsUnlocked() const {
    return Storage::SkinUnlockedPlate[ButtonIndex];
}

} // namespace Halvio
