#pragma once

namespace carom {

// Registers the recipes of the options screen ("OptionsMenu") and the video options
// ("OptionsVideoMenu").
class OptionsTemplates {
 public:
  static void registerAll();
};

}  // namespace carom
