/*
 * Makes the pieces editor panels are put together from: the panel's root, buttons, captions, text
 * fields, and containers that lay out their children. Apart from panelRoot, which dresses an
 * object it is given, each makes a new object under the parent and returns the part the caller
 * goes on to set up. Buttons and fields share one face picture, tinted by colour, and take their
 * font size from their height.
 */
#include "editor/panels/EditorPanelParts.h"

#include "editor/frame/LevelEditorButtonTwiddler.h"
#include "editor/panels/EditorStyle.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr const char* kFace = "editor_button";

}  // namespace

// Expects an object without these components yet, and returns its transform as the parent for the
// panel's contents. showClose sets both the close button and the modal behaviour, so the two
// cannot disagree.
Transform* EditorPanelParts::panelRoot(GameObject& root, const std::string& titleKey, bool showClose) {
  root.addComponent<RectTransform>()->stretchToParent();
  root.addComponent<Image>()->color = PanelStyle::kNight;
  // A panel with a close button stands over the one it was opened from, which comes back when it closes.
  root.addComponent<PanelMover>()->panelIsModal = showClose;
  auto* frame = root.addComponent<LevelEditorButtonTwiddler>();
  frame->showClose = showClose;
  frame->title = titleKey;
  return root.transform();
}

Button* EditorPanelParts::action(const std::string& name, Transform* parent, const std::string& captionKey, Rgba colour,
                                 Vector2 size, Vector2 at, std::function<void()> press) {
  Button* button = EditorStyle::button(name, parent, captionKey, colour, size, at);
  // The editor's own face stretches to any size.
  button->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite(kFace);
  button->onClick().connect(std::move(press));
  return button;
}

// Shows the sign as it is given, where caption looks its text up by key. An empty press connects
// nothing, which EditorDropdown::create relies on to connect its own.
Button* EditorPanelParts::symbol(const std::string& name, Transform* parent, const std::string& sign, Rgba colour,
                                 Vector2 size, Vector2 at, std::function<void()> press) {
  Image* face = PanelStyle::art(name, parent, kFace, size, at);
  face->color = colour;
  auto* button = face->gameObject()->addComponent<Button>();
  // The font is 60% of the height, cut to a whole number: a height of 64 gives 38.
  Text* text = EditorStyle::label(name + " Label", face->transform(), size, {0, 2}, static_cast<int>(size.y * 0.6f));
  text->fontStyle = kFontBold;
  text->text = sign;
  if (press) button->onClick().connect(std::move(press));
  return button;
}

// The text shrinks to fit, between 16 and fontSize, so fontSize should not be below 16. The words
// come from the key through LocalizedUIText, not from the caller.
Text* EditorPanelParts::caption(const std::string& name, Transform* parent, const std::string& key, Vector2 size,
                                Vector2 at, int fontSize) {
  Text* text = EditorStyle::label(name, parent, size, at, fontSize);
  text->horizontalOverflowWrap = false;
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 16;
  text->resizeTextMaxSize = fontSize;
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

InputField* EditorPanelParts::field(const std::string& name, Transform* parent, Vector2 size, Vector2 at) {
  Image* face = PanelStyle::art(name, parent, kFace, size, at);
  face->color = PanelStyle::kCream;
  auto* input = face->gameObject()->addComponent<InputField>();
  // The text area is smaller than the face, to leave a margin: a field of 300 by 64 gets 276 by
  // 48, with a font of 28.
  Text* typed = EditorStyle::label(name + " Text", face->transform(), {size.x - 24, size.y - 16}, {0, 0},
                                   static_cast<int>(size.y * 0.45f));
  typed->color = PanelStyle::kInk;
  input->textComponent = Ref<Text>(typed);
  input->characterLimit = 64;
  return input;
}

// The column count is fixed, so more children make more rows. The size given is not fitted to
// them; EditorDropdown::setOptions works out its own from the cell and this spacing.
Transform* EditorPanelParts::grid(const std::string& name, Transform* parent, Vector2 size, Vector2 at, Vector2 cell,
                                  int columns) {
  RectTransform* rect = EditorStyle::placed(name, parent, size, at);
  auto* layout = rect->gameObject()->addComponent<GridLayoutGroup>();
  layout->cellSize = cell;
  layout->spacing = {4, 4};
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = columns;
  return rect->transform();
}

Transform* EditorPanelParts::column(const std::string& name, Transform* parent, Vector2 size, Vector2 at,
                                    float spacing) {
  RectTransform* rect = EditorStyle::placed(name, parent, size, at);
  auto* layout = rect->gameObject()->addComponent<VerticalLayoutGroup>();
  layout->spacing = spacing;
  // With both height flags off, the children keep their own heights and are not stretched to fill
  // the column.
  layout->childForceExpandHeight = false;
  layout->childControlHeight = false;
  return rect->transform();
}

}  // namespace carom
