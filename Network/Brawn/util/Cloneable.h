// Cloneable: an object that can make a copy of itself on the heap through a base pointer.
#ifndef BRAWN_CLONEABLE_H
#define BRAWN_CLONEABLE_H

namespace Brawn {

class Cloneable
{
public:
  virtual ~Cloneable() = default;
  // A new object equal to this one, for the caller to delete; null when memory runs out.
  virtual Cloneable* Clone() const = 0;
};

} // namespace Brawn

#endif
