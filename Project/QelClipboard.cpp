#include "Project/QelClipboard.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"

namespace {

// A held group's members sit on no layer, so nothing else would delete them.
void DeleteHeldObject(QelObject *object)
{
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
        const QList<QelObject *> members = group->GetIndependentObjects();
        // The group lets go first, so that nothing it does on its way out
        // reaches a member already destroyed.
        group->AssignObjects({});
        for (int i = members.size() - 1; i >= 0; --i)
            DeleteHeldObject(members[i]);
    }
    delete object;
}

} // namespace

QelClipboard::~QelClipboard()
{
    for (int i = clipboardObjects.size() - 1; i >= 0; --i)
        DeleteHeldObject(clipboardObjects[i]);
    clipboardObjects.clear();
}

void QelClipboard::AddObjects(const QList<QelObject *> &objects, QEL_CUT_COPY_OPERATION operation,
                              const QList<long long> &referencePointIds)
{
    clipboardEmpty = false;
    cutCopyOperation = operation;
    clipboardObjects = objects;
    this->referencePointIds = referencePointIds;
}

void QelClipboard::ClearClipboard()
{
    clipboardObjects.clear();
    referencePointIds.clear();
    clipboardEmpty = true;
    cutCopyOperation = QEL_NO_OPERATION;
}
