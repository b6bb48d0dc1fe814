/*
 * Builds labels and keeps their text placed in the box. newLabel reads the parameters, puts
 * defaults in place of unusable values, creates the text object and inserts it; the alignment
 * setters then store their value and call updateAlign, which does the placing. A new text or
 * alignment places the text again, but a direct change to the scale or anchor of label_obj needs
 * its own call to updateAlign.
 */
#include "common/ui_label.h"

#include <algorithm>
#include <cmath>

#include "common/mgr_tui_dump.h"
#include "platform/display/font_library.h"

namespace ui_label {

int alignSide(const Json& align, std::string_view low, std::string_view high) {
  if (align.is_number()) {
    const double v = align.get<double>();
    if (v == 0) return -1;
    if (v == 2) return 1;
    return 0;
  }
  if (align.is_string()) {
    const auto& text = align.get_ref<const std::string&>();
    if (text == low) return -1;
    if (text == high) return 1;
  }
  return 0;
}

platform::Color colorFrom255(const Json& components) {
  double c[4] = {255, 255, 255, 255};
  if (components.is_array()) {
    // A short list leaves the remaining components at 255, so [255, 0] gives red 1, green 0, blue
    // 1 and alpha 1.
    for (std::size_t i = 0; i < 4 && i < components.size(); ++i) {
      if (components[i].is_number()) c[i] = std::clamp(components[i].get<double>(), 0.0, 255.0);
    }
  }
  return {c[0] / 255, c[1] / 255, c[2] / 255, c[3] / 255};
}

platform::Color colorFrom255(std::optional<double> r, std::optional<double> g,
                             std::optional<double> b, std::optional<double> a) {
  auto part = [](std::optional<double> v) { return std::clamp(v.value_or(255), 0.0, 255.0) / 255; };
  return {part(r), part(g), part(b), part(a)};
}

namespace {

std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return platform::numberToText(value.get<double>());
  // Null, booleans, lists and objects count as no text, which newLabel then replaces with a blank.
  return "";
}

}  // namespace

std::shared_ptr<LabelElement> newLabel(const Json& params) {
  tui_dump::ensureDescribers();
  // The conditional gives a temporary in both cases; binding it to a const reference keeps it
  // alive until the function returns.
  const Json& p = params.is_object() ? params : Json::object();
  std::string text = textOf(p.value("text", Json()));
  if (text.empty()) text.push_back(' ');  // a label always shows something
  double boxW = 0, boxH = 0;
  // A list with fewer than two entries is ignored, and a side that is not a number stays 0 without
  // affecting the other.
  if (auto box = p.find("boxsize"); box != p.end() && box->is_array() && box->size() >= 2) {
    if ((*box)[0].is_number()) boxW = std::clamp((*box)[0].get<double>(), 0.0, 100000.0);
    if ((*box)[1].is_number()) boxH = std::clamp((*box)[1].get<double>(), 0.0, 100000.0);
  }
  std::string font = std::string(platform::kSystemFontBold);
  if (auto f = p.find("font"); f != p.end() && f->is_string() && !f->get<std::string>().empty()) {
    font = f->get<std::string>();
  }
  double fontSize = 20;
  if (auto s = p.find("fontsize"); s != p.end() && s->is_number() && s->get<double>() > 0) {
    fontSize = std::min(s->get<double>(), 1000.0);
  }
  const Json halign = p.value("halign", Json("center"));
  const Json valign = p.value("valign", Json("center"));

  auto label = std::make_shared<LabelElement>();
  auto textObject = std::make_shared<platform::Text>(text, font, fontSize);
  if (p.value("wrap", Json(false)) == Json(true)) {
    // Wrapping needs the line width and the alignment of the lines on the text object itself;
    // updateAlign only moves the text as a whole.
    textObject->width = boxW;
    const int side = alignSide(halign, "left", "right");
    textObject->align = side < 0   ? platform::TextAlign::Left
                        : side > 0 ? platform::TextAlign::Right
                                   : platform::TextAlign::Center;
  }
  textObject->color = colorFrom255(p.value("color", Json()));
  // The box size and the inserted text must be in place before the setters below, because
  // updateAlign measures against the box and returns early while the text is not in its label.
  label->tui_content_width = boxW;
  label->tui_content_height = boxH;
  label->label_obj = textObject;
  label->insert(textObject);
  label->setHAlgin(halign);
  label->setVAlgin(valign);
  return label;
}

}  // namespace ui_label

void LabelElement::setText(std::string_view text) {
  // label_obj must be set, as newLabel does; the new text has another size, so it is aligned
  // again.
  label_obj->text = std::string(text);
  updateAlign();
}

void LabelElement::setText(double number) {
  setText(platform::numberToText(number));
}

std::string LabelElement::getText() const {
  return label_obj->text;
}

void LabelElement::setHAlgin(const Json& align) {
  halign = align;
  updateAlign();
}

void LabelElement::setVAlgin(const Json& align) {
  valign = align;
  updateAlign();
}

void LabelElement::setTextColor(std::optional<double> r, std::optional<double> g,
                                std::optional<double> b, std::optional<double> a) {
  label_obj->color = ui_label::colorFrom255(r, g, b, a);
}

void LabelElement::updateAlign() {
  // A text taken out of its label has nothing to be aligned in.
  if (!label_obj || label_obj->parent() != this) return;
  const platform::Size box = logicalSize();
  const platform::Size raw = label_obj->contentSize();
  // A negative scale mirrors the text, so its absolute value gives the size.
  const double w = raw.width * std::abs(label_obj->xScale);
  const double h = raw.height * std::abs(label_obj->yScale);
  const int hSide = ui_label::alignSide(halign, "left", "right");
  const int vSide = ui_label::alignSide(valign, "top", "bottom");
  // The text's anchor may have been changed by a screen: place its box, not its anchor point.
  const double centreX = hSide < 0 ? w / 2 : hSide > 0 ? box.width - w / 2 : box.width / 2;
  // In a box 100 high, a text 20 high has its centre at 10 for top, 50 for centre and 90 for
  // bottom.
  const double centreY = vSide < 0 ? h / 2 : vSide > 0 ? box.height - h / 2 : box.height / 2;
  // The position is that of the anchor: with w 40 and centreX 50, anchorX 0 gives x 30, 0.5 gives
  // 50 and 1 gives 70.
  label_obj->x = centreX + (label_obj->anchorX - 0.5) * w;
  label_obj->y = centreY + (label_obj->anchorY - 0.5) * h;
}
