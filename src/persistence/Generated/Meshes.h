// A group of the asset registry kept for meshes; it holds nothing yet.
#pragma once

namespace Halvio::Constants::Generated {

struct Meshes {};

} // namespace Halvio::Constants::Generated
