#include "engine/render/RenderTypes.h"

namespace eng {

Bounds Bounds::Transformed(const Mat4& m) const {
    Vec3 c = m.MultiplyPoint3x4(center);
    // Extents of a rotated box: sum of the absolute matrix columns weighted by the old extents.
    Vec3 e;
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
                 std::fabs(m.At(row, 2)) * extents.z;
    return {c, e};
}

} // namespace eng
