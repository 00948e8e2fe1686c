/*
 * Loads a referenced template on first use, then keeps either the result or the failure.
 */
#include "engine/core/TemplateRef.h"

#include "engine/core/Resources.h"

namespace eng {

TemplatePtr TemplateRef::Get() const {
    // While the path is still loading this returns null without setting failed_, so a later call
    // can try again.
    if (!template_ && !failed_ && resources_ && !path_.empty() && !resources_->IsLoading(path_)) {
        auto r = resources_->LoadTemplate(path_);
        if (r) {
            template_ = *r;
        } else {
            failed_ = true;
            resources_->Ctx().GetLog().Error(r.Error().ToString());
        }
    }
    return template_;
}

Object* TemplateRef::Instantiate(World& world, Transform* parent) const {
    // The local pointer shares ownership, keeping the template alive during the copy.
    TemplatePtr t = Get();
    return t ? &t->Instantiate(world, parent) : nullptr;
}

} // namespace eng
