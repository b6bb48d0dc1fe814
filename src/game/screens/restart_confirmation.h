// The restart confirmation of the main menu and the settings screen: a native alert that, on
// "restartConfirmYes", resets the game to its first round and fades to the guess screen. The
// settings screen of the Arabic build puts "restartConfirmCancel" first.
#pragma once

#include <string_view>

#include "platform/native/alert.h"

enum class RestartButtons { YesFirst, CancelFirst };

// Opens the confirmation for the screen `scene`. Enter (or Space) answers "restartConfirmCancel",
// which is drawn as the default, and so does Escape: a restart is only ever chosen on purpose.
// The alert belongs to the screen, so leaving the screen answers it as cancelled.
platform::AlertId confirmRestart(RestartButtons order, std::string_view scene);
