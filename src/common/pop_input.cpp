/*
 * Builds a modal text prompt and reports the result through the caller's handlers once the popup
 * has gone. A button press records which button it was and, for "btn_ok", the typed text, then
 * asks the popup manager to hide the box; didExit later reads both to pick the handler. The
 * recorded button name doubles as the sign that closing has begun.
 */
#include "common/pop_input.h"

#include "common/log.h"
#include "platform/display/font_library.h"
#include "platform/display/rect.h"
#include "platform/display_config.h"
#include "platform/widget/button.h"

namespace {

constexpr double kBoxWidth = 550;
constexpr double kBoxHeight = 340;
constexpr double kRaise = 140;  // the box sits this far above the centre, leaving the keyboard room
constexpr double kButtonWidth = 246;
constexpr double kButtonHeight = 66;
constexpr double kButtonGap = 266;  // from one button's left edge to the next

std::string textMember(const Json& data, const char* key) {
  if (!data.is_object()) return "";
  auto it = data.find(key);
  if (it == data.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return platform::numberToText(it->get<double>());
  return "";
}

}  // namespace

void PopInput::create(const PopupParams& shownWith) {
  const platform::Size content = platform::displayConfig().content();
  alertGroup = std::make_shared<platform::Group>();
  alertGroup->x = content.width / 2;
  alertGroup->y = content.height / 2 - kRaise;
  auto box = std::make_shared<platform::RoundedRect>(kBoxWidth, kBoxHeight, 12);
  box->fill = {16 / 255.0, 35 / 255.0, 85 / 255.0, 1};
  box->strokeColor = {180 / 255.0, 180 / 255.0, 180 / 255.0, 1};
  box->strokeWidth = 5;
  box->alpha = 0.95;
  alertGroup->insert(box);

  // Children are placed relative to the group's origin, the centre of the box: top is -170, so the
  // title lies at -130 and the message at -70.
  const double top = -kBoxHeight / 2;
  alertTitle = std::make_shared<platform::Text>(textMember(shownWith.data, "title"),
                                                std::string(platform::kSystemFontBold), 50);
  alertTitle->y = top + 40;
  alertGroup->insert(alertTitle);
  alertMsg = std::make_shared<platform::Text>(textMember(shownWith.data, "msg"),
                                              std::string(platform::kSystemFont), 40);
  alertMsg->y = top + 100;
  alertGroup->insert(alertMsg);

  // The popup owns the buttons through its view, so a strong pointer in their handlers would form
  // a cycle and keep it alive.
  std::weak_ptr<DisplayObject> weakSelf = weak();
  // Centres the pair: the first button starts at -256 and the second at 10, ending at 256.
  const double rowLeft = -(kButtonGap + kButtonWidth) / 2;
  const double rowTop = kBoxHeight / 2 - 40 - kButtonHeight;
  const std::pair<const char*, const char*> buttons[] = {{"btn_ok", "Ok"},
                                                         {"btn_cancel", "Cancel"}};
  for (int i = 0; i < 2; ++i) {
    platform::widget::TextButtonOptions options;
    options.id = buttons[i].first;
    options.label = buttons[i].second;
    options.left = rowLeft + i * kButtonGap;
    options.top = rowTop;
    options.width = kButtonWidth;
    options.height = kButtonHeight;
    options.font = std::string(platform::kSystemFontBold);
    options.fontSize = 44;
    const std::string buttonId = options.id;
    options.onEvent = [weakSelf, buttonId](const platform::widget::ButtonEvent& event) {
      if (event.phase != platform::TouchPhase::Ended) return true;
      if (auto self = std::static_pointer_cast<PopInput>(weakSelf.lock())) self->close(buttonId);
      return true;
    };
    alertGroup->insert(platform::widget::Button::withLabel(options));
  }
  view->insert(alertGroup);

  // The field lies over the box but outside the view: it takes no part in the effects.
  ui_text::TextFieldParams field;
  // Outside the group, the field needs content coordinates. It starts 30 inside the box's left
  // edge and, being 60 narrower than the box, ends 30 inside the right one.
  field.left = content.width / 2 - kBoxWidth / 2 + 30;
  field.top = alertGroup->y + top + 150;
  field.width = kBoxWidth - 60;
  field.height = 60;
  field.textColor = Json::array({55, 35, 5, 255});
  field.font = "AmericanTypewriter-Bold";
  field.align = "left";
  field.size = 40;
  field.focusKeyboard = true;
  inputText = ui_text::newText(field);
  inputText->id = "inputtext";
  insert(inputText);
}

void PopInput::close(const std::string& button) {
  if (exitByButtonName.size()) return;  // the box is already closing
  if (button == "btn_ok") strInputText = inputText ? inputText->getText() : "";
  // Set before hide, so that didExit finds the name however soon it runs.
  exitByButtonName = button;
  PopupHideOptions fade;
  fade.effect = "fade";
  fade.time = 10;
  // A busy manager (another popup running its exit) refuses the hide: the box stays open, field
  // and all, for another press.
  const bool accepted = mgr_popup().operateStatus == 0;
  mgr_popup().hide(*this, fade);
  if (!accepted) {
    // Without this the guard at the top would ignore the next press.
    exitByButtonName.clear();
    return;
  }
  // The field goes at once; the box fades for 10 ms more.
  if (inputText) {
    inputText->removeField();
    inputText.reset();
  }
}

void PopInput::didExit() {
  // With no recorded button, neither handler is called.
  if (exitByButtonName == "btn_ok") {
    if (!params.call("onOk", strInputText)) LOG_DEBUG("pop_input onOk", strInputText);
  } else if (exitByButtonName == "btn_cancel") {
    params.call("onCancle");
  }
}
