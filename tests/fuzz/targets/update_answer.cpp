// An answer of the update service, delivered to the update check as the network would deliver
// it, then every message box it opens answered with its first, second and third button in turn.
#include "common/mgr_settings.h"
#include "common/mgr_update.h"
#include "fuzz/fuzz_target.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/net.h"

WORDPIC_FUZZ_TARGET(update_answer) {
  ws.writeRes(MgrSettings::kDefaultsFile,
              R"({"round": 1, "skip": 3, "sound": true, "lang": "en", "name": {"a": 1}})");
  fuzz::Workspace::configure({{"enabledUpdateCheck", true},
                              {"updateCheckUrl", "http://127.0.0.1:9/update?"},
                              {"update_CID", "12"},
                              {"ver", "1.2"}});
  mgr_settings().load();
  MgrUpdate& update = mgr_update();
  update.init();
  // The answer arrives on a later tick, as every network answer does.
  const std::string body(bytes);
  platform::net().setRequestFunction(
      [body](platform::HttpRequest request, platform::HttpCallback onDone) {
        platform::HttpResponse response;
        response.status = 200;
        response.url = request.url;
        response.body = body;
        platform::loop().post([onDone, response] { onDone(response); });
        return platform::TransferId{1};
      });
  update.checkUpdate();
  platform::loop().tick();
  for (int answered = 0; answered < 8 && platform::alerts().open(); ++answered) {
    platform::alerts().answer(answered % 3 + 1);
    platform::loop().tick();
  }
  fuzz::require(!platform::alerts().open() || update.busy,
                "an open message box keeps the check busy");
  platform::net().setRequestFunction({});
}
