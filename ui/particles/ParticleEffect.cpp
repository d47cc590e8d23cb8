/*
 * Works in two stages: parse() turns an effect file into plain data once, and build() uses that
 * data to equip an object, as often as asked and without changing the effect. Bad input inside
 * parse() is reported by exceptions, which it catches itself, so a caller gets a whole effect or
 * none. The system records are the exception to early reading: they stay text until build() hands
 * them to ParticleJson.
 */
#include "ui/particles/ParticleEffect.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleJson.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "ui/particles/PoolableParticleSystemColourPicker.h"
#include "ui/particles/PoolableParticleSystemDestroyedBlock.h"
#include "ui/particles/PoolableParticleSystemGradientPicker.h"

namespace carom {
namespace {

using nlohmann::json;

// The spelling must match exactly, case included. The exception for other text ends in parse(),
// which rejects the effect.
ParticleEffect::Kind kindFrom(const std::string& text) {
  if (text == "plain") return ParticleEffect::Kind::Plain;
  if (text == "colourPicker") return ParticleEffect::Kind::ColourPicker;
  if (text == "gradientPicker") return ParticleEffect::Kind::GradientPicker;
  if (text == "destroyedBlock") return ParticleEffect::Kind::DestroyedBlock;
  throw std::invalid_argument("unknown kind \"" + text + "\"");
}

Rgba colourFrom(const json& value) {
  const auto colour = ParticleJson::colour(value.get<std::string>());
  if (!colour) throw std::invalid_argument("bad colour " + value.dump());
  return *colour;
}

// Every kind comes back as the base type, so build() can fill the common fields first and sort out
// the special ones afterwards.
PoolableParticleSystem* poolablePart(GameObject& root, ParticleEffect::Kind kind) {
  switch (kind) {
    case ParticleEffect::Kind::ColourPicker:
      return root.addComponent<PoolableParticleSystemColourPicker>();
    case ParticleEffect::Kind::GradientPicker:
      return root.addComponent<PoolableParticleSystemGradientPicker>();
    case ParticleEffect::Kind::DestroyedBlock:
      return root.addComponent<PoolableParticleSystemDestroyedBlock>();
    case ParticleEffect::Kind::Plain:
      break;
  }
  return root.addComponent<PoolableParticleSystem>();
}

}  // namespace

std::optional<ParticleEffect> ParticleEffect::parse(std::string_view text, std::string_view name) {
  ParticleEffect effect;
  try {
    const json j = json::parse(text);
    effect.kind = kindFrom(j.value("kind", std::string("plain")));
    // A missing optional key takes its default, but a value of the wrong type throws and fails the
    // whole effect.
    effect.totalDuration = j.value("totalDuration", 1.0f);
    effect.soundEvent = j.value("soundEvent", std::string());
    // Stored as text again, so the contents of a record are not checked here.
    for (const json& record : j.at("systems")) effect.systems.push_back(record.dump());
    // build() takes the first system without asking, so at least one is required.
    if (effect.systems.empty()) throw std::invalid_argument("no systems");
    for (const json& colour : j.value("startColour", json::array())) effect.startColour.push_back(colourFrom(colour));
    for (const json& gradient : j.value("startGradient", json::array())) {
      const auto read = ParticleJson::gradient(gradient.dump());
      if (!read) throw std::invalid_argument("bad gradient");
      effect.startGradient.push_back(*read);
    }
    for (const json& index : j.value("customize", json::array())) effect.customize.push_back(index.get<int>());
    if (j.contains("cullColor")) effect.cullColor = colourFrom(j.at("cullColor"));
  } catch (const std::exception& e) {
    KDebug::LogError("[ParticleEffect] Cannot read effect '" + std::string(name) + "': " + e.what());
    return std::nullopt;
  }
  return effect;
}

void ParticleEffect::build(GameObject& root) const {
  RenderSystem* render = RenderSystem::current();
  const VectorImageLibrary* art = render ? &render->vectorImages() : nullptr;
  std::vector<ParticleSystem*> made;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    GameObject* holder = i == 0 ? &root : GameObject::create("system " + std::to_string(i), root.transform());
    auto* system = holder->addComponent<ParticleSystem>();
    // Applied before playOnAwake is cleared, so the record cannot leave it switched on.
    ParticleJson::apply(systems[i], *system, art);
    // The pool starts the copy; a system starting itself would play on every reuse twice.
    system->main.playOnAwake = false;
    made.push_back(system);
  }
  PoolableParticleSystem* part = poolablePart(root, kind);
  part->theSystem = Ref<ParticleSystem>(made.front());
  part->totalDuration = totalDuration;
  part->soundEvent = soundEvent;
  std::vector<Ref<ParticleSystem>> customized;
  // No list means all systems. Otherwise the list picks by position and indices out of range are
  // skipped: with three systems, [0, 2, 5] picks the first and the third.
  if (customize.empty()) {
    for (ParticleSystem* system : made) customized.emplace_back(system);
  }
  for (const int index : customize) {
    if (index >= 0 && static_cast<std::size_t>(index) < made.size()) customized.emplace_back(made[index]);
  }
  // The casts find which special part was added. A plain part matches none of them and keeps just
  // the common fields, so the colours, gradients and indices of its file have no effect.
  if (auto* colours = dynamic_cast<PoolableParticleSystemColourPicker*>(part)) {
    colours->startColour = startColour;
    colours->systemToCustomize = customized;
  } else if (auto* gradients = dynamic_cast<PoolableParticleSystemGradientPicker*>(part)) {
    gradients->startGradient = startGradient;
    gradients->systemToCustomize = customized;
  } else if (auto* debris = dynamic_cast<PoolableParticleSystemDestroyedBlock*>(part)) {
    debris->cullColor = cullColor;
    // With a single system there is no debris, and theDebrisSystem is left as the part created it.
    if (made.size() > 1) debris->theDebrisSystem = Ref<ParticleSystem>(made[1]);
  }
}

}  // namespace carom
