/*
 * Looks up the guess screen's elements by id and gathers them in one struct of shared pointers.
 * All lookups in find() go through lookUp(), which alone decides whether an absent element is
 * reported. Absent elements stay null either way, so code using the struct must test the pointers,
 * as showPair() does.
 */
#include "game/screens/guess_elements.h"

#include "platform/widget/button.h"

namespace {

// Finds an element of the wanted kind; a required one that is missing is listed.
template <typename T>
std::shared_ptr<T> lookUp(TuiElement& layout, const std::string& id, bool required,
                          std::vector<std::string>& missing) {
  // An optional element that is absent leaves no trace but the null pointer.
  auto found = layout.tui_all_as<T>(id);
  if (!found && required) missing.push_back(id);
  return found;
}

}  // namespace

GuessElements GuessElements::find(TuiElement& layout, std::vector<std::string>& missing,
                                  bool pictureClue) {
  GuessElements e;
  auto required = [&](const std::string& id) {
    return lookUp<TuiElement>(layout, id, true, missing);
  };
  auto optional = [&](const std::string& id) {
    return lookUp<TuiElement>(layout, id, false, missing);
  };
  auto label = [&](const std::string& id, bool isRequired) {
    return lookUp<LabelElement>(layout, id, isRequired, missing);
  };
  for (int i = 1; i <= kGuessSlots; ++i) {
    // Layout ids count from 1 and the arrays from 0: "btn_key1" goes to keys[0], "btn_key14" to
    // keys[13].
    const std::string n = std::to_string(i);
    e.keys[i - 1] = {required("btn_key" + n), label("lbl_key" + n, true)};
    e.cells[i - 1] = {required("btn_grid" + n), label("lbl_grid" + n, true)};
  }
  e.griddash = label("lbl_griddash", true);
  e.bgGrids = required("bg_grids");
  e.defaultAnswer = label("lbl_defaultAnswer", false);
  e.round = label("lbl_round", true);
  e.level = label("lbl_level", true);
  // The choice affects only the reporting; a "grp_image" that exists is stored in both cases.
  e.grpImage = pictureClue ? required("grp_image") : optional("grp_image");
  e.bgHint = optional("bg_hint");
  e.typeLabel = label("lbl_type", false);
  e.btnRemove = required("btn_remove");
  e.btnReveal = required("btn_reveal");
  e.btnSkip = optional("btn_skip");
  e.lblRemove = label("lbl_remove", true);
  e.lblReveal = label("lbl_reveal", true);
  e.lblSkip = label("lbl_skip", false);  // goes with the optional skip button
  e.grpTools = optional("grp_tools");
  e.bgKeys = optional("bg_keys");
  e.sprImage = required("spr_image");
  e.btnBack = required("btn_back");
  e.btnShare = optional("btn_share");
  e.btnTwitter = optional("btn_twitter");
  e.btnFacebook = optional("btn_facebook");
  return e;
}

void showPair(const ButtonAndLabel& pair, bool shown) {
  // The two halves are tested apart, so a pair lacking its label still shows or hides its button.
  if (pair.button) pair.button->visible = shown;
  if (pair.label) pair.label->visible = shown;
}

// The widget that takes presses is a direct child of the layout element, so the children are
// searched. Those of other kinds fail the cast and are left alone; an element without such a child
// is unchanged.
void setButtonEnabled(TuiElement& button, bool enabled) {
  for (const auto& child : button.children()) {
    if (auto widget = std::dynamic_pointer_cast<platform::widget::Button>(child)) {
      widget->setEnabled(enabled);
    }
  }
}
