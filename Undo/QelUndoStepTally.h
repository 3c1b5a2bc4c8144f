// What the operands of one undo step came to: one that could be used makes
// the step done; otherwise one held by a locked or hidden layer keeps it for
// a retry, and only operands that are gone for good drop it.
#pragma once

#include "Undo/QelActionTypes.h"

class QelUndoStepTally
{
public:
    void Add(QelUndoStep why)
    {
        done |= why == QelUndoStep::Done;
        held |= why == QelUndoStep::Retry;
    }
    QelUndoStep Outcome() const
    {
        if (done)
            return QelUndoStep::Done;
        return held ? QelUndoStep::Retry : QelUndoStep::Never;
    }

private:
    bool done = false;
    bool held = false;
};
