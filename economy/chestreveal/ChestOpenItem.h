#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Image;
class SimpleAnimationAction;
class SimpleAnimator;
class Text;

// One reward slot of the chest reveal: the reward's picture and count, and the pop that brings it
// in. Cloned from one template by the reveal's pool. Main thread.
class ChestOpenItem : public Component {
 public:
  Ref<Image> itemIcon;
  Ref<Image> crateIcon;
  Ref<Image> coinIcon;
  Ref<Text> countLabel;
  Ref<GameObject> displayHolder;
  Ref<GameObject> crateHolder;
  Ref<SimpleAnimator> openChestAnimator;
  // Its forward action runs when the pop passes the track's trigger time.
  Ref<SimpleAnimationAction> openChestAction;
  int count = 0;
  std::optional<std::string> itemID;

  // Shows the slot with the reward "id" or "id:count" in it.
  void setItem(std::string_view itemWithCount);
  // Pops the slot in when it holds a reward; `completion` runs when the pop passes its trigger.
  void appear(std::function<void()> completion);
  void reset();
  bool hasItem() const { return itemID.has_value(); }
  void updateCountFontSize(int size);

 private:
  // Shows the named art in the item icon; false when there is none.
  bool showArt(std::string_view artName);
  // The pattern's own picture, the generic one for a pattern without art.
  void showPatternArt(std::string_view patternID);
  void choosePicture(std::string_view itemWithCount);
};

}  // namespace carom
