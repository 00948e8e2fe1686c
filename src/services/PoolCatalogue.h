// What both pools (GamePool, MenuPool) load from their resources folder: every template below it,
// in path order, whose root carries a PoolableObject. A template without one cannot be pooled: it
// is refused, with an error naming its file, and the rest of the catalogue still loads. A broken
// file is skipped; its error (file, object, field) goes to the log.
#pragma once

#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Context;
class Resources;
} // namespace eng

namespace Halvio {

// "content/resources/<dir>": the folder of a pool whose TARGET_DIR is dir.
std::string PoolFolder(std::string_view targetDir);

// The poolable templates of resources/<targetDir>; refusals are logged as "<pool>: ..." errors.
std::vector<eng::TemplatePtr> LoadPoolCatalogue(eng::Context& ctx, std::string_view poolName,
                                                std::string_view targetDir);

// For the scene check: the first template of the folder that fails to load or carries no
// PoolableObject on its root, as a content error naming its file; success when all are poolable.
eng::Result<void> CheckPoolCatalogue(eng::Resources& res, std::string_view targetDir);

} // namespace Halvio
