// What the state dump says about layout elements: the text and colour of labels, text fields and
// bitmap-font texts, which only these kinds know.
#pragma once

namespace tui_dump {

// Adds the describers to the state dump, once per process.
void ensureDescribers();

}  // namespace tui_dump
