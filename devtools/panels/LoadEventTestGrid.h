#pragma once

#include <memory>
#include <string>

#include "devtools/panels/LoadEventTestButton.h"
#include "engine/collections/TypedObjectPool.h"
#include "foundation/clock/DateTime.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class ScrollRect;
class Text;

// Developer panel ("EventTestGrid"): the configured scheduled and calendar events as a grid of
// buttons that open an event's levels, force an event or a calendar event to run now, or open any
// event level. The list is filtered by date; the first opening shows the events near today.
class LoadEventTestGrid : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "EventTestGrid";
  static constexpr std::size_t kPoolSize = 60;
  static constexpr int kFilterCount = 5;

  Ref<LoadEventTestButton> templateButton;
  Ref<Text> filterButtonLabel;
  Ref<ScrollRect> scrollRect;
  std::string currentEventID;
  std::string currentEventCheck;
  int filterIndex = 1;

  static const char* filterLabel(int index);
  // Whether the filter lists the event that runs from start to end.
  static bool filterPasses(int index, DateTime start, DateTime end, DateTime now);

  void showEvents();
  void showLevels(const std::string& eventID);
  void filterToggleWasPressed();
  void eventButtonWasPressed(std::string id);
  void levelButtonWasPressed(std::string id);
  void activateQuestButtonWasPressed(std::string id);
  void activateCalendarButtonWasPressed(std::string id);

 protected:
  void awake() override;
  void panelDidMoveIn() override;

 private:
  LoadEventTestButton* nextButton();
  void resetButtons();
  void scrollToTopNextFrame();

  std::unique_ptr<TypedObjectPool<LoadEventTestButton>> buttonPool;
};

}  // namespace carom
