// Images from image specifications: a picture path below res/ ("img/star.png"), or a pair of an
// image-sheet descriptor and a frame name (["img/ui.jsn", "star"]); a pair whose first text is
// empty names a plain picture by its second text.
//
// A descriptor is a JSON object (plain or "zzz"): `options.frames` lists the frames of the sheet
// picture as rectangles {x, y, width, height} (optionally trimmed: sourceX, sourceY, sourceWidth,
// sourceHeight), numbered from 1; `names` maps each frame name to its number. The sheet picture
// is the descriptor's path with its last four characters replaced by ".png". Nothing is cached:
// every call reads the descriptor again and builds a new sheet.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/image.h"
#include "platform/display/image_sheet.h"
#include "platform/json.h"

// A new image for the picture description, or nothing: a missing picture, a sheet that cannot be
// read (with an error line), a frame name the descriptor lacks (with the debug line that names it).
std::shared_ptr<platform::Image> newImage(const Json& imageSpec);

namespace res_image {

// The frames of a decoded descriptor, each in whole pixels from 0 to the largest picture side;
// nothing (and the reason in `error`) for a descriptor of the wrong shape. The game and
// `wordpic check` read frames through this one function, so they agree on every descriptor.
std::optional<std::vector<platform::SheetFrame>> sheetFrames(const Json& descriptor,
                                                             std::string* error);
// The sheet that a decoded descriptor describes over its picture; nothing (and the reason in
// `error`) for a descriptor of the wrong shape or a picture that cannot be loaded.
std::shared_ptr<const platform::ImageSheet> sheetFromDescriptor(const Json& descriptor,
                                                                std::string_view picturePath,
                                                                std::string* error);
// The picture that goes with a descriptor: "ui/sheet.jsn" -> "ui/sheet.png".
std::string sheetPicturePath(std::string_view descriptorPath);

}  // namespace res_image
