// What the state dump says about layout elements: the text and colour of labels, text fields and
// bitmap-font texts, which only these kinds know.
#pragma once

namespace tui_dump {

// Installs the describers in the state dump; again after a reset of the dump, and a second
// install changes nothing.
void ensureDescribers();

}  // namespace tui_dump
