/*
 * Asks for persistence as soon as the component awakes.
 */
#include "src/persistence/DDOL.h"

namespace Halvio {

void DDOL::Awake() {
    GetObject().KeepAliveAcrossScenes();
}

} // namespace Halvio
