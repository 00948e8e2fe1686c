// Turns the JSON of a template or a scene into a Template description, checking every key, field and
// reference on the way; the first problem stops it with one ContentError. Used by Resources (all at
// once) and by SceneManager (a scene in steps across frames). Not for game code.
#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Assets;
class ComponentRegistry;
class Resources;

class TemplateParser final : public ObjectResolver {
  public:
    // path: the content path ("prefabs/Ball"); file: as shown in messages.
    TemplateParser(Resources& resources, const ComponentRegistry& registry, Assets* assets, std::string path,
                   std::string file, bool isScene);
    ~TemplateParser() override;

    // All at once.
    Result<TemplatePtr> Parse(const nlohmann::json& doc);

    // In steps; doc must outlive the parser. Each call returns false once an error is found (Error()).
    bool Begin(const nlohmann::json& doc);
    // Describes whole top-level objects until at least objectBudget objects were added.
    bool Step(int objectBudget);
    bool Described() const { return nextTop_ >= topLevel_.size(); }
    // 0..1 of the top-level objects described.
    float DescribedFraction() const;
    // Fields, references and overrides, once everything is described.
    bool Finish();
    // The same in steps: the fields of up to componentBudget components a call (a field that
    // names an asset or a template loads it then), the overrides with the last step.
    bool FinishStep(int componentBudget);
    bool Finished() const { return finished_; }
    float FinishedFraction() const;
    TemplatePtr Take() { return std::move(template_); }
    const ContentError& Error() const { return *ctx_.error; }

    // ObjectResolver, over the objects described so far.
    int FindObject(std::string_view path) const override;
    std::pair<int, int> ComponentsOf(int object) const override;
    const TypeInfo& ComponentType(int component) const override;
    std::string PathHint() const override;

  private:
    using Json = nlohmann::json;
    using ObjectDesc = Template::ObjectDesc;
    struct PendingFields {
        int component;
        const Json* fields;
    };
    struct PendingOverrides {
        int root;
        const Json* overrides;
        std::string templatePath;
    };

    // depth: 1 for a root or top-level object.
    bool DescribeObject(const Json& j, int parent, const std::string& parentPath, const std::string& where,
                        int depth);
    bool DescribeInstance(const Json& j, int parent, const std::string& parentPath, const std::string& where,
                          int depth);
    bool DescribeComponents(const Json& list, int object);
    // tag, layer, active, position, rotation, scale; false when key is none of them (handled = false)
    // or when its value is wrong (handled = true).
    bool ReadProperty(ObjectDesc& o, const std::string& key, const Json& v, bool& handled);
    bool CheckKeys(const Json& obj, std::initializer_list<std::string_view> allowed,
                   const std::string& objectPath, const std::string& fieldPrefix);
    bool DecodeFields(const PendingFields& p);
    bool DecodeField(Template::ComponentDesc& c, const std::string& key, const Json& value, bool replace);
    bool ApplyOverrides(const PendingOverrides& p);
    int FindBelow(int root, std::string_view path) const;
    void Link(int object, int parent);
    std::string ComponentNames(int object) const;
    bool Fail(const std::string& objectPath, std::string field, std::string message);
    bool TooManyObjects(const std::string& objectPath);
    ObjectDesc& Obj(int i) { return template_->objects_[static_cast<size_t>(i)]; }
    const ObjectDesc& Obj(int i) const { return template_->objects_[static_cast<size_t>(i)]; }

    Resources& resources_;
    const ComponentRegistry& registry_;
    DecodeContext ctx_;
    std::shared_ptr<Template> template_;
    std::vector<const Json*> topLevel_;
    size_t nextTop_ = 0;
    std::vector<PendingFields> pendingFields_;
    std::vector<PendingOverrides> pendingOverrides_;
    size_t nextField_ = 0;
    size_t nextOverride_ = 0;
    bool finished_ = false;
};

} // namespace eng
