// A stored text that should hold a number but does not (the store was edited from outside: only
// the game's own handles write these entries). The one error a handle's read throws.
#pragma once

#include <stdexcept>
#include <string>

namespace Halvio::PersistenceStorage {

class FormatError : public std::runtime_error {
  public:
    // what(): names the key, the text and what it should have been.
    FormatError(std::string key, std::string text);
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }

  private:
    std::string key_;
    std::string text_;
};

} // namespace Halvio::PersistenceStorage
