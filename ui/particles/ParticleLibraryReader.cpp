/*
 * Turns the library text into a ParticleLibrary object whose children are the event templates. For
 * each event, the named effect file is parsed, registered as a recipe in Templates and
 * instantiated once, and the result is switched off to serve as the model for pooled copies. A
 * failure in one event's effect does not stop the others.
 */
#include "ui/particles/ParticleLibraryReader.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/files/Files.h"
#include "ui/particles/ParticleEffect.h"
#include "ui/particles/ParticleLibrary.h"

namespace carom {
namespace {

using nlohmann::json;

// An effect name from the library becomes a file name only when it cannot leave the folder.
bool plainName(std::string_view name) {
  // The explicit ASCII ranges do not depend on the locale. Dots and slashes fail, so "../x" is
  // refused while "ui_fireworks" passes.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

GameObject* templateFor(const std::string& eventID, const std::string& effectName, const std::filesystem::path& folder,
                        Transform* parent) {
  if (!plainName(effectName)) {
    KDebug::LogError("[ParticleLibraryReader] Effect name '" + effectName + "' of " + eventID + " is not a file name");
    return nullptr;
  }
  const auto text = Files::readText(folder / (effectName + ".json"));
  if (!text) {
    KDebug::LogError("[ParticleLibraryReader] No effect file '" + effectName + "' for " + eventID);
    return nullptr;
  }
  auto effect = ParticleEffect::parse(*text, effectName);
  if (!effect) return nullptr;
  const std::string recipe = "particle " + AsciiCase::toLower(eventID);
  // The recipe outlives this call, so it shares ownership of the parsed effect; copies of the
  // callable use the same data without parsing again.
  Templates::add(recipe, [shared = std::make_shared<const ParticleEffect>(std::move(*effect))](GameObject& root) {
    shared->build(root);
  });
  GameObject* made = instantiate(recipe, parent);
  if (made == nullptr) return nullptr;
  // The recipe name is lower-cased and prefixed, so the object gets the event id as written;
  // ParticlePool passes this name on to its copies.
  made->setName(eventID);
  made->setActive(false);
  return made;
}

}  // namespace

ParticleLibrary* ParticleLibraryReader::read(std::string_view text, Transform* parent) {
  return read(text, parent, Files::contentFolder() / "particles");
}

ParticleLibrary* ParticleLibraryReader::read(std::string_view text, Transform* parent,
                                             const std::filesystem::path& effectFolder) {
  json document;
  try {
    document = json::parse(text);
  } catch (const std::exception& e) {
    KDebug::LogError(std::string("[ParticleLibraryReader] Cannot read the particle library: ") + e.what());
    return nullptr;
  }
  // Created only after the text has parsed, so a failed read leaves no empty object behind.
  GameObject* holder = GameObject::create("ParticleLibrary", parent);
  auto* library = holder->addComponent<ParticleLibrary>();
  for (const json& entry : document.value("events", json::array())) {
    if (!entry.is_object() || !entry.contains("eventID") || !entry["eventID"].is_string()) {
      KDebug::LogError("[ParticleLibraryReader] An event without an eventID: " + entry.dump());
      continue;
    }
    const std::string eventID = entry["eventID"].get<std::string>();
    const auto effect = entry.find("effect");
    const std::string effectName = effect != entry.end() && effect->is_string() ? effect->get<std::string>() : "";
    GameObject* made = templateFor(eventID, effectName, effectFolder, holder->transform());
    // An event whose template failed is still listed, with an empty reference: prepool() passes
    // over it, and playing it logs a null system instead of an unknown key.
    library->events.push_back({eventID, made ? Ref<GameObject>(made) : Ref<GameObject>()});
  }
  return library;
}

}  // namespace carom
