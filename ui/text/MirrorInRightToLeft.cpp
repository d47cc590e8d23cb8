/*
 * Remembers each element's left-to-right x and places the elements from those values whenever it
 * is enabled or the language changes. Working from the remembered x, not the present one, lets
 * apply run repeatedly without flipping anything back.
 */
#include "ui/text/MirrorInRightToLeft.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"

namespace carom {

void MirrorInRightToLeft::start() {
  const Ref<MirrorInRightToLeft> self(this);
  languageChanged_ = NotificationServer::instance().subscribe(
      gameObject(), LocalizationController::kLanguageDidUpdate, NotificationServer::SimpleAction([self] {
        if (MirrorInRightToLeft* live = self.get()) live->apply();
      }));
}

void MirrorInRightToLeft::onEnable() { apply(); }

void MirrorInRightToLeft::apply() {
  // A null element gets a placeholder, which keeps both lists aligned by index.
  if (leftToRightX_.size() != elements.size()) {
    leftToRightX_.clear();
    for (const Ref<RectTransform>& element : elements)
      leftToRightX_.push_back(element ? element->anchoredPosition().x : 0.0f);
  }
  const bool mirrored = LocalizationController::layoutDirection() == LocalizedLanguageDirection::RightToLeft;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    RectTransform* element = elements[i].get();
    if (element == nullptr) continue;
    const Vector2 at = element->anchoredPosition();
    // A remembered x of 120 becomes -120 when mirrored and 120 again afterwards, while y stays as
    // it is now.
    element->setAnchoredPosition({mirrored ? -leftToRightX_[i] : leftToRightX_[i], at.y});
  }
}

}  // namespace carom
