// The restart confirmation of the main menu and the settings screen: a native alert that, on
// "restartConfirmYes", resets the game to its first round and fades to the guess screen. The
// settings screen of the Arabic build puts "restartConfirmCancel" first.
#pragma once

#include "platform/native/alert.h"

enum class RestartButtons { YesFirst, CancelFirst };

// Opens the confirmation; the caller keeps the id and cancels it when its screen goes, so that a
// late answer restarts nothing.
platform::AlertId confirmRestart(RestartButtons order);
