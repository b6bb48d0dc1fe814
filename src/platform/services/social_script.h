// The script commands that script the social services' answers (QA and tests of whole flows):
//
//   facebook login failed|cancelled    the next login fails, or the player cancels it
//   facebook dialog post|cancel        the next feed dialog posts, or is cancelled
//   facebook dialog answer TEXT        the next feed dialog answers TEXT ("...error_code=104")
//   facebook dialog|request error TEXT the next dialog or graph request reports the error TEXT
//   twitter sent|cancelled|failed      what the next Twitter composer reports
//   instagram yes|no                   what the next Instagram share answers
#pragma once

namespace platform {

class ScriptCommands;

void addSocialScriptCommands(ScriptCommands& table);

}  // namespace platform
