// What a scripted double remembers: every call in order, one readable line each, such as
//   NewProgressionEvent(Start, world1, stage1, 7)
// Arguments appear as given (before any clamping or refusal) so a test sees what the game sent.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class CallLog {
  public:
    void Add(std::string_view name, std::initializer_list<std::string_view> args = {});
    const std::vector<std::string>& Calls() const { return calls_; }
    // Lines whose call name is `name`, in order.
    std::vector<std::string> CallsTo(std::string_view name) const;
    void Clear() { calls_.clear(); }

    // Shortest text that reads back as the same number: 0.5, 1e-07, nan.
    static std::string Number(double value);
    static std::string Number(float value);
    static const char* Bool(bool value) { return value ? "true" : "false"; }

  private:
    std::vector<std::string> calls_;
};

} // namespace sdk
