/*
 * Builds the store's two popups from one shared layout. registerAll ties each panel name to a
 * small builder, which picks the popup class, text keys and heading colour and leaves the rest to
 * buildPopup.
 */
#include "economy/store/StorePanelTemplates.h"

#include "economy/store/PurchaseErrorPanel.h"
#include "economy/store/RestoreCompletePanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Templates.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/text/LocalizedUIText.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Popup must be a component with panelDidTap. It sits on the root, while the heading, message and
// button hang under the card. The texts are set as localisation keys, not as finished strings.
template <class Popup>
void buildPopup(GameObject& root, const char* titleKey, const char* messageKey, Rgba colour) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 560});
  auto* popup = root.addComponent<Popup>();
  Text* heading = PanelStyle::label("Title", card->transform(), {PanelStyle::kCardWidth - 120, 120}, {0, 170},
                                    PanelStyle::kTitleSize, colour);
  heading->gameObject()->addComponent<LocalizedUIText>()->key = titleKey;
  heading->fontStyle = kFontBold;
  Text* body = PanelStyle::label("Message", card->transform(), {PanelStyle::kCardWidth - 120, 200}, {0, 20},
                                 PanelStyle::kBodySize, PanelStyle::kInk);
  body->gameObject()->addComponent<LocalizedUIText>()->key = messageKey;
  // The click handler holds a Ref and checks it, so a click that comes after the popup is gone
  // does nothing.
  const Ref<Popup> target(popup);
  const auto tap = [target] {
    if (Popup* p = target.get()) p->panelDidTap();
  };
  PanelStyle::button("OK", card->transform(), "OK", PanelStyle::kTeal, {0, -180})->onClick().connect(tap);
}

// Templates::add takes a builder that receives just the root, so each popup needs a function like
// this to fix its template arguments.
void buildPurchaseError(GameObject& root) {
  buildPopup<PurchaseErrorPanel>(root, "purchase_error_title", "purchase_error_message", PanelStyle::kCoral);
}

void buildRestoreComplete(GameObject& root) {
  buildPopup<RestoreCompletePanel>(root, "restore_complete_title", "restore_complete_message", PanelStyle::kTeal);
}

}  // namespace

void StorePanelTemplates::registerAll() {
  Templates::add(PurchaseErrorPanel::kPanelName, buildPurchaseError);
  Templates::add(RestoreCompletePanel::kPanelName, buildRestoreComplete);
}

}  // namespace carom
