/*
 * Adds text and colour to the state dump's entry for a layout element: describe finds the kind of
 * object by casts and fills in the JSON, and ensureDescribers registers it under the name "tui".
 */
#include "common/mgr_tui_dump.h"

#include "common/ui_label.h"
#include "common/ui_text.h"
#include "platform/bmfont_text.h"
#include "platform/testing/state_dump.h"

namespace tui_dump {

namespace {

void describe(const platform::DisplayObject& obj, Json& element) {
  if (const auto* label = dynamic_cast<const LabelElement*>(&obj)) {
    const platform::Color c = label->label_obj->color;
    element["text"] = label->getText();
    element["color"] = platform::colorText(c.r, c.g, c.b, c.a);
  } else if (const auto* field = dynamic_cast<const TextFieldElement*>(&obj)) {
    const platform::Color c = field->textObject()->color;
    element["text"] = field->getText();
    element["color"] = platform::colorText(c.r, c.g, c.b, c.a);
  } else if (const auto* bmText = dynamic_cast<const TuiElement*>(&obj);
             bmText && bmText->tui_type == "labelbmf" && bmText->numChildren() > 0) {
    // buildBitmapText puts the text object in first, so only the front child is looked at. This
    // kind gets a text but no colour, and a first child of another type adds nothing.
    if (auto text = std::dynamic_pointer_cast<platform::BitmapText>(bmText->children().front())) {
      element["text"] = text->text();
    }
  }
}

}  // namespace

void ensureDescribers() {
  // Installed again after every reset of the state dump, so it is looked up by name each time.
  platform::stateDump().setDescriber("tui", describe);
}

}  // namespace tui_dump
