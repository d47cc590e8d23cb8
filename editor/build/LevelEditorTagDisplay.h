/*
 * Declares the display that joins a level's tags into one marked-up text.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Text;

// A level's tags on one label, each as "#tag" in yellow.
class LevelEditorTagDisplay : public Component {
 public:
  Ref<Text> tagLabel;
  Rgba mechanicsColor = Rgba::fromHex(0x00FF00FF);
  Rgba powerupColor = Rgba::white();
  Rgba customColor = Rgba::fromHex(0xFF0000FF);
  Rgba introduceColor = Rgba::fromHex(0xFFFF00FF);
  // The text gathered since the last reset. It is kept apart from the label, so adding tags works
  // even while no label is set.
  std::string tagString;

  void reset();
  void addTags(const std::vector<std::string>& tags);
  void addTag(const std::string& tag);
  static std::string colorStringForTag(const std::string&) { return "yellow"; }
};

}  // namespace carom
