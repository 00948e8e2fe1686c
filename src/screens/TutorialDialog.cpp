/*
 * Writes the done flag first, then starts the dialog's hide.
 */
#include "src/screens/TutorialDialog.h"

#include "src/persistence/Storage.h"

namespace Halvio {

void TutorialDialog::ContinueClicked() {
    Storage::TutorialDone.SetValue(true);
    Hide(false);
}

} // namespace Halvio
