// A test double of the undo executor's operations: records every call with
// the operand vector it received, and answers with the outcome set per call.
#pragma once

#include "Undo/QelActionOperations.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Stands in for the real operations, so a test can see which operation an undo or redo step
// reaches without needing a scene. Every override passes its own name, the address of its operand
// list and, for some, one extra value to rec, which appends a Call, runs onCall and then looks up
// the answer in outcomes. A test fills outcomes and onCall beforehand and reads calls or names()
// afterwards.
class RecordingOperations : public QelActionOperations
{
public:
    struct Call {
        QString name;
        const void *operands = nullptr; // address of the vector handed over
        QString argument;              // the flag or count, empty when none
    };

    QList<Call> calls;
    // Keyed by the method name as text, so a misspelt key raises no error: the call simply answers
    // Done.
    QHash<QString, QelUndoStep> outcomes; // Done unless set
    std::function<void(const QString &)> onCall; // runs inside a call

    QStringList names() const
    {
        QStringList out;
        for (const Call &c : calls)
            out << c.name;
        return out;
    }

    QelUndoStep CreateObjectsFromOperandList(QelObjectOperands &o) override { return rec("CreateObjectsFromOperandList", &o); }
    QelUndoStep DeleteObjectsFromOperandList(QelObjectOperands &o) override { return rec("DeleteObjectsFromOperandList", &o); }
    QelUndoStep UndoPastedObjectsFromList(QelObjectOperands &o) override { return rec("UndoPastedObjectsFromList", &o); }
    // The two validators return nothing, so an entry in outcomes has no effect on them; the call
    // is still recorded.
    void ValidateMultiLevelVisualUndo(QelObjectOperands &o) override { rec("ValidateMultiLevelVisualUndo", &o); }
    void ValidateMultiLevelVisualRedo(QelObjectOperands &o) override { rec("ValidateMultiLevelVisualRedo", &o); }
    QelUndoStep ApplyTransformFromOperandList(QelObjectOperands &o) override { return rec("ApplyTransformFromOperandList", &o); }
    // The count is kept as decimal text: n = 2 gives the argument "2".
    QelUndoStep DeleteModifiedObjectsFromOperandList(QelObjectOperands &o, int n) override
    {
        return rec("DeleteModifiedObjectsFromOperandList", &o, QString::number(n));
    }
    QelUndoStep CreateModifiedObjectsFromOperandList(QelObjectOperands &o, int n) override
    {
        return rec("CreateModifiedObjectsFromOperandList", &o, QString::number(n));
    }
    QelUndoStep AssignObjectFaceState(QelObjectOperands &o, bool undo) override { return rec("AssignObjectFaceState", &o, flag(undo)); }
    QelUndoStep AssignObjectLayerChange(QelObjectOperands &o, bool undo) override { return rec("AssignObjectLayerChange", &o, flag(undo)); }
    QelUndoStep AssignLayerLockAndHide(QelLayerOperands &l, bool lock) override { return rec("AssignLayerLockAndHide", &l, flag(lock)); }
    QelUndoStep CreateK_MicFromOperandList(QelObjectOperands &o) override { return rec("CreateK_MicFromOperandList", &o); }
    QelUndoStep DeleteK_MicFromOperandList(QelObjectOperands &o) override { return rec("DeleteK_MicFromOperandList", &o); }
    QelUndoStep ReplaceSystemObject(QelObjectOperands &o, bool undo) override { return rec("ReplaceSystemObject", &o, flag(undo)); }

private:
    static QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
    QelUndoStep rec(const char *name, const void *operands, const QString &argument = QString())
    {
        const QString n = QString::fromLatin1(name);
        // Appended before the callback runs, so onCall already finds this call last in the list,
        // and calls it triggers in turn come after it.
        calls.append({n, operands, argument});
        if (onCall)
            onCall(n);
        // Looked up after the callback, which can therefore still set the outcome of the call it
        // runs in.
        return outcomes.value(n, QelUndoStep::Done);
    }
};
