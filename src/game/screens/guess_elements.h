// The elements of the guess screen's layout that the screen works with, found once by id when the
// screen is built. Optional ones may be null; a required one that the layout lacks is null too,
// is named in one error line, and everything that concerns it is skipped.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/mgr_tui_element.h"
#include "common/ui_label.h"

constexpr int kGuessSlots = 14;  // keys on the pad, and cells of the answer grid

// A button with the label drawn over it (a key, or a cell tile and its letter).
struct ButtonAndLabel {
  std::shared_ptr<TuiElement> button;
  std::shared_ptr<LabelElement> label;
};

struct GuessElements {
  std::array<ButtonAndLabel, kGuessSlots> keys;   // "btn_key" + k, "lbl_key" + k
  std::array<ButtonAndLabel, kGuessSlots> cells;  // "btn_grid" + c, "lbl_grid" + c
  std::shared_ptr<LabelElement> griddash;
  std::shared_ptr<TuiElement> bgGrids;
  std::shared_ptr<LabelElement> defaultAnswer;  // optional
  std::shared_ptr<LabelElement> round;
  std::shared_ptr<LabelElement> level;
  std::shared_ptr<TuiElement> grpImage;
  std::shared_ptr<TuiElement> bgHint;       // optional
  std::shared_ptr<LabelElement> typeLabel;  // optional
  std::shared_ptr<TuiElement> btnRemove;
  std::shared_ptr<TuiElement> btnReveal;
  std::shared_ptr<TuiElement> btnSkip;  // optional
  std::shared_ptr<LabelElement> lblRemove;
  std::shared_ptr<LabelElement> lblReveal;
  std::shared_ptr<LabelElement> lblSkip;  // optional
  std::shared_ptr<TuiElement> grpTools;   // optional
  std::shared_ptr<TuiElement> bgKeys;     // optional
  std::shared_ptr<TuiElement> sprImage;
  std::shared_ptr<TuiElement> btnBack;
  std::shared_ptr<TuiElement> btnShare;     // optional
  std::shared_ptr<TuiElement> btnTwitter;   // optional
  std::shared_ptr<TuiElement> btnFacebook;  // optional

  // Finds every element in the layout; `missing` receives the ids of required ones not found.
  // "grp_image" is required unless the clue is no picture (the riddle game).
  static GuessElements find(TuiElement& layout, std::vector<std::string>& missing,
                            bool pictureClue = true);
};

// Shows or hides a button and its label together.
void showPair(const ButtonAndLabel& pair, bool shown);
// Lets a layout button take presses or not (its widget passes them on when it does not).
void setButtonEnabled(TuiElement& button, bool enabled);
