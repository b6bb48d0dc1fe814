// The arithmetic of layout files: size triples against a parent, corner-relative and percentage
// positions, the anchor point of container and centred elements, and the nine pieces of a
// nine-slice image. Pure functions over plain values, so every rule can be checked with a table.
//
// Layout coordinates: a parent's box runs from (0, 0) at its top-left corner to (W, H), y down.
// Readers of node values never throw: a value of the wrong shape gives nothing and adds one line
// to the problem list, which the loader writes to the error log.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/json.h"

namespace tui {

using platform::Point;
using platform::Size;

// What went wrong while reading a node; each entry becomes one error line.
using Problems = std::vector<std::string>;

// Sizes and positions beyond this many content units are refused as broken input.
inline constexpr double kMaxUnits = 100000;

// [w, h, mode]: 0 absolute, 1 percent of the parent, 2 parent minus, 3 percent width and absolute
// height, 4 absolute width and percent height. Any other mode gives no size.
struct SizeTriple {
  double w = 100;
  double h = 100;
  double mode = 1;
  friend bool operator==(const SizeTriple&, const SizeTriple&) = default;
};
// A node without a size counts as the parent's full size.
inline constexpr SizeTriple kFullParent{100, 100, 1};

// [x, y, mode]: where the anchor point goes, measured from a corner of the parent (see
// calcPosition).
struct PosTriple {
  double x = 0;
  double y = 0;
  double mode = 0;
  friend bool operator==(const PosTriple&, const PosTriple&) = default;
};

// [ax, ay]: ax 0 is the left edge and 1 the right; ay 0 is the bottom edge and 1 the top.
struct Anchor {
  double ax = 0;
  double ay = 0;
  friend bool operator==(const Anchor&, const Anchor&) = default;
};

// Where an element's local origin lies in its own box.
enum class OriginKind {
  TopLeft,  // containers: groups, sprite groups, labels, text fields, buttons, layouts, scroll
            // views
  Centre,   // sprites, rectangles, nine-slice images, bitmap-font texts
};

// Width and height of a size triple against the parent's size; nothing for an unknown mode.
std::optional<Size> calcSize(const SizeTriple& size, Size parent);
// The point in the parent's box (top-left origin, y down) that a position triple names.
Point calcPosition(const PosTriple& pos, Size parent);
// The anchor point in the element's local coordinates (y down), for a box of the given size.
Point referencePoint(OriginKind kind, Size box, Anchor anchor);

// A size that can be drawn: finite, not negative, at most kMaxUnits each way.
bool sensibleSize(Size size);

// Readers of node members. Each gives nothing when the key is absent (silently) or holds a value
// of the wrong shape (with a problem line naming the key).
std::optional<SizeTriple> readSizeTriple(const Json& node, std::string_view key,
                                         Problems& problems);
std::optional<PosTriple> readPosTriple(const Json& node, std::string_view key, Problems& problems);
std::optional<Anchor> readAnchor(const Json& node, std::string_view key, Problems& problems);
// A list of minCount to maxCount numbers ([sx, sy], [w, h], colours).
std::optional<std::vector<double>> readNumbers(const Json& node, std::string_view key,
                                               std::size_t minCount, std::size_t maxCount,
                                               Problems& problems);
std::optional<double> readNumber(const Json& node, std::string_view key, Problems& problems);
std::optional<std::string> readText(const Json& node, std::string_view key, Problems& problems);
std::optional<bool> readFlag(const Json& node, std::string_view key, Problems& problems);

// The size a node asks for: `boxsize`, else `contentsize`, else nothing.
std::optional<SizeTriple> readNodeSize(const Json& node, Problems& problems);

// ---- nine-slice images ----

struct Insets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// A rectangle of the source image, in pixels.
struct PixelRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One of the nine pieces: the part of the image it shows, its displayed size and the position of
// its centre relative to the element's centre (y down).
struct NineSlicePiece {
  std::string_view field;  // "obj_tl", "obj_tc", ... in the order top row, centre row, bottom row
  PixelRect frame;
  Size shown;
  Point centre;
};

// An inset of 0 stands for a third of the image's width (left, right) or height (top, bottom),
// rounded down.
Insets resolveInsets(Size image, Insets insets);
// The nine pieces of a nine-slice image of the given pixel size and (resolved) insets shown in a
// box of the given size. Corners keep their size; edges stretch along their edge; the centre
// stretches both ways. A box smaller than its corners shows the middle pieces at size 0.
std::array<NineSlicePiece, 9> nineSlicePieces(Size image, Insets insets, Size box);
// Insets that fit the image: not negative and leaving a middle of at least 0 pixels each way.
bool insetsFit(Size image, Insets insets);

}  // namespace tui
