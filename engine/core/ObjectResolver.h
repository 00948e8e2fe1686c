// How field kinds find the objects and components a reference names while a template is parsed.
// Indices are positions in the template being parsed (its "scope"); "." is the scope root. The
// template parser is the one implementation; data assets have none, so they cannot refer to objects.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace eng {

class TypeInfo;

class ObjectResolver {
  public:
    virtual ~ObjectResolver() = default;
    // The object at a path relative to the scope root ("Arm/Hand", "." for the root), or -1.
    virtual int FindObject(std::string_view path) const = 0;
    // The components of an object: indices [first, first + count).
    virtual std::pair<int, int> ComponentsOf(int object) const = 0;
    virtual const TypeInfo& ComponentType(int component) const = 0;
    // How paths are read here, for error messages ("paths start below the root \"Ball\"").
    virtual std::string PathHint() const = 0;
};

} // namespace eng
