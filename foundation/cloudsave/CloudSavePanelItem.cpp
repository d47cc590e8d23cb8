/*
 * Fills one slot of the save choice from the state store and switches its look between chosen and
 * not chosen. Content and selection are independent, so either can change without the other.
 * Widgets that are not set are skipped.
 */
#include "foundation/cloudsave/CloudSavePanelItem.h"

#include <algorithm>
#include <string>

#include "engine/scheduling/AnimationHelper.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

void setText(const Ref<Text>& label, const std::string& text) {
  if (Text* shown = label.get()) shown->text = text;
}

void setShown(const Ref<Text>& label, bool shown) {
  if (Text* text = label.get()) text->gameObject()->setActive(shown);
}

}  // namespace

void CloudSavePanelItem::showSave(const char* titleKey, bool useCloudSave) {
  std::string title = LocalizedTextLookup::stringForKey(titleKey);
  // Drops every colon of the localized text, so a title such as "Local save:" is shown as "Local
  // save".
  std::erase(title, ':');
  setText(saveTitle, title);
  const GameStateController* store = GameStateController::instance();
  const int level = store ? store->getHighestLevelCompleted(useCloudSave) : 0;
  setText(saveHighScore, LocalizedTextLookup::format("cloud_save_highest_level", std::to_string(level)));
  std::optional<std::string> time;
  if (store) time = useCloudSave ? store->cloudLastSaveTime() : store->localLastSaveTime();
  setText(saveTime, time.value_or(""));
  // setAsNewGame hides these two labels, so a slot that later shows a real save must bring them
  // back.
  setShown(saveHighScore, true);
  setShown(saveTime, true);
}

void CloudSavePanelItem::setAsLocalSave() { showSave("cloud_save_local", false); }

void CloudSavePanelItem::setAsCloudSave() { showSave("cloud_save_cloud", true); }

void CloudSavePanelItem::setAsNewGame() {
  setText(saveTitle, LocalizedTextLookup::stringForKey("cloud_save_new"));
  setShown(saveHighScore, false);
  setShown(saveTime, false);
}

void CloudSavePanelItem::select() {
  if (Image* image = background.get()) image->sprite = selected;
  Image* mark = tick.get();
  if (!mark) return;
  mark->gameObject()->setActive(true);
  const Ref<Image> popped(mark);
  const float from = scale;
  // The callback works on copies of the starting scale and the reference, and looks the image up
  // again on each step.
  AnimationHelper::lerpMe(this, duration, [popped, from](float t) {
    if (Image* image = popped.get()) {
      // Linear from the starting scale to 1: with 1.5, t = 0.5 gives 1.25 and t = 1 gives 1. The
      // clamp keeps a t above 1 from shrinking the tick further.
      const float size = from + (1.0f - from) * std::clamp(t, 0.0f, 1.0f);
      image->transform()->setLocalScale({size, size, 1.0f});
    }
  });
}

void CloudSavePanelItem::deselect() {
  if (Image* image = background.get()) image->sprite = notSelected;
  if (Image* mark = tick.get()) mark->gameObject()->setActive(false);
}

}  // namespace carom
