// The label: one system-font text placed in a fixed box with horizontal and vertical alignment,
// optionally wrapped over lines as wide as the box. The element is a group whose logical size is
// the box (local coordinates from (0, 0) at the top-left to the box's size, y down); it holds
// exactly one text object, `label_obj`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/mgr_tui_element.h"
#include "platform/display/text.h"
#include "platform/json.h"

class LabelElement : public TuiElement {
 public:
  LabelElement() : TuiElement("label", tui::OriginKind::TopLeft) {}

  // Shows the text (a number in decimal) and aligns again; nothing given shows "".
  void setText(std::string_view text);
  void setText(double number);
  std::string getText() const;
  // 0 or "left", 1 or "center", 2 or "right" (any other value: centre); aligns again.
  void setHAlgin(const Json& align);
  // 0 or "top", 1 or "center", 2 or "bottom" (any other value: centre); aligns again.
  void setVAlgin(const Json& align);
  // Components from 0 to 255; one not given is 255. Does not align again.
  void setTextColor(std::optional<double> r = {}, std::optional<double> g = {},
                    std::optional<double> b = {}, std::optional<double> a = {});
  // Places the text in the box again for the current alignment and text size.
  void updateAlign();

  std::shared_ptr<platform::Text> label_obj;
  Json halign = "center";
  Json valign = "center";
};

namespace ui_label {

// Makes a label from its parameters: `text` (default " "), `boxsize` [w, h] (default 0 x 0),
// `font` (the bold system font), `fontsize` (20), `color` [r, g, b, a] 0-255 (opaque white),
// `halign`, `valign` (centre), `wrap` (false).
std::shared_ptr<LabelElement> newLabel(const Json& params);

// Which side an alignment value names: -1 left/top, 0 centre, 1 right/bottom.
int alignSide(const Json& align, std::string_view low, std::string_view high);
// A colour from a list of 0-255 components; missing ones (and ones that are not numbers) are 255.
platform::Color colorFrom255(const Json& components);
// A colour from components given one by one; missing ones are 255.
platform::Color colorFrom255(std::optional<double> r, std::optional<double> g,
                             std::optional<double> b, std::optional<double> a);

}  // namespace ui_label
