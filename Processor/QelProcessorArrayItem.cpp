/*
 * Holds the plain state of one array-correction row. The setters store what they are given without
 * checking it or telling anyone, so ranges and valid type names are the caller's concern.
 */
#include "Processor/QelProcessorArrayItem.h"

#include "Processor/QelIndexedWrite.h"

QString QelProcessorArrayItem::getArrayName() const { return arrayName; }
void QelProcessorArrayItem::setArrayName(const QString &value) { arrayName = value; }
bool QelProcessorArrayItem::getIsEnabled() const { return isEnabled; }
void QelProcessorArrayItem::setIsEnabled(bool value) { isEnabled = value; }
QString QelProcessorArrayItem::getType() const { return type; }
void QelProcessorArrayItem::setType(const QString &value) { type = value; }
int QelProcessorArrayItem::getSize() const { return size; }
void QelProcessorArrayItem::setSize(int value) { size = value; }
bool QelProcessorArrayItem::getIsMidShapeCorrectionEnabled() const { return isMidShapeCorrectionEnabled; }
void QelProcessorArrayItem::setIsMidShapeCorrectionEnabled(bool value) { isMidShapeCorrectionEnabled = value; }
float QelProcessorArrayItem::getLowSize() const { return lowSize; }
void QelProcessorArrayItem::setLowSize(float value) { lowSize = value; }
float QelProcessorArrayItem::getLowMidSize() const { return lowMidSize; }
void QelProcessorArrayItem::setLowMidSize(float value) { lowMidSize = value; }

// Returns a copy: flipping a flag in the result leaves the row unchanged, so write through one of
// the two setters below.
std::vector<bool> QelProcessorArrayItem::getAssignment() const { return assignment; }
// Replaces the flags whole, so their number becomes that of the given vector; the default rows are
// built with sixteen.
void QelProcessorArrayItem::setAssignment(const std::vector<bool> &value) { assignment = value; }
void QelProcessorArrayItem::setAssignmentAt(const int &index, bool value) { QelWriteAt(assignment, index, value); }
