/*
 * Keeps named recipes in one process-wide map and runs them to build object trees. Building
 * brackets the recipe between World's beginConstruction and endConstruction, so the tree stays
 * inactive until the recipe ends.
 */
#include "platform/core/Templates.h"

#include <exception>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// The transparent std::less<> lets find and contains take a string_view without building a string.
std::map<std::string, TemplateRecipe, std::less<>>& recipes() {
  static std::map<std::string, TemplateRecipe, std::less<>> instance;
  return instance;
}

}  // namespace

void Templates::add(std::string name, TemplateRecipe recipe) {
  auto [it, added] = recipes().insert_or_assign(std::move(name), std::move(recipe));
  if (!added) Log::warning("[Templates] template '" + it->first + "' was defined again; the new recipe wins");
}

bool Templates::extend(std::string_view name, TemplateRecipe addition) {
  const auto it = recipes().find(name);
  if (it == recipes().end()) {
    Log::error("[Templates] no template named '" + std::string(name) + "' to add to");
    return false;
  }
  // Each call wraps the previous recipe, so extending A with B and then C runs A, B, C. If an
  // earlier one throws, the later ones are skipped.
  it->second = [base = std::move(it->second), addition = std::move(addition)](GameObject& root) {
    base(root);
    addition(root);
  };
  return true;
}

bool Templates::contains(std::string_view name) { return recipes().contains(name); }

void Templates::clear() { recipes().clear(); }

GameObject* Templates::build(std::string_view name, Transform* parent) {
  const auto it = recipes().find(name);
  if (it == recipes().end()) {
    Log::error("[Templates] no template named '" + std::string(name) + "'");
    return nullptr;
  }
  const TemplateRecipe recipe = it->second;  // the recipe may redefine templates
  World& world = World::get();
  world.beginConstruction();
  GameObject* root = GameObject::create(std::string(name), parent);
  root->recipe_ = std::string(name);
  const Ref<GameObject> built(root);
  try {
    recipe(*root);
  } catch (const std::exception& e) {
    // A failed recipe still falls through to endConstruction, which keeps the depth balanced; the
    // partly built root is kept.
    Log::error("[Templates] recipe '" + std::string(name) + "' failed: " + e.what(), root);
  } catch (...) {
    Log::error("[Templates] recipe '" + std::string(name) + "' failed", root);
  }
  world.endConstruction();
  // endConstruction runs awake and onEnable, which may destroy the root, hence the Ref.
  return built.get();
}

}  // namespace carom
