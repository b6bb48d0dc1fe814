/*
 * Builds images from plain picture paths or from a frame of an image sheet. newImage picks the
 * route; for a sheet, framedImage reads the descriptor, has sheetFromDescriptor check its frames
 * and load the picture, and only then looks up the frame name. A failure on the way ends in a null
 * image, while the reason travels up through the `error` strings to be logged in framedImage.
 */
#include "common/mgr_res_image.h"

#include <cmath>
#include <vector>

#include "common/log.h"
#include "common/mgr_res.h"

namespace res_image {

std::string sheetPicturePath(std::string_view descriptorPath) {
  // The size test keeps the unsigned subtraction from wrapping round: a path of three characters
  // keeps nothing and gives ".png".
  const std::size_t keep = descriptorPath.size() >= 4 ? descriptorPath.size() - 4 : 0;
  return std::string(descriptorPath.substr(0, keep)) + ".png";
}

namespace {

// A frame's number: whole (a fractional one would be cut silently), from 0 to the largest side.
bool readInt(const Json& frame, const char* key, int& out, bool required) {
  auto it = frame.find(key);
  // An absent optional number leaves `out` untouched, so the frame keeps the value it was
  // constructed with.
  if (it == frame.end()) return !required;
  if (!it->is_number()) return false;
  const double v = it->get<double>();
  // Written as a negated range so that NaN, which fails every comparison, is refused too. It must
  // come before the cast, since converting a double that does not fit an int is undefined. 12.0
  // passes, 12.5 does not.
  if (!(v >= 0 && v <= platform::Bitmap::kMaxSide) || v != std::floor(v)) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::optional<std::vector<platform::SheetFrame>> sheetFrames(const Json& descriptor,
                                                             std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::vector<platform::SheetFrame>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!descriptor.is_object() || !descriptor.contains("options") ||
      !descriptor["options"].is_object()) {
    return fail("the descriptor has no 'options' object");
  }
  // value() returns a copy, which the reference keeps alive until the function ends. Missing
  // frames become null and fail the list test below.
  const Json& frames = descriptor["options"].value("frames", Json());
  if (!frames.is_array() || frames.empty()) return fail("'options.frames' is not a list of frames");
  std::vector<platform::SheetFrame> sheetFrames;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Json& f = frames[i];
    platform::SheetFrame frame;
    // One bad number rejects the whole descriptor, not just its frame: dropping a frame would
    // shift the numbers of those after it, and `names` refers to frames by number.
    if (!f.is_object() || !readInt(f, "x", frame.rect.x, true) ||
        !readInt(f, "y", frame.rect.y, true) || !readInt(f, "width", frame.rect.width, true) ||
        !readInt(f, "height", frame.rect.height, true) ||
        !readInt(f, "sourceX", frame.sourceX, false) ||
        !readInt(f, "sourceY", frame.sourceY, false) ||
        !readInt(f, "sourceWidth", frame.sourceWidth, false) ||
        !readInt(f, "sourceHeight", frame.sourceHeight, false)) {
      return fail("frame " + std::to_string(i + 1) +
                  " is not a rectangle {x, y, width, height} of whole pixels");
    }
    sheetFrames.push_back(frame);
  }
  return sheetFrames;
}

std::shared_ptr<const platform::ImageSheet> sheetFromDescriptor(const Json& descriptor,
                                                                std::string_view picturePath,
                                                                std::string* error) {
  auto frames = sheetFrames(descriptor, error);
  // sheetFrames has already put the reason in `error`.
  if (!frames) return nullptr;
  std::string why;
  auto sheet = platform::ImageSheet::fromFile(picturePath, std::move(*frames), &why);
  if (!sheet) {
    if (error) *error = why.empty() ? "the sheet picture cannot be loaded" : why;
    return nullptr;
  }
  return sheet;
}

}  // namespace res_image

namespace {

std::shared_ptr<platform::Image> framedImage(const std::string& descriptorPath,
                                             const Json& frameName) {
  auto descriptor = mgr_res().readObjfromFile(descriptorPath, "no image of the sheet is shown");
  if (!descriptor) {
    LOG_ERROR("mgr_res.newImage cannot read image sheet", descriptorPath);
    return nullptr;
  }
  const std::string picture = res_image::sheetPicturePath(descriptorPath);
  std::string why;
  auto sheet = res_image::sheetFromDescriptor(*descriptor, picture, &why);
  if (!sheet) {
    LOG_ERROR("mgr_res.newImage bad image sheet", descriptorPath, why);
    return nullptr;
  }
  // A frame name that is not text is looked up by its JSON form, so the number 7 finds the key
  // "7".
  const std::string name =
      frameName.is_string() ? frameName.get<std::string>() : platform::dumpJson(frameName);
  const Json names = descriptor->value("names", Json::object());
  auto number = names.is_object() ? names.find(name) : names.end();
  // The object test comes first, so `number` is examined only when it came from a real lookup. A
  // frame number written as 3.0 is not an integer here and counts as not found.
  if (!names.is_object() || number == names.end() || !number->is_number_integer()) {
    LOG_DEBUG("mgr_res.newImage error  Frame " + name + " not found");
    return nullptr;
  }
  const auto frame = number->get<std::int64_t>();
  LOG_DEBUG(frame);
  // Frames count from 1, and a negative number would turn into a huge index in the unsigned cast
  // below.
  if (frame < 1) return nullptr;
  return platform::Image::fromSheet(sheet, static_cast<std::size_t>(frame));
}

}  // namespace

std::shared_ptr<platform::Image> newImage(const Json& imageSpec) {
  if (imageSpec.is_string()) return platform::Image::fromFile(imageSpec.get<std::string>());
  // Elements after the second are ignored.
  if (!imageSpec.is_array() || imageSpec.size() < 2) return nullptr;
  const Json& sheet = imageSpec[0];
  if (sheet.is_string() && !sheet.get<std::string>().empty()) {
    return framedImage(sheet.get<std::string>(), imageSpec[1]);
  }
  // Reached when the first element is empty text or not text at all; the second must then be a
  // picture path.
  if (!imageSpec[1].is_string()) return nullptr;
  return platform::Image::fromFile(imageSpec[1].get<std::string>());
}
