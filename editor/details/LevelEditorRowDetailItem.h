#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Image;
class InputField;
class Text;

// One numeric value with a title and a description, stepped by its buttons, dragged in steps of
// five increments or typed. Every change is reported upwards as "LevelEditorRowDetailItemDidChange"
// with the item; the panel that owns the value writes it.
class LevelEditorRowDetailItem : public Component {
 public:
  static constexpr const char* kDidChange = "LevelEditorRowDetailItemDidChange";

  float defaultValue = 0.0f;
  float currentValue = 0.0f;
  float increment = 0.02f;
  std::string numberPattern = "N3";
  bool onlyInts = true;
  Ref<Text> titleLabel;
  Ref<Text> valueLabel;
  Ref<Text> descriptionLabel;
  Ref<Image> backgroundImage;
  // Read by the receiver of the change message: whether the change needs a full redraw.
  bool doNotifyChanges = true;
  Ref<InputField> valueEditor;

  void reset(float defaultNumber, float current, const std::string& title, const std::string& description, float step);
  void setCurrent(float value);
  void setOnlyIntegers(bool flag);
  void setImageBackground(Rgba colour);
  void incrementWasPressed();
  void decrementWasPressed();
  void defaultWasPressed();
  void dragIncrement(float steps);
  void popValueEditor();
  void valueEditorDidComplete();
  void hideValueEditor();

 private:
  void changeTo(float value);
};

}  // namespace carom
