// A plain value type of message fields and byte buffers: two 32-bit floats.
#ifndef BRAWN_POINT_H
#define BRAWN_POINT_H

namespace Brawn {

class Point
{
public:
  Point() = default;
  Point(float ax, float ay) : x(ax), y(ay) {}

  bool operator==(const Point& rhs) const { return x == rhs.x && y == rhs.y; }
  bool operator!=(const Point& rhs) const { return !(*this == rhs); }

  float x = 0.0f;
  float y = 0.0f;
};

} // namespace Brawn

#endif
