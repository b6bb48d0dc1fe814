// An image-sheet descriptor (ui/icons.jsn over the sample game's ui/icons.png) through the image
// loader, asked for every frame name it lists and for a name it lacks.
#include "common/mgr_res.h"
#include "common/mgr_res_image.h"
#include "fuzz/fuzz_target.h"

WORDPIC_FUZZ_TARGET(sheet_descriptor) {
  constexpr const char* kDescriptor = "ui/icons.jsn";
  ws.writeRes(kDescriptor, bytes);
  std::vector<Json> names = {"no such frame", 1};
  if (const auto descriptor = mgr_res().readObjfromFile(kDescriptor)) {
    std::string why;
    const auto sheet =
        res_image::sheetFromDescriptor(*descriptor, res_image::sheetPicturePath(kDescriptor), &why);
    fuzz::require((sheet != nullptr) == why.empty(), "a refused sheet says why");
    if (descriptor->is_object() && descriptor->contains("names") &&
        (*descriptor)["names"].is_object()) {
      for (const auto& [name, number] : (*descriptor)["names"].items()) {
        if (names.size() > 64) break;
        names.emplace_back(name);
      }
    }
  }
  for (const Json& name : names) {
    const auto image = newImage(Json::array({kDescriptor, name}));
    if (!image) continue;
    fuzz::require(image->width >= 0 && image->height >= 0, "a framed image has a size");
  }
}
