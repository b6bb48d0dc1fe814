#include "common/mgr_tui_builders.h"

#include <algorithm>
#include <map>

#include "common/log.h"
#include "common/mgr_res_image.h"
#include "common/ui_label.h"
#include "common/ui_text.h"
#include "platform/bmfont_text.h"
#include "platform/display/rect.h"
#include "platform/widget/button.h"
#include "platform/widget/scroll_view.h"

namespace {

using platform::DisplayObject;
using platform::Size;
using tui::OriginKind;

// The type text becomes tui_type, which tui_updateLayout and the state dump compare by spelling,
// so "group", "tui" and "labelbmf" must stay the same in all three places.
std::shared_ptr<TuiElement> makeElement(std::string type, OriginKind origin) {
  return std::make_shared<TuiElement>(std::move(type), origin);
}

void tooLarge(TuiBuild& build, const Json& node, Size size) {
  tuiNodeError(build, node,
               "the size " + platform::numberToText(size.width) + " x " +
                   platform::numberToText(size.height) + " is negative or huge; left out");
}

// The size a node asks for against its parent (default: the parent's full size). Nothing, with
// an error line, when the mode is unknown or the size is negative or huge.
std::optional<Size> requiredSize(const Json& node, const DisplayObject* parent, TuiBuild& build) {
  tui::Problems problems;
  const auto triple = tui::readNodeSize(node, problems);
  tuiNodeErrors(build, node, problems);
  // A malformed size already has its error line and stops here. Going on would quietly give the
  // node its parent's full size, which is meant for nodes without a size key.
  if (!problems.empty()) return std::nullopt;
  const auto size = mgr_tui()._calcContentSize(triple.value_or(tui::kFullParent), parent);
  if (!size) {
    tuiNodeError(build, node, "the size mode is not 0 to 4; the node is left out");
    return std::nullopt;
  }
  if (!tui::sensibleSize(*size)) {
    tooLarge(build, node, *size);
    return std::nullopt;
  }
  return size;
}

// Groups and included layouts measure by their contents when their size mode is unknown; a size
// that is there but negative or huge leaves them out.
bool groupSizeAcceptable(const Json& node, const DisplayObject* parent, TuiBuild& build) {
  tui::Problems problems;
  const auto triple = tui::readNodeSize(node, problems);
  tuiNodeErrors(build, node, problems);
  if (!problems.empty()) return false;
  // The size is worked out only to be judged. The element gets its logical size from
  // tui_updateLayout, which calculates it again for the types "group" and "tui".
  const auto size = mgr_tui()._calcContentSize(triple.value_or(tui::kFullParent), parent);
  if (size && !tui::sensibleSize(*size)) {
    tooLarge(build, node, *size);
    return false;
  }
  return true;
}

std::shared_ptr<TuiElement> buildGroup(const Json& node, const DisplayObject* parent,
                                       TuiBuild& build) {
  if (!groupSizeAcceptable(node, parent, build)) return nullptr;
  auto element = makeElement("group", OriginKind::TopLeft);
  mgr_tui().assembletObj(element, node, parent, build);
  return element;
}

// A list under 'children' makes a "spritegroup" with its origin at the top-left corner; otherwise
// the result is a "sprite" centred on its origin. An empty list still counts as a list, so it
// gives a spritegroup as well.
std::shared_ptr<TuiElement> buildSprite(const Json& node, const DisplayObject* parent,
                                        TuiBuild& build) {
  const Json imageSpec = node.value("image", Json());
  auto image = newImage(imageSpec);
  if (!image) {
    tuiNodeError(build, node, "the image " + platform::dumpJson(imageSpec) + " cannot be shown");
    return nullptr;
  }
  const bool grouped = node.contains("children") && node["children"].is_array();
  // A null 'children' counts as absent and passes without an error line. Any other value that is
  // not a list, such as a number, is reported, but the sprite is still built.
  if (node.contains("children") && !grouped && !node["children"].is_null()) {
    tuiNodeError(build, node, "layout key 'children' is not a list; a plain sprite is built");
  }
  auto element = grouped ? makeElement("spritegroup", OriginKind::TopLeft)
                         : makeElement("sprite", OriginKind::Centre);
  if (grouped) {
    // The picture's top-left corner on the group's origin; its size is the group's box.
    image->anchorX = 0;
    image->anchorY = 0;
    // This must be set before assembly, because tui_updateReference takes the anchor point from
    // the logical size. Without it the bounding box would be used, and that can change with the
    // group's children.
    element->setLogicalSize(Size{image->width, image->height});
  }
  // The picture goes in before assembly so that a plain sprite, which gets no logical size here,
  // already has a bounding box to measure.
  element->insert(image);
  mgr_tui().assembletObj(element, node, parent, build);
  return element;
}

// Cuts one picture into nine frames and shows each as an image of its own: corners keep their
// inset size, the other pieces stretch to fill the box. All checks on the node come before the
// file is opened, and the pieces go in before assembly so that the element can be measured.
std::shared_ptr<TuiElement> buildScale9(const Json& node, const DisplayObject* parent,
                                        TuiBuild& build) {
  tui::Problems problems;
  const Json image = node.value("image", Json());
  const bool fileGiven = image.is_array() && image.size() >= 2 && image[1].is_string();
  const auto imageSize = tui::readNumbers(node, "imagesize", 2, 2, problems);
  const auto l = tui::readNumber(node, "insetleft", problems);
  const auto t = tui::readNumber(node, "insettop", problems);
  const auto r = tui::readNumber(node, "insetright", problems);
  const auto b = tui::readNumber(node, "insetbottom", problems);
  tuiNodeErrors(build, node, problems);
  // These test whether a value is there, not what it is. An inset of 0 counts as given and makes
  // resolveInsets choose a third of the side, while a missing inset refuses the node.
  if (!fileGiven || !imageSize || !l || !t || !r || !b) {
    tuiNodeError(build, node,
                 "a nine-slice image needs 'image' [_, file], 'imagesize' and four insets");
    return nullptr;
  }
  const Size pixels{(*imageSize)[0], (*imageSize)[1]};
  // Zero insets are replaced before the fit check, because a default can break the fit. For an
  // image 90 wide with insets 0 and 70, the left one becomes 30, and 30 + 70 is more than 90.
  const tui::Insets insets = tui::resolveInsets(pixels, {*l, *t, *r, *b});
  if (!tui::insetsFit(pixels, insets) || !tui::sensibleSize(pixels)) {
    tuiNodeError(build, node, "the insets do not fit the image size");
    return nullptr;
  }
  // This is the size to show, read from the node's size key and independent of 'imagesize', which
  // describes the picture file.
  const auto box = requiredSize(node, parent, build);
  if (!box) return nullptr;
  const auto pieces = tui::nineSlicePieces(pixels, insets, *box);
  std::vector<platform::SheetFrame> frames;
  for (const auto& piece : pieces) {
    platform::SheetFrame frame;
    // The frames are whole pixels, so fractions are cut off: an inset of 10.5 gives a corner frame
    // 10 pixels wide, which is still shown 10.5 wide.
    frame.rect = {static_cast<int>(piece.frame.x), static_cast<int>(piece.frame.y),
                  static_cast<int>(piece.frame.width), static_cast<int>(piece.frame.height)};
    frames.push_back(frame);
  }
  std::string why;
  auto sheet = platform::ImageSheet::fromFile(image[1].get<std::string>(), std::move(frames), &why);
  if (!sheet) {
    tuiNodeError(build, node, "the nine-slice image cannot be cut: " + why);
    return nullptr;
  }
  auto element = makeElement("scale9sprite", OriginKind::Centre);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The frames were added in the order of the pieces, and the sheet counts from 1, so piece 0
    // ("obj_tl") is frame 1.
    auto part = platform::Image::fromSheet(sheet, i + 1);
    // A frame that gives no image is skipped, so parts can hold fewer than nine entries and a
    // lookup by name must allow for a missing piece.
    if (!part) continue;
    part->width = pieces[i].shown.width;
    part->height = pieces[i].shown.height;
    part->x = pieces[i].centre.x;
    part->y = pieces[i].centre.y;
    // Each piece is held twice, by name in parts and as a child to be drawn, so taking it out of
    // the display does not end its life.
    element->parts.emplace(std::string(pieces[i].field), part);
    element->insert(part);
  }
  mgr_tui().assembletObj(element, node, parent, build);
  return element;
}

std::shared_ptr<TuiElement> buildRect(const Json& node, const DisplayObject* parent,
                                      TuiBuild& build) {
  tui::Problems problems;
  const auto color = tui::readNumbers(node, "color", 3, 4, problems);
  tuiNodeErrors(build, node, problems);
  if (!color) {
    // A missing 'color' leaves no problem behind and has to be reported here. A malformed one
    // already has its line from tuiNodeErrors and would otherwise be reported twice.
    if (problems.empty()) tuiNodeError(build, node, "a rect needs 'color' [red, green, blue]");
    return nullptr;
  }
  const auto size = requiredSize(node, parent, build);
  if (!size) return nullptr;
  auto element = makeElement("rect", OriginKind::Centre);
  auto rect = std::make_shared<platform::Rect>(size->width, size->height);
  rect->fill = ui_label::colorFrom255(Json(*color));
  element->insert(rect);
  mgr_tui().assembletObj(element, node, parent, build);
  return element;
}

// The file of a two-value image list ("imagedefault", "imageover"); the first value is not read.
std::optional<std::string> buttonImage(const Json& node, const char* key) {
  auto it = node.find(key);
  if (it == node.end() || !it->is_array() || it->size() < 2 || !(*it)[1].is_string()) {
    return std::nullopt;
  }
  return (*it)[1].get<std::string>();
}

std::shared_ptr<TuiElement> buildButton(const Json& node, const DisplayObject* parent,
                                        TuiBuild& build) {
  const auto picture = buttonImage(node, "imagedefault");
  if (!picture) {
    tuiNodeError(build, node, "a button needs 'imagedefault' [_, file]");
    return nullptr;
  }
  auto element = makeElement("button", OriginKind::TopLeft);
  std::weak_ptr<TuiElement> weak = element;
  auto handler = build.handler;
  platform::widget::ImageButtonOptions options;
  options.defaultFile = *picture;
  options.overFile = buttonImage(node, "imageover").value_or("");
  options.onEvent = [weak, handler](const platform::widget::ButtonEvent& press) {
    auto self = weak.lock();
    if (!self || !handler || !*handler) return false;
    const TuiEvent event =
        tuiTouchEvent(*press.touch, platform::touchPhaseName(press.phase), self.get());
    return (*handler)(event);
  };
  auto button = platform::widget::Button::withImages(options);
  if (!button) {
    // Still a button: a pad of keys without them cannot be played.
    if (mgr_tui().brokenButtonPictures.insert(*picture).second) {
      tuiNodeError(build, node,
                   "the button picture " + *picture +
                       " cannot be loaded; its buttons are drawn as plain boxes");
    }
    button = platform::widget::Button::plainBox(options);
  }
  element->insert(button);
  mgr_tui().assembletObj(element, node, parent, build);
  return element;
}

// Passes a fixed set of keys on to newLabel, which makes the element itself, so makeElement is not
// used here. A new label key has no effect until it is added to the list.
std::shared_ptr<TuiElement> buildLabel(const Json& node, const DisplayObject* parent,
                                       TuiBuild& build) {
  Json params = Json::object();
  for (const char* key : {"text", "color", "font", "fontsize", "halign", "valign", "wrap"}) {
    // An absent key is left out rather than passed as null, so newLabel can tell the two apart.
    if (node.contains(key)) params[key] = node[key];
  }
  // A broken box is reported once, by the assembly that reads the node's size as well.
  tui::Problems reportedLater;
  // Only the width and height go on; the mode is dropped and a negative side becomes 0, so [-5,
  // 20, 1] is passed as [0, 20].
  if (auto box = tui::readNumbers(node, "boxsize", 2, 3, reportedLater)) {
    params["boxsize"] = Json::array({std::max(0.0, (*box)[0]), std::max(0.0, (*box)[1])});
  }
  auto label = ui_label::newLabel(params);
  mgr_tui().assembletObj(label, node, parent, build);
  return label;
}

std::shared_ptr<TuiElement> buildBitmapText(const Json& node, const DisplayObject* parent,
                                            TuiBuild& build) {
  tui::Problems problems;
  const auto font = tui::readText(node, "font", problems);
  const Json textValue = node.value("text", Json(""));
  // A text that is not a string is shown as its JSON, so the number 12 is drawn as "12".
  const std::string text =
      textValue.is_string() ? textValue.get<std::string>() : platform::dumpJson(textValue);
  tuiNodeErrors(build, node, problems);
  if (!font || font->empty()) {
    tuiNodeError(build, node, "a labelbmf needs 'font'");
    return nullptr;
  }
  std::string why;
  // The same text is given for both arguments, and newText then asks for the font by it, so
  // registration has to succeed before any text is made.
  if (!platform::bitmapFonts().registerFont(*font, *font, &why)) {
    tuiNodeError(build, node, "the bitmap font " + *font + " cannot be used: " + why);
    return nullptr;
  }
  auto drawn = platform::bitmapFonts().newText(text, *font);
  if (!drawn) {
    tuiNodeError(build, node, "no text object for the bitmap font " + *font);
    return nullptr;
  }
  auto element = makeElement("labelbmf", OriginKind::Centre);
  // The state dump reads the text from the first child of a "labelbmf", so the text object must go
  // in before anything else.
  element->insert(drawn);
  mgr_tui().assembletObj(element, node, parent, build);
  return element;
}

std::shared_ptr<TuiElement> buildInputText(const Json& node, const DisplayObject* parent,
                                           TuiBuild& build) {
  tui::Problems problems;
  // A third number is accepted but not used for the field's width and height, which are taken as
  // plain units.
  const auto box = tui::readNumbers(node, "boxsize", 2, 3, problems);
  tuiNodeErrors(build, node, problems);
  // A negative side refuses the field, whereas buildLabel raises it to 0. A side of exactly 0
  // passes.
  if (!box || (*box)[0] < 0 || (*box)[1] < 0) {
    tuiNodeError(build, node, "an inputtext needs 'boxsize' [w, h]");
    return nullptr;
  }
  ui_text::TextFieldParams params;
  params.width = (*box)[0];
  params.height = (*box)[1];
  params.textColor = node.value("color", Json());
  // The text, font and size are each taken only when they have the right type; otherwise the
  // default in TextFieldParams stands, with no error line.
  if (node.value("text", Json()).is_string()) params.text = node["text"].get<std::string>();
  if (node.value("font", Json()).is_string()) params.font = node["font"].get<std::string>();
  if (node.value("fontsize", Json()).is_number()) params.size = node["fontsize"].get<double>();
  const Json halign = node.value("halign", Json());
  // 0 is left and 1 is center; any other value, and a missing key too, gives right.
  params.align = halign == Json(0) ? "left" : halign == Json(1) ? "center" : "right";
  params.focusKeyboard = node.value("focusKeyboard", Json(false)) == Json(true);
  const Json idValue = node.value("id", Json(""));
  const std::string id = idValue.is_string() ? idValue.get<std::string>() : "";
  // The id is copied into the callback because the callback can run after the node is gone. Typing
  // goes only to the debug log here and is not passed to the layout's handler.
  params.onInputEvent = [id](const ui_text::TextInputEvent& event) {
    LOG_DEBUG("mgr_tui inputtext", id, event.phase, event.text);
  };
  auto field = ui_text::newText(params);
  mgr_tui().assembletObj(field, node, parent, build);
  return field;
}

// Builds the root of an included layout file with `holder` as its parent. Nothing (with an error
// line) when the file is already being built or the inclusion goes too deep.
std::shared_ptr<TuiElement> buildIncluded(const Json& node, TuiElement& holder, TuiBuild& build) {
  tui::Problems problems;
  const auto file = tui::readText(node, "tui", problems);
  tuiNodeErrors(build, node, problems);
  // A node without 'tui' ends here with no error line, since a missing key is not a problem; its
  // holder simply stays empty.
  if (!file) return nullptr;
  // The list holds the files being built at this moment, not all files seen. A file may therefore
  // appear twice side by side, but a chain such as a, b, a is refused, as it would never end.
  if (std::find(build.files.begin(), build.files.end(), *file) != build.files.end()) {
    tuiNodeError(build, node, "the layout " + *file + " includes itself; left empty");
    return nullptr;
  }
  // The count is taken before this file is added, so the stack can reach kMaxIncludeDepth + 1
  // entries.
  if (static_cast<int>(build.files.size()) > MgrTui::kMaxIncludeDepth) {
    tuiNodeError(build, node, "layouts are included too deep; " + *file + " is left out");
    return nullptr;
  }
  auto tree = mgr_tui().fetchLayout(*file);
  if (!tree) {
    tuiNodeError(build, node, "the included layout " + *file + " cannot be read");
    return nullptr;
  }
  // The nested build can come back to this function with the same TuiBuild and must find the file
  // on the stack. The pop has to match the push, or a later sibling that names the same file would
  // be refused.
  build.files.push_back(*file);
  auto root = mgr_tui().newTUIObject(*tree, &holder, build);
  build.files.pop_back();
  return root;
}

std::shared_ptr<TuiElement> buildIncludedLayout(const Json& node, const DisplayObject* parent,
                                                TuiBuild& build) {
  if (!groupSizeAcceptable(node, parent, build)) return nullptr;
  auto element = makeElement("tui", OriginKind::TopLeft);
  // The holder is assembled before its file is built, because the file's root is given this
  // element as the parent to measure against. If the inclusion fails, the empty holder is still
  // returned.
  mgr_tui().assembletObj(element, node, parent, build);
  if (auto root = buildIncluded(node, *element, build)) element->insert(root);
  return element;
}

// Builds a scroll view of the node's size and hangs the included layout inside it. The order
// matters: the view and the logical size come first, then assembly, then the content, whose layout
// depends on the element's box.
std::shared_ptr<TuiElement> buildScrollView(const Json& node, const DisplayObject* parent,
                                            TuiBuild& build) {
  const auto size = requiredSize(node, parent, build);
  if (!size) return nullptr;
  auto element = makeElement("scrollview", OriginKind::TopLeft);
  const Json direction = node.value("direction", Json());
  platform::widget::ScrollViewOptions options;
  options.width = size->width;
  options.height = size->height;
  // The scroll area starts as large as the view and keeps that size when there is no content;
  // setScrollArea replaces it once the content is known.
  options.scrollWidth = size->width;
  options.scrollHeight = size->height;
  options.hideBackground = true;
  options.hideScrollBar = true;
  // Direction 0 leaves only horizontal scrolling and 1 only vertical. Any other value, or no key,
  // leaves both open.
  options.verticalScrollDisabled = direction == Json(0);
  options.horizontalScrollDisabled = direction == Json(1);
  options.isBounceEnabled = node.value("bounces", Json(true)) != Json(false);
  // Held weakly for the same reason as in buildButton: the element owns the view, which keeps this
  // listener.
  std::weak_ptr<TuiElement> weak = element;
  auto handler = build.handler;
  options.listener = [weak, handler](const platform::widget::ScrollEvent& scroll) {
    auto self = weak.lock();
    if (!self || !handler || !*handler) return false;
    // For a scroll event x and y carry the scroll offset instead of the finger's place, and the
    // touch start and tap count stay 0.
    TuiEvent event{"scroll",
                   std::string(platform::touchPhaseName(scroll.phase)),
                   self.get(),
                   scroll.offset.x,
                   scroll.offset.y,
                   0,
                   0,
                   0};
    return (*handler)(event);
  };
  auto view = platform::widget::ScrollView::create(options);
  element->insert(view);
  // tui_updateLayout sets a size only for "group" and "tui", so the view's box is fixed here.
  // Without it logicalSize would fall back to the bounding box.
  element->setLogicalSize(*size);
  mgr_tui().assembletObj(element, node, parent, build);
  if (auto root = buildIncluded(node, *element, build)) {
    // The content shares the view's id (lookups find the view first) and hangs from the top.
    root->id = element->id;
    // The element is passed explicitly because the root's display parent will be the view's
    // content object, not this element. The two lines after it must follow this call, which sets
    // the pivot and y itself and would overwrite them.
    root->tui_updateLayout(element.get());
    root->pivot.y = 0;
    root->y = 0;
    view->content().insert(root);
    // The content's logical box is what scrolls, even where nothing is drawn.
    const platform::Size box = root->logicalSize();
    // The larger side wins on each axis: a view of 300 x 400 with content of 200 x 900 scrolls
    // over 300 x 900.
    view->setScrollArea({std::max(size->width, box.width), std::max(size->height, box.height)});
  }
  return element;
}

// The table is built on the first call and shared afterwards; std::less<> lets a string_view be
// looked up without making a string. "spritegroup" is not a key, since it comes from a "sprite"
// node with children.
const std::map<std::string, TuiBuilder, std::less<>>& builders() {
  static const std::map<std::string, TuiBuilder, std::less<>> table = {
      {"group", buildGroup},         {"sprite", buildSprite},
      {"scale9sprite", buildScale9}, {"rect", buildRect},
      {"button", buildButton},       {"label", buildLabel},
      {"labelbmf", buildBitmapText}, {"inputtext", buildInputText},
      {"tui", buildIncludedLayout},  {"scrollview", buildScrollView},
  };
  return table;
}

}  // namespace

// The pointer leads into the static table, which does not change once built, so callers may keep
// it.
const TuiBuilder* findTuiBuilder(std::string_view type) {
  auto it = builders().find(type);
  return it == builders().end() ? nullptr : &it->second;
}
