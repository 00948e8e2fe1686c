// A field that names a template by content path ("prefabs/Ball"). The template is parsed when the
// file holding the reference is (so a missing or broken target is reported then); only a template
// that refers to itself, directly or through others, is parsed on first use instead.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Object;
class Resources;
class Template;
class Transform;
class World;
using TemplatePtr = std::shared_ptr<const Template>;

class TemplateRef {
  public:
    TemplateRef() = default;
    TemplateRef(std::string path, TemplatePtr loaded, Resources* resources = nullptr)
        : path_(std::move(path)), template_(std::move(loaded)), resources_(resources) {}

    const std::string& Path() const { return path_; }
    bool IsSet() const { return !path_.empty(); }
    // The template; null when unset or when a deferred load fails (the error goes to the log).
    TemplatePtr Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // A fresh copy under parent (see Template::Instantiate); null when there is no template.
    Object* Instantiate(World& world, Transform* parent = nullptr) const;

  private:
    std::string path_;
    mutable TemplatePtr template_;
    mutable bool failed_ = false; // a deferred load that failed is reported once, not every call
    Resources* resources_ = nullptr;
};

} // namespace eng
