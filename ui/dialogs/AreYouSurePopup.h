#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {

// The yes-or-no question on the "AreYouSure" panel, opened with a Context. The back key counts as
// "no".
class AreYouSurePopup : public PanelComponent {
 public:
  using Action = std::function<void()>;
  struct Context {
    // The question's text key.
    std::string contentKey{};
    // The texts for "<1>".."<3>"; an empty one replaces its marker by nothing.
    std::string replacement1{};
    std::string replacement2{};
    std::string replacement3{};
    // May be empty.
    Action yes{};
    Action no{};
  };
  static constexpr const char* kPanelName = "AreYouSure";

  Ref<Text> content;
  // When set, shows the question in the current language and follows language switches.
  Ref<LocalizedUIDynamicText> localizedContent;
  Action yesAction;
  Action noAction;

  static void showAreYouSure(const std::string& contentKey, std::optional<std::string> replacement1,
                             std::optional<std::string> replacement2, std::optional<std::string> replacement3,
                             Action yes, Action no);
  // The question as shown: the key's text with "<1>".."<3>" replaced (absent ones by nothing).
  static std::string questionText(const std::string& contentKey, const Context& context);

  void setPanelContext(const std::any& context) override;
  void yesButtonWasPressed();
  void noButtonWasPressed();
  // Answers "no"; always true.
  bool handleBackButton();
};

}  // namespace carom
