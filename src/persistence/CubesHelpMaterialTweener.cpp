#include "src/persistence/CubesHelpMaterialTweener.h"

#include "engine/core/Context.h"

#include <algorithm>
#include <cmath>

namespace Halvio {

eng::Color CubesHelpMaterialTweener::ColorAt(double t) const {
    // A zero or negative duration would divide by zero: hold the start colour.
    if (!(duration > 0.0f)) return colorStart;
    const double d = duration;
    double p = std::fmod(t, 2.0 * d);
    if (p < 0) p += 2.0 * d;
    const double q = d - std::fabs(p - d);
    const float k = std::clamp(static_cast<float>(q / d), 0.0f, 1.0f);
    return eng::Lerp(colorStart, colorEnd, k);
}

void CubesHelpMaterialTweener::Update() {
    if (material) material->SetColor("_BaseColor", ColorAt(Ctx().GetTime().GameTime()));
}

} // namespace Halvio
