// A group of the asset registry kept for fonts; it holds nothing yet.
#pragma once

namespace Halvio::Constants::Generated {

struct Fonts {};

} // namespace Halvio::Constants::Generated
