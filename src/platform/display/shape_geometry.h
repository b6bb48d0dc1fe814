// Triangles for the outlines and fills of the drawn shapes.
#pragma once

#include <vector>

#include "platform/display/geometry.h"

namespace platform::shape {

// The outline of a box with rounded corners, clockwise, `segments` steps per corner. Any radius
// (0 too) gives 4 × (segments + 1) points, so outlines of one box can be banded together.
std::vector<Point> roundedOutline(const Bounds& box, double radius, int segments);
// Triangles filling a convex outline.
std::vector<Point> fillConvex(const std::vector<Point>& outline);
// Steps per corner that keep a corner of `pixels` radius smooth.
int cornerSegments(double pixels);

// Triangles with a coverage (0 to 1) at each corner, blended across each triangle: edges fade
// out over `feather` units (about one output pixel) instead of ending in stairs.
struct Mesh {
  std::vector<Point> points;
  std::vector<float> coverage;

  void add(const std::vector<Point>& triangles, float c);
  // The band between two outlines with the same number of points.
  void addBand(const std::vector<Point>& outer, float outerCoverage,
               const std::vector<Point>& inner, float innerCoverage);
};

// A filled box with rounded corners (radius 0: square ones).
Mesh softBox(const Bounds& box, double radius, int segments, double feather);
// The outline of such a box, `width` wide and centred on its edge.
Mesh softOutline(const Bounds& box, double radius, double width, int segments, double feather);
// A polyline `width` wide with square ends.
Mesh softPolyline(const std::vector<Point>& points, double width, double feather);

}  // namespace platform::shape
