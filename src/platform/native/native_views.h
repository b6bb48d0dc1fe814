// Draws what the native dialogs' models hold: the top alert (title, message, its buttons) over a
// dimmed screen that takes every touch, and the activity indicator's spinner. The views follow
// the models on every frame; syncNativeViews catches up at once (before a script looks).
#pragma once

namespace platform {

class Loop;

// Keeps the native layer in step with the alert stack and the activity indicator on every frame
// of the loop.
void attachNativeViews(Loop& loop);
// Brings the native layer up to date now.
void syncNativeViews();

}  // namespace platform
