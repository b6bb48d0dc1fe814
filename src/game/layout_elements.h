// Reaching the optional elements of a built layout by id, as every screen and popup does: a
// layout may lack any optional element (or not have been built at all), and then nothing
// happens.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "common/mgr_tui_element.h"
#include "common/ui_label.h"

namespace layout_elements {

// The label with that id, or null when the layout (which may be null) has none.
std::shared_ptr<LabelElement> label(TuiElement* layout, std::string_view id);
// Shows the text in the label with that id; nothing when there is none.
void setLabel(TuiElement* layout, std::string_view id, std::string_view text);
// Shows or hides the element with that id; nothing when there is none.
void setVisible(TuiElement* layout, std::string_view id, bool visible);
inline void hide(TuiElement* layout, std::string_view id) {
  setVisible(layout, id, false);
}

// Shows or hides the element with that id as one of a row (its siblings placed at the same height
// by the layout), and centres what shows of the row where the whole row is centred, so that a
// hidden button leaves no gap at the row's end. Every call starts from the layout's places, so it
// may be called again either way; nothing when there is no such element.
void showInRow(TuiElement* layout, std::string_view id, bool visible);

// The first of the ids whose element shows (itself and every ancestor visible), or null: the
// button a key stands for.
const char* firstVisible(TuiElement* layout, std::initializer_list<const char*> ids);

}  // namespace layout_elements
