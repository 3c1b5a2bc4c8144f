// A plain value type of message fields and byte buffers: left, top, right and bottom as
// 32-bit floats. The default rectangle (0, 0, -1, -1) is the empty one.
#ifndef BRAWN_RECT_H
#define BRAWN_RECT_H

namespace Brawn {

class Rect
{
public:
  Rect() = default;
  Rect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

  bool operator==(const Rect& rhs) const
  {
    return left == rhs.left && top == rhs.top && right == rhs.right && bottom == rhs.bottom;
  }
  bool operator!=(const Rect& rhs) const { return !(*this == rhs); }

  float left = 0.0f;
  float top = 0.0f;
  float right = -1.0f;
  float bottom = -1.0f;
};

} // namespace Brawn

#endif
