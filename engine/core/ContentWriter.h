// Writes a live object tree back as template JSON, in the form Resources reads: every registered
// component with every registered field. References to objects inside the tree become paths, those
// outside it null; assets are written by the name they were loaded under. Nested template instances
// are written out in full (the tree does not remember where its parts came from).
#pragma once

#include <string>

namespace eng {

class Context;
class Object;

class ContentWriter {
  public:
    explicit ContentWriter(Context& ctx) : ctx_(ctx) {}

    // indent < 0 writes one line.
    std::string WriteTemplate(Object& root, int indent = 2) const;

  private:
    Context& ctx_;
};

} // namespace eng
