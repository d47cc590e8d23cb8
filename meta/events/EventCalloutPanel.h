#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class Image;
class Text;
class TimedEventMeta;

// The pop-up the map screen shows when a configured event has started: its name, its description,
// its pictures and a button that leads to the events. Panel "EventCalloutPanel", opened with the
// event as its context. Main thread only.
class EventCalloutPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "EventCalloutPanel";

  Ref<Text> headerText;
  Ref<Text> eventInfoText;
  Ref<Image> buttonImage;
  Sprite eventsIcon;
  Ref<Image> headerImage;
  Ref<Image> eventPreviewImage;
  Ref<Image> leftDecorationImage;
  Ref<Image> rightDecorationImage;
  std::shared_ptr<TimedEventMeta> eventItem;

  // The callout of configuration "event id to callout".
  static void showEventCallout();
  static void forceShowEventCallout(const std::string& calloutId);

  bool isTimedEventCallout() const { return eventItem != nullptr; }
  void calendarButtonWasPressed();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;

 private:
  void draw(const std::string& name, const std::string& description, const Sprite& icon);
};

}  // namespace carom
