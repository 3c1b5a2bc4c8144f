// The outputs a processor type offers to loudspeaker rows: one table for the
// routing choices of the insert pages and panels, the steering of gradient
// arrays and the shared-output warning. Plain functions; no state.
#pragma once

#include <QString>

namespace QelProcessorOutputs {

// 8 for "Orbel 408" and "CIRROX 408", 16 for the six sixteen-output types,
// `otherTypeOutputs` for any other type.
int Count(const QString &processorType, int otherTypeOutputs = 0);

} // namespace QelProcessorOutputs
