#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Button;
class CalendarEventItemMeta;
class GameObject;
class Image;
class Text;

// Today's gift or offer below the calendar grid: its rewards, with the calendar's own bonus
// rewards of an offer apart, and the claim or buy button, or the tick once taken. Main thread only.
class CalendarOfferDisplay : public Component {
 public:
  static constexpr std::size_t kMaxMainEntries = 8;

  struct Entry {
    Ref<GameObject> root;
    Ref<Image> icon;
    Ref<Text> amount;
  };

  Ref<Image> offerIcon;
  Ref<GameObject> completionTick;
  Ref<Button> getOfferButton;
  Ref<Text> buttonLabel;
  Ref<GameObject> extraItemGroupFrame;
  std::vector<Entry> mainEntries;
  std::vector<Entry> extraEntries;

  std::shared_ptr<CalendarEventItemMeta> theItem;

  void updateDisplay(std::shared_ptr<CalendarEventItemMeta> item, bool completed);
  void setInactive();
  void getTodayOfferButtonWasPressed();

 private:
  void setActiveState(bool active, bool completed);
  void showEntries(std::vector<Entry>& entries, const std::vector<std::string>& rewards);
};

}  // namespace carom
