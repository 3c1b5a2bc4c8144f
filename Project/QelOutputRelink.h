// Keeps cabinets linked to a processor output when that output is given a
// new label. A link is the pair of processor name and output label, and
// labels repeat across processors ("Output Channel 1" on every new one), so
// only the relabelled processor's links move. Static only; changes the
// project's system records and nothing else. GUI thread.
#pragma once

#include <QString>

class QelProject;

class QelOutputRelink
{
public:
    QelOutputRelink() = delete;

    // Every cabinet of every system map that the processor feeds through the
    // output labelled oldLabel (compared exactly, letter case included) takes
    // newLabel; a gradient array's rear link is moved the same way when the
    // rear processor is that processor, whatever its front cabinets use.
    // Returns the number of links moved; nothing moves for an unnamed
    // processor, an empty old label or an unchanged one.
    static int RelabelOutput(QelProject &project, const QString &processorName, const QString &oldLabel,
                             const QString &newLabel);
};
