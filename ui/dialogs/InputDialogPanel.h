#pragma once

#include <any>
#include <functional>
#include <string>

#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The one-line text question on the "InputDialog" panel, opened with a Context. The entered text is
// handed on as plain text.
class InputDialogPanel : public PanelComponent {
 public:
  using SuccessAction = std::function<void(const std::string&)>;
  using CancelAction = std::function<void()>;
  struct Context {
    // The question and the two labels, shown as given.
    std::string content{};
    std::string yesButton{};
    std::string noButton{};
    // Takes the entered text; either may be empty.
    SuccessAction successAction{};
    CancelAction cancelAction{};
  };
  static constexpr const char* kPanelName = "InputDialog";
  static constexpr int kCharacterLimit = 64;

  Ref<Text> content;
  Ref<Text> yesButtonLabel;
  Ref<Text> noButtonLabel;
  Ref<InputField> inputField;
  SuccessAction completionAction;
  CancelAction failAction;

  static void showInputDialog(const std::string& content, const std::string& yesLabel, const std::string& noLabel,
                              SuccessAction success, CancelAction cancel);

  void setPanelContext(const std::any& context) override;
  void yesWasPressed();
  void cancelWasPressed();

 private:
  void close();
};

}  // namespace carom
