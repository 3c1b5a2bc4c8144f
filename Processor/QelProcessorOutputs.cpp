/*
 * Looks up the number of outputs by exact comparison of the type name, and leaves the answer for
 * unlisted types to the caller.
 */
#include "Processor/QelProcessorOutputs.h"

#include "Application/QelConstants.h"

namespace QelProcessorOutputs {

int Count(const QString &processorType, int otherTypeOutputs)
{
    if (processorType == QelConst::PROCESSOR_ORBEL_408 || processorType == QelConst::PROCESSOR_CIRROX_408)
        return 8;
    // The list holds pointers, so no QString is copied to build it.
    for (const QString *type : {&QelConst::PROCESSOR_ORBEL_616, &QelConst::PROCESSOR_ORBEL_616_AES,
                                &QelConst::PROCESSOR_ZEPHAN_616, &QelConst::PROCESSOR_ZEPHAN_616_AES,
                                &QelConst::PROCESSOR_CIRROX_816, &QelConst::PROCESSOR_CIRROX_816_AES}) {
        if (processorType == *type)
            return 16;
    }
    return otherTypeOutputs;
}

} // namespace QelProcessorOutputs
