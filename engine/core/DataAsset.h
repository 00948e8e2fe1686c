// Base of the game's data assets: JSON-backed objects whose fields are registered like a
// component's (ComponentRegistry::RegisterData) and that live in Assets, not in a scene.
//
//   content/data/Palette.json   {"type": "Palette", "fields": {"colors": ["#FF0000", [0, 1, 0]]}}
//
// Assets::Get<Palette>("data/Palette") loads it once; Assets::Find<Palette>() returns the first one
// loaded. Data assets may refer to assets and templates, never to scene objects.
#pragma once

#include <string>

namespace eng {

class DataAsset {
  public:
    virtual ~DataAsset() = default;
    // The content path it was loaded from ("data/Palette"), or the name it was added under.
    const std::string& AssetName() const { return assetName_; }

  private:
    friend class Assets;
    std::string assetName_;
};

} // namespace eng
