#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace carom {

class GameObject;
class Transform;

// Builds a template's object tree on a fresh root (named after the template): adds components,
// children and settings. Awake and onEnable run once the whole recipe has finished, so inside it
// look children up with includeInactive.
using TemplateRecipe = std::function<void(GameObject& root)>;

// Templates as named recipes. instantiate() (platform/core/Objects.h) runs them.
class Templates {
 public:
  // A second recipe under the same name replaces the first, with a warning.
  static void add(std::string name, TemplateRecipe recipe);
  // Runs `addition` after the recipe of that name, from now on (a higher layer adding to a lower
  // one's template). False with a log line when there is no such template.
  static bool extend(std::string_view name, TemplateRecipe addition);
  static bool contains(std::string_view name);
  static void clear();

  // Runs the recipe on a new root under `parent`; the root remembers the recipe. Nullptr (and a
  // log line) for an unknown name. Callers normally use instantiate().
  static GameObject* build(std::string_view name, Transform* parent);
};

}  // namespace carom
