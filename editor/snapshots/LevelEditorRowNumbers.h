#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Text;
class Transform;

// The column of row numbers beside the set stack: 1 to the level's capacity, the rows that
// advance at the start marked, and numbers past the capacity in red. A press deselects.
class LevelEditorRowNumbers : public Component {
 public:
  // The recipe of a number: a text whose first child is the advance marker.
  std::string template_;
  Ref<Transform> holder;
  std::vector<Ref<Text>> activeNumbers;
  std::deque<Ref<Text>> poolQueue;
  Rgba normalColor = Rgba::white();
  Rgba badColor = Rgba::fromHex(0xFF3B3BFF);

  void reset();
  void showRows(int count, int rowAdvance);
  Text* nextText();
  void addOutOfRangeRows(int count);
  void buttonWasPressed();

 private:
  static void showMarker(Text& number, bool shown);
};

}  // namespace carom
