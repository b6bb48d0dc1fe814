// The text input popup "common.pop_input": a modal box with a title, a message, a one-line text
// field that has the keyboard at once, and the buttons "Ok" and "Cancel". The caller learns the
// typed text only after the box has closed: `onOk` with the text (default: a debug line), or
// `onCancle` without arguments. Shown with the params data {title, msg}.
#pragma once

#include <memory>
#include <string>

#include "common/mgr_popup.h"
#include "common/ui_label.h"
#include "common/ui_text.h"
#include "platform/display/text.h"

class PopInput : public DlgScene {
 public:
  static constexpr std::string_view kName = "common.pop_input";

  void create(const PopupParams& shownWith) override;
  void didExit() override;

  std::shared_ptr<platform::Group> alertGroup;
  std::shared_ptr<platform::Text> alertTitle;
  std::shared_ptr<platform::Text> alertMsg;
  std::shared_ptr<TextFieldElement> inputText;
  std::string strInputText;
  std::string exitByButtonName;  // "btn_ok" or "btn_cancel"

 private:
  void close(const std::string& button);
};
