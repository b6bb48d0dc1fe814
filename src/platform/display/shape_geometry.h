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
// Triangles of the band between two outlines with the same number of points.
std::vector<Point> band(const std::vector<Point>& outer, const std::vector<Point>& inner);
// Triangles of a segment `width` wide with square ends.
void segment(Point a, Point b, double width, std::vector<Point>& out);
// Steps per corner that keep a corner of `pixels` radius smooth.
int cornerSegments(double pixels);

}  // namespace platform::shape
