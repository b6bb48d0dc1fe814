// The script command that scripts the ad service's answers (QA and tests of whole flows):
//
//   ads stand-in on|off   the stand-in ads on (pretend ad networks) or off (no ad provider, as
//                         players have it); the other answers only matter while it is on
//   ads fail N            the next N videos or full-screen pages fail to load
//   ads close-after S     every video and page closes by itself after S seconds; "off" stops it
//   ads video-seconds S   the length of a rewarded video (whole seconds, 1 or more)
#pragma once

namespace platform {

class ScriptCommands;

void addAdScriptCommands(ScriptCommands& table);

}  // namespace platform
