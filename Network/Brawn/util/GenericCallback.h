// A counted callback object: the set-up object runs the ones registered with it when it ends.
#ifndef BRAWN_GENERICCALLBACK_H
#define BRAWN_GENERICCALLBACK_H

#include "Network/Brawn/util/RefCount.h"

namespace Brawn {

class GenericCallback : public RefCountable
{
public:
  virtual Status Callback(void* arg) = 0;
};

} // namespace Brawn

#endif
