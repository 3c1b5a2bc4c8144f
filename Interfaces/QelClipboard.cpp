/*
 * Holds the objects of the last cut or copy. The destructor deletes those still held, while
 * ClearClipboard only forgets them and leaves them alive.
 */
#include "Interfaces/QelClipboard.h"

#include "Graphics/QelObject.h"

QelClipboard::~QelClipboard()
{
    qDeleteAll(clipboardObjects);
    clipboardObjects.clear();
}

void QelClipboard::AddObjects(const QList<QelObject *> &objects, QEL_CUT_COPY_OPERATION operation)
{
    clipboardEmpty = false;
    cutCopyOperation = operation;
    clipboardObjects = objects;
}

void QelClipboard::ClearClipboard()
{
    clipboardObjects.clear();
    clipboardEmpty = true;
    cutCopyOperation = QEL_NO_OPERATION;
}
