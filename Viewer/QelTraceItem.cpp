#include "Viewer/QelTraceItem.h"

void QelTraceItem::Clear()
{
    xList.clear();
    yList.clear();
}
