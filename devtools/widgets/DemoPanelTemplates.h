#pragma once

namespace carom {

class Transform;

// The demo notice ("DemoIntroPanel") and the language choice it leads to ("LanguageSelect"), built
// under the interface root in every build: the main menu opens the notice for the screens this build
// does not have.
class DemoPanelTemplates {
 public:
  static void build(Transform* root);
};

}  // namespace carom
