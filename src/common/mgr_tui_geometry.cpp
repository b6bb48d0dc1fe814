/*
 * Reads sizes, positions, anchors and insets from layout nodes and does the arithmetic that turns
 * them into display coordinates. The readers share one contract: an absent key gives nothing and
 * no problem, while a bad value gives nothing and adds a line to the problems, so callers can tell
 * the two apart. The calculations work on plain values and touch no display object.
 */
#include "common/mgr_tui_geometry.h"

#include <cmath>

#include "platform/utf8.h"

namespace tui {

namespace {

// The member, or nullptr when the node is not an object or lacks it.
const Json* member(const Json& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

std::string describe(std::string_view key, const Json& value, std::string_view wanted) {
  // The limit is 60 characters: a longer text keeps its first 57 and gets three dots.
  std::string shown = platform::dumpJson(value);
  // Cut by characters, so a long text in any script leaves a readable error line.
  if (platform::utf8::length(shown) > 60) shown = platform::utf8::sub(shown, 1, 57) + "...";
  return "layout key '" + std::string(key) + "' is " + shown + ", expected " + std::string(wanted);
}

bool inRange(double v) {
  return std::isfinite(v) && std::abs(v) <= kMaxUnits;
}

}  // namespace

// In a parent of 400 x 300, the numbers 50 and 20 give 50 x 20 in mode 0, 200 x 60 in mode 1, 350
// x 280 in mode 2, 200 x 20 in mode 3 and 50 x 60 in mode 4. The result is not checked for range
// here.
std::optional<Size> calcSize(const SizeTriple& size, Size parent) {
  const double W = parent.width, H = parent.height;
  if (size.mode == 0) return Size{size.w, size.h};
  if (size.mode == 1) return Size{size.w * W / 100, size.h * H / 100};
  if (size.mode == 2) return Size{W - size.w, H - size.h};
  if (size.mode == 3) return Size{size.w * W / 100, size.h};
  if (size.mode == 4) return Size{size.w, size.h * H / 100};
  return std::nullopt;
}

// The result counts y down from the top. In a parent of 400 x 300, the position 100, 50 becomes
// (100, 250) in modes 0 and 5, (300, 50) in mode 2, (300, 250) in mode 3, (400, 150) in mode 4 and
// (100, 50) otherwise.
Point calcPosition(const PosTriple& pos, Size parent) {
  const double W = parent.width, H = parent.height;
  if (pos.mode == 0 || pos.mode == 5) return {pos.x, H - pos.y};
  if (pos.mode == 2) return {W - pos.x, pos.y};
  if (pos.mode == 3) return {W - pos.x, H - pos.y};
  if (pos.mode == 4) return {pos.x * W / 100, H - pos.y * H / 100};
  return {pos.x, pos.y};  // mode 1, and any other or missing mode
}

// The anchor's ay counts up from the bottom edge while y counts down, hence the flip. For a box of
// 100 x 40 and the anchor 0, 1, the top-left corner, a TopLeft origin gives (0, 0) and a centred
// one (-50, -20).
Point referencePoint(OriginKind kind, Size box, Anchor anchor) {
  if (kind == OriginKind::TopLeft) return {box.width * anchor.ax, box.height * (1 - anchor.ay)};
  return {box.width * (anchor.ax - 0.5), box.height * (0.5 - anchor.ay)};
}

// Meant for calculated sizes, since numbers that are fine alone can still give a bad result: mode
// 2 with 500 in a parent 400 wide gives -100. Zero is accepted.
bool sensibleSize(Size size) {
  return std::isfinite(size.width) && std::isfinite(size.height) && size.width >= 0 &&
         size.height >= 0 && size.width <= kMaxUnits && size.height <= kMaxUnits;
}

// One bad item refuses the whole list, so a caller that gets a result may read minCount entries
// without a check, but must look at the size before reading further.
std::optional<std::vector<double>> readNumbers(const Json& node, std::string_view key,
                                               std::size_t minCount, std::size_t maxCount,
                                               Problems& problems) {
  const Json* value = member(node, key);
  if (!value) return std::nullopt;
  const std::string wanted = minCount == maxCount
                                 ? "a list of " + std::to_string(minCount) + " numbers"
                                 : "a list of " + std::to_string(minCount) + " to " +
                                       std::to_string(maxCount) + " numbers";
  if (!value->is_array() || value->size() < minCount || value->size() > maxCount) {
    problems.push_back(describe(key, *value, wanted));
    return std::nullopt;
  }
  std::vector<double> numbers;
  for (const auto& item : *value) {
    if (!item.is_number() || !inRange(item.get<double>())) {
      problems.push_back(describe(key, *value, wanted + " of sensible size"));
      return std::nullopt;
    }
    numbers.push_back(item.get<double>());
  }
  return numbers;
}

std::optional<double> readNumber(const Json& node, std::string_view key, Problems& problems) {
  const Json* value = member(node, key);
  if (!value) return std::nullopt;
  // Any finite number passes here, without the kMaxUnits limit of readNumbers. For insets,
  // insetsFit sets the bound later.
  if (!value->is_number() || !std::isfinite(value->get<double>())) {
    problems.push_back(describe(key, *value, "a number"));
    return std::nullopt;
  }
  return value->get<double>();
}

std::optional<std::string> readText(const Json& node, std::string_view key, Problems& problems) {
  const Json* value = member(node, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) {
    problems.push_back(describe(key, *value, "a text"));
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<bool> readFlag(const Json& node, std::string_view key, Problems& problems) {
  const Json* value = member(node, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) {
    problems.push_back(describe(key, *value, "true or false"));
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<SizeTriple> readSizeTriple(const Json& node, std::string_view key,
                                         Problems& problems) {
  auto numbers = readNumbers(node, key, 2, 3, problems);
  if (!numbers) return std::nullopt;
  // A triple without its mode names no mode, which gives no size.
  return SizeTriple{(*numbers)[0], (*numbers)[1], numbers->size() == 3 ? (*numbers)[2] : -1};
}

std::optional<PosTriple> readPosTriple(const Json& node, std::string_view key, Problems& problems) {
  auto numbers = readNumbers(node, key, 2, 3, problems);
  if (!numbers) return std::nullopt;
  // A missing mode measures from the top-left corner, as any unknown mode does.
  return PosTriple{(*numbers)[0], (*numbers)[1], numbers->size() == 3 ? (*numbers)[2] : -1};
}

std::optional<Anchor> readAnchor(const Json& node, std::string_view key, Problems& problems) {
  auto numbers = readNumbers(node, key, 2, 2, problems);
  if (!numbers) return std::nullopt;
  return Anchor{(*numbers)[0], (*numbers)[1]};
}

std::optional<SizeTriple> readNodeSize(const Json& node, Problems& problems) {
  // Presence alone decides: a broken 'boxsize' is reported, and 'contentsize' is not tried in its
  // place.
  if (member(node, "boxsize")) return readSizeTriple(node, "boxsize", problems);
  return readSizeTriple(node, "contentsize", problems);
}

// An inset of 0 stands for a third of the side, rounded down: an image 100 wide gets 33 on the
// left and right and keeps 34 in the middle.
Insets resolveInsets(Size image, Insets insets) {
  if (insets.left == 0) insets.left = std::floor(image.width / 3);
  if (insets.right == 0) insets.right = std::floor(image.width / 3);
  if (insets.top == 0) insets.top = std::floor(image.height / 3);
  if (insets.bottom == 0) insets.bottom = std::floor(image.height / 3);
  return insets;
}

bool insetsFit(Size image, Insets insets) {
  // Insets that use up the whole side still fit: 50 and 50 in an image 100 wide leave a middle
  // frame of width 0.
  return insets.left >= 0 && insets.right >= 0 && insets.top >= 0 && insets.bottom >= 0 &&
         insets.left + insets.right <= image.width && insets.top + insets.bottom <= image.height;
}

// Positions are measured from the centre of the box. For an image 90 wide with side insets of 30
// and a box 200 wide, the columns are shown 30, 140 and 30 wide with their centres at -85, 0 and
// 85.
std::array<NineSlicePiece, 9> nineSlicePieces(Size image, Insets insets, Size box) {
  const double iw = image.width, ih = image.height, W = box.width, H = box.height;
  const double l = insets.left, t = insets.top, r = insets.right, b = insets.bottom;
  const double midW = iw - l - r, midH = ih - t - b;
  // In a box smaller than its two borders the middle shrinks to 0 and the corners keep their size,
  // so they overlap: with insets of 30 and a width of 40 their centres are at -5 and 5.
  const double shownMidW = std::max(0.0, W - l - r), shownMidH = std::max(0.0, H - t - b);
  // Columns and rows: (frame x, frame width, shown width, centre x), likewise for rows.
  struct Span {
    double at, extent, shown, centre;
  };
  // The middle moves off centre when the insets differ: 40 on the left and 20 on the right put its
  // centre at 10.
  const Span columns[3] = {
      {0, l, l, (l - W) / 2}, {l, midW, shownMidW, (l - r) / 2}, {iw - r, r, r, (W - r) / 2}};
  const Span rows[3] = {
      {0, t, t, (t - H) / 2}, {t, midH, shownMidH, (t - b) / 2}, {ih - b, b, b, (H - b) / 2}};
  static constexpr std::string_view kFields[9] = {"obj_tl", "obj_tc", "obj_tr", "obj_cl", "obj_cc",
                                                  "obj_cr", "obj_bl", "obj_bc", "obj_br"};
  std::array<NineSlicePiece, 9> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Span& c = columns[column];
      const Span& rw = rows[row];
      // Pieces run row by row, so row 1, column 2 is index 5, "obj_cr". buildScale9 cuts its
      // frames in this order and finds them again by index.
      pieces[row * 3 + column] = {kFields[row * 3 + column],
                                  {c.at, rw.at, c.extent, rw.extent},
                                  {c.shown, rw.shown},
                                  {c.centre, rw.centre}};
    }
  }
  return pieces;
}

}  // namespace tui
