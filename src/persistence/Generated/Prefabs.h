// A group of the asset registry kept for templates; it holds nothing yet.
#pragma once

namespace Halvio::Constants::Generated {

struct Prefabs {};

} // namespace Halvio::Constants::Generated
