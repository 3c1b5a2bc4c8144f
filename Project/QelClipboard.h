// The project's store of cut or copied objects: private duplicates that belong
// to no layer, and how they got there. One per project, created and deleted
// with it; it owns the objects it holds. GUI thread only.
#pragma once

#include <QList>

class QelObject;

enum QEL_CUT_COPY_OPERATION {
    QEL_CUT_OPERATION = 0,
    QEL_COPY_OPERATION = 1,
    QEL_NO_OPERATION = 2
};

class QelClipboard
{
public:
    QelClipboard() = default;
    // Deletes every object held, a group with its members.
    ~QelClipboard();
    QelClipboard(const QelClipboard &) = delete;
    QelClipboard &operator=(const QelClipboard &) = delete;

    // Replaces the list without deleting the objects of the previous one:
    // the project discards those first. referencePointIds holds, in the
    // objects' order, the reference point id each original's handle showed
    // (-1: none): a held copy is never drawn and has no actor to keep it.
    void AddObjects(const QList<QelObject *> &objects, QEL_CUT_COPY_OPERATION operation,
                    const QList<long long> &referencePointIds = {});
    // The objects stay the clipboard's.
    QList<QelObject *> GetClipboardObjects() const { return clipboardObjects; }
    // The reference point id kept with the held object at that index; -1 for none.
    long long GetReferencePointId(int index) const { return referencePointIds.value(index, -1); }
    bool IsClipboardEmpty() const { return clipboardEmpty; }
    QEL_CUT_COPY_OPERATION GetCurrentCutCopyOperation() const { return cutCopyOperation; }
    // Forgets the objects without deleting them; back to empty, no operation.
    void ClearClipboard();

private:
    QList<QelObject *> clipboardObjects;
    QList<long long> referencePointIds;
    bool clipboardEmpty = true;
    QEL_CUT_COPY_OPERATION cutCopyOperation = QEL_NO_OPERATION;
};
