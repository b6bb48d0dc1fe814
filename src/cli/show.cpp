/*
 * Draws a single layout into a picture file without opening a window. The command line is parsed
 * first, then the process-wide file and display services are set up, because finding the layout
 * depends on the resource folders and the surface takes its size from the display configuration.
 * The loaded element tree, with an optional group of outlines beside it, is drawn once offscreen,
 * captured, encoded and written. A bad command line ends in the usage error, a later failure
 * prints its reason and gives 1.
 */
#include "cli/show.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "common/cfg.h"
#include "common/mgr_res.h"
#include "common/mgr_tui.h"
#include "platform/display/line.h"
#include "platform/display/text.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/render/picture_file.h"
#include "platform/render/renderer.h"

namespace cli {

namespace {

// The layout, resource folders and output name start empty, and parseShow takes empty to mean not
// given, so options that it returns have all three filled.
struct ShowOptions {
  std::string layout;
  std::vector<std::filesystem::path> res;  // first match wins
  std::string out;
  bool outline = false;
  int width = 640;
  int height = 1136;
};

// Gives nothing for a malformed command line, without saying which argument was at fault. An
// option that needs a value but stands last, such as a closing "--out", fails its hasValue test
// and falls through to the final refusal.
std::optional<ShowOptions> parseShow(const Args& args) {
  ShowOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--res" && hasValue) {
      options.res.emplace_back(args[++i]);
    } else if (a == "--out" && hasValue) {
      options.out = args[++i];
    } else if (a == "--outline") {
      options.outline = true;
    } else if (a == "--size" && hasValue) {
      int w = 0, h = 0;
      // The extra character catches text after the height: "640x1136" converts two fields and
      // passes, "640x1136px" converts three and is refused, and "640" converts one and is refused
      // too.
      char tail = 0;
      if (std::sscanf(args[++i].c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 ||
          w > 4096 || h > 4096) {
        return std::nullopt;
      }
      options.width = w;
      options.height = h;
    } else if (!a.starts_with("--") && options.layout.empty()) {
      // A second bare word finds the layout already filled and is refused below.
      options.layout = a;
    } else {
      return std::nullopt;
    }
  }
  if (options.layout.empty() || options.res.empty() || options.out.empty()) return std::nullopt;
  return options;
}

// A yellow frame around every layout element's box, with its id at the top-left corner.
void addOutlines(const TuiElement& root, platform::Group& overlay) {
  // Corners are converted to content coordinates one by one, so the frame need not come out as an
  // upright rectangle.
  auto outline = [&](const TuiElement& element) {
    const platform::Size box = element.logicalSize();
    platform::Point topLeft{0, 0};
    // With a centred origin, local (0, 0) is the middle of the box: a 100 x 40 element runs from
    // (-50, -20) to (50, 20).
    if (element.origin == tui::OriginKind::Centre) topLeft = {-box.width / 2, -box.height / 2};
    const platform::Point corners[4] = {
        element.localToContent(topLeft), element.localToContent({topLeft.x + box.width, topLeft.y}),
        element.localToContent({topLeft.x + box.width, topLeft.y + box.height}),
        element.localToContent({topLeft.x, topLeft.y + box.height})};
    auto frame = std::make_shared<platform::Line>(corners[0], corners[1]);
    frame->append(corners[2]);
    frame->append(corners[3]);
    // Returning to the first corner draws the fourth side.
    frame->append(corners[0]);
    frame->color = {1, 0.85, 0, 0.9};
    frame->strokeWidth = 1;
    overlay.insert(frame);
    auto name = std::make_shared<platform::Text>(element.id, "native.systemFont", 12);
    name->color = {1, 0.85, 0, 1};
    name->anchorX = 0;
    name->anchorY = 0;
    name->x = corners[0].x + 2;
    name->y = corners[0].y + 1;
    overlay.insert(name);
  };
  // The walk below covers descendants, so the root gets its own call.
  outline(root);
  root.forEachDescendant([&](platform::DisplayObject& object) {
    if (auto* element = dynamic_cast<TuiElement*>(&object)) outline(*element);
    return true;
  });
}

}  // namespace

int runShow(const Args& args) {
  const auto options = parseShow(args);
  if (!options) return usageError("show " + std::string(kShowUsage));
  auto& files = platform::files();
  files.setResourceFolders(options->res);
  // Node problems are what a studio runs this for: print them.
  cfg().set("errorprint", Json(true));
  platform::displayConfig().configureForScreen(options->width, options->height);
  // The surface and the picture take this content size, not the requested one; a difference is
  // reported but does not stop the run.
  const platform::Size content = platform::displayConfig().content();
  if (content.width != options->width || content.height != options->height) {
    std::cerr << "wordpic show: the game lays " << options->width << "x" << options->height
              << " screens out in a content area of " << content.width << "x" << content.height
              << "\n";
  }
  // Checked apart from loading, so that a missing layout and an unreadable one get different
  // messages.
  if (!files.exists(options->layout, platform::Folder::Resource)) {
    std::cerr << "wordpic show: " << options->layout << " is not in the resource folders\n";
    return 1;
  }
  auto root = mgr_tui().loadtui(options->layout, [](const TuiEvent&) { return true; });
  if (!root) {
    std::cerr << "wordpic show: " << options->layout
              << " cannot be read: it is not a JSON layout (plain or zzz)\n";
    return 1;
  }
  auto tree = std::make_shared<platform::Group>();
  tree->insert(root);
  if (options->outline) {
    // The outlines go into a group outside the layout, so the walk over its descendants does not
    // meet the frames being added.
    auto overlay = std::make_shared<platform::Group>();
    addOutlines(*root, *overlay);
    tree->insert(overlay);
  }
  const int w = static_cast<int>(content.width), h = static_cast<int>(content.height);
  auto renderer = platform::Renderer::offscreen(w, h);
  if (!renderer) {
    std::cerr << "wordpic show: cannot make an offscreen surface of " << w << "x" << h << "\n";
    return 1;
  }
  renderer->setContentSize(content);
  renderer->drawFrame(*tree, {0.1, 0.1, 0.12, 1});
  auto frame = renderer->capture();
  // An output name that yields no picture format is written as PNG.
  const auto format =
      platform::pictureFormatOf(options->out).value_or(platform::PictureFormat::Png);
  // A failed capture becomes missing bytes, so capture, encoding and writing share one error path.
  auto bytes = frame ? platform::encodePicture(frame.get(), format) : std::nullopt;
  if (!bytes || !platform::Files::writePath(options->out, *bytes)) {
    std::cerr << "wordpic show: cannot write " << options->out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace cli
