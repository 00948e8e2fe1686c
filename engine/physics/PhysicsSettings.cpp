/*
 * Turns JSON text into checked physics settings and holds the layer names and the collision
 * matrix. Load reads a file and passes its text to FromJson, which runs Parse and converts its
 * exception into a returned ContentError; LoadFile takes the same path and throws that error
 * again. Parse starts from the defaults and overrides the fields present, with layers before
 * ignore because the pairs are looked up by name. The matrix is one 32-bit mask per layer, and
 * each change writes both halves so that it stays symmetric.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/ContentJson.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Layers run from 0 to 31. Negative values have to be refused here, because the casts to size_t
// further down would turn them into huge indices.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < kMaxLayers;
}

// Supplies the "found ..." part of the error messages. The default case takes in the signed,
// unsigned and floating-point types, so -3 and 1.5 both read as a number.
std::string Describe(const nlohmann::json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "a number";
    }
}

} // namespace

// The base class is initialised before error_, so ToString() reads the error before it is moved
// from.
PhysicsSettingsError::PhysicsSettingsError(ContentError error)
    : std::runtime_error(error.ToString()), error_(std::move(error)) {}

PhysicsSettings::PhysicsSettings() {
    // All bits set: each layer collides with every layer, itself included.
    masks_.fill(kAllLayers);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, which is layer 3 with the default names.
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxLayers; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsSettings::LayerName(int layer) const {
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::string kNone;
    return ValidLayer(layer) ? names_[static_cast<size_t>(layer)] : kNone;
}

void PhysicsSettings::SetLayerName(int layer, std::string name) {
    // Duplicates are not checked here; if two layers share a name, NameToLayer returns the lower
    // index.
    if (ValidLayer(layer)) names_[static_cast<size_t>(layer)] = std::move(name);
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // Row a, bit b. Either half of the matrix gives the same answer because SetLayersCollide
    // writes both.
    return (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    // Writes one half of the matrix, so it is called once per direction. Switching off layers 1
    // and 4 clears bit 4 (0x10) in row 1 and bit 1 (0x2) in row 4. With a equal to b the same bit
    // is written twice, which changes nothing further.
    auto set = [&](int row, int bit) {
        uint32_t& m = masks_[static_cast<size_t>(row)];
        m = collide ? (m | (1u << bit)) : (m & ~(1u << bit));
    };
    set(a, b);
    set(b, a);
}

uint32_t PhysicsSettings::CollisionMask(int layer) const {
    // An invalid layer gets an empty mask, in line with LayersCollide answering false for it.
    return ValidLayer(layer) ? masks_[static_cast<size_t>(layer)] : 0u;
}

Result<PhysicsSettings> PhysicsSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ContentError{
            path,
            {},
            {},
            "cannot open the file; the physics settings belong in content/settings/physics.json"};
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), path);
}

Result<PhysicsSettings> PhysicsSettings::FromJson(std::string_view jsonText, const std::string& fileName) {
    try {
        // Only settings errors become a Result; any other exception, such as a failed allocation,
        // passes through to the caller.
        return Parse(jsonText, fileName);
    } catch (const PhysicsSettingsError& e) {
        return e.Error();
    }
}

PhysicsSettings PhysicsSettings::LoadFile(const std::string& path) {
    Result<PhysicsSettings> r = Load(path);
    if (!r) throw PhysicsSettingsError(r.Error());
    return std::move(r.Value());
}

PhysicsSettings PhysicsSettings::Parse(std::string_view jsonText, const std::string& fileName) {
    auto parsed = ParseContentJson(jsonText, fileName);
    if (!parsed) throw PhysicsSettingsError(parsed.Error());
    nlohmann::json doc = std::move(*parsed);
    if (!doc.is_object())
        throw PhysicsSettingsError(
            ContentError{fileName, {}, {}, "expected a JSON object at the top, found " + Describe(doc)});

    // Throws on every call, so the code after a check can rely on that check having passed.
    auto fail = [&](const std::string& field, const std::string& message) -> void {
        throw PhysicsSettingsError(ContentError{fileName, {}, field, message});
    };
    static const char* kKnown[] = {"layers", "ignore", "gravity", "solverIterations"};
    // Unknown keys are refused so that a misspelt field is reported instead of quietly leaving its
    // default in place.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool known = false;
        for (const char* k : kKnown)
            known = known || it.key() == k;
        if (!known) fail(it.key(), "unknown field; expected layers, ignore, gravity or solverIterations");
    }

    PhysicsSettings s;
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_array()) fail("layers", "expected an array of layer names, found " + Describe(*it));
        if (it->size() > static_cast<size_t>(kMaxLayers))
            fail("layers", "has " + std::to_string(it->size()) + " entries; at most 32 layers exist");
        // A given list replaces the default names as a whole. With "layers": ["Default"], the name
        // "UI" no longer exists, and an ignore pair that uses it is refused.
        s.names_.fill(std::string());
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& v = (*it)[i];
            std::string field = "layers[" + std::to_string(i) + "]";
            if (!v.is_string())
                fail(field, "expected a layer name (use \"\" for an unused layer), found " + Describe(v));
            std::string name = v.get<std::string>();
            // Slots not yet read are still empty, so the search sees earlier entries only. ["A",
            // "B", "A"] fails at layers[2] and names layer 0 as the owner.
            if (!name.empty() && s.NameToLayer(name) >= 0)
                fail(field, "the name \"" + name + "\" is already used by layer " +
                                std::to_string(s.NameToLayer(name)));
            s.names_[i] = std::move(name);
        }
    }
    // Has to follow the layers block, since the names are resolved against the final list.
    if (auto it = doc.find("ignore"); it != doc.end()) {
        if (!it->is_array())
            fail("ignore", "expected an array of [\"LayerA\", \"LayerB\"] pairs, found " + Describe(*it));
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& pair = (*it)[i];
            std::string field = "ignore[" + std::to_string(i) + "]";
            if (!pair.is_array() || pair.size() != 2) fail(field, "expected a pair of two layer names");
            int layers[2];
            for (size_t k = 0; k < 2; ++k) {
                std::string sub = field + "[" + std::to_string(k) + "]";
                if (!pair[k].is_string()) fail(sub, "expected a layer name, found " + Describe(pair[k]));
                std::string name = pair[k].get<std::string>();
                layers[k] = s.NameToLayer(name);
                if (layers[k] < 0) fail(sub, "unknown layer \"" + name + "\"; name it in \"layers\" first");
            }
            // A pair that names one layer twice stops that layer's objects from colliding with
            // each other.
            s.SetLayersCollide(layers[0], layers[1], false);
        }
    }
    if (auto it = doc.find("gravity"); it != doc.end()) {
        if (!it->is_array() || it->size() != 3) fail("gravity", "expected [x, y, z] in units/s²");
        for (size_t k = 0; k < 3; ++k)
            if (!(*it)[k].is_number())
                fail("gravity[" + std::to_string(k) + "]", "expected a number, found " + Describe((*it)[k]));
        s.gravity = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
    if (auto it = doc.find("solverIterations"); it != doc.end()) {
        // A value written as 6.0 is parsed as floating point and is refused here.
        if (!it->is_number_integer())
            fail("solverIterations", "expected a whole number from 1 to 255, found " + Describe(*it));
        int64_t n = it->get<int64_t>();
        // The range is tested on the 64-bit value, before the cast: 4294967297 would otherwise
        // narrow to 1 and pass.
        if (n < 1 || n > 255) fail("solverIterations", "is " + std::to_string(n) + "; expected 1 to 255");
        s.solverIterations = static_cast<int>(n);
    }
    return s;
}

} // namespace eng
