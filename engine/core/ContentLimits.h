// How big content may get. Content is outside input: a file that goes past one of these limits is
// refused with a ContentError naming the file, the object and the field, before it can take the
// process down with deep recursion or a huge allocation. The limits are far above anything the
// game ships (its largest level has a few hundred objects, nesting five deep).
//
//   limit                      value    where it is checked
//   file size                  16 MiB   ParseContentJson (a template, scene or data file)
//   JSON nesting in one file    200     ParseContentJson ([ and { inside each other)
//   object nesting             64      TemplateParser (children, nested template roots included)
//   template nesting           32      Resources (a template whose instances hold instances ...)
//   objects in one template    50000   TemplateParser (nested templates count with their objects)
//   components on one object   64      TemplateParser
//   elements of a list field   65536   FieldTraits<std::vector<T>>
//   a copy made inside a copy   8      Template (the same template made again from the creation
//                                      hooks of its own copy: a cycle through code, e.g. a part
//                                      that spawns the template it belongs to)
//
// Count fields of components (a pool's size, a number of copies) carry their own ranges in the
// component registry (TypeBuilder::Range); a value outside the range is refused by name.
#pragma once

#include <cstddef>

namespace eng::limits {

inline constexpr size_t kMaxContentFileBytes = size_t{16} << 20;
inline constexpr int kMaxJsonDepth = 200;
inline constexpr int kMaxObjectDepth = 64;
inline constexpr int kMaxTemplateNesting = 32;
inline constexpr size_t kMaxTemplateObjects = 50000;
inline constexpr size_t kMaxComponentsPerObject = 64;
inline constexpr size_t kMaxListElements = 65536;
inline constexpr int kMaxNestedCopies = 8;

} // namespace eng::limits
