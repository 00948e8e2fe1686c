// What the shop and the plate need from content, checked when a scene with a dialog manager loads
// rather than when the shop first opens: a shop dialog template whose skin entries match the 15
// plate skins (9 on the Normal page, 6 on the Epic page), and a picture for every skin in the
// asset registry the scene names.
#pragma once

#include "engine/core/ContentError.h"
#include "engine/core/Result.h"

namespace eng {
class Resources;
class Template;
} // namespace eng

namespace Halvio {

eng::Result<void> CheckShopNeeds(eng::Resources& res, const eng::Template& scene);

} // namespace Halvio
