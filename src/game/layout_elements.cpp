/*
 * Wraps lookups by id so that a null layout or a missing element ends quietly in each helper.
 */
#include "game/layout_elements.h"

namespace layout_elements {

std::shared_ptr<LabelElement> label(TuiElement* layout, std::string_view id) {
  return layout ? layout->tui_all_as<LabelElement>(id) : nullptr;
}

void setLabel(TuiElement* layout, std::string_view id, std::string_view text) {
  if (auto found = label(layout, id)) found->setText(text);
}

void setVisible(TuiElement* layout, std::string_view id, bool visible) {
  if (!layout) return;
  if (auto found = layout->tui_all(id)) found->visible = visible;
}

const char* firstVisible(TuiElement* layout, std::initializer_list<const char*> ids) {
  if (!layout) return nullptr;
  for (const char* id : ids) {
    // Hands back the caller's own pointer from the list, not a copy, so it is valid only as long
    // as that string.
    if (auto found = layout->tui_all(id); found && found->visibleInTree()) return id;
  }
  return nullptr;
}

}  // namespace layout_elements
