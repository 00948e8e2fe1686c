#include "src/screens/RateUsDialog.h"

#include "src/persistence/Storage.h"

namespace Halvio {

void RateUsDialog::OnStarButtonClicked(int index) {
    if (index < 0 || index > 4) return;
    for (size_t i = 0; i < starsActive.size(); ++i)
        if (eng::Object* star = starsActive[i].Get()) star->SetActive(static_cast<int>(i) <= index);
    selectedStars_ = index + 1;
}

void RateUsDialog::YesClicked() {
    if (selectedStars_ == 0) return;
    Storage::RateUsCompleted.SetValue(true);
    Hide(false);
}

} // namespace Halvio
