// The two system branches of QelProject::GetObjectDuplicate: a loudspeaker
// system with a new inventory record of its kind, and a microphone with a new
// microphone record. Project-internal: callers go through GetObjectDuplicate,
// which completes what these return.
#pragma once

#include <QList>

class QelLayer;
class QString;
class QStringList;
class QelObject;
class QelProject;
class QelSystemObject;

// A new loudspeaker-system object built by the builder of the source's kind on
// target's layer, not yet on the layer, with its typed record filed in the
// kind's map under its unique name (not in loudspeakerObjects). Null, with a
// level-0 line, the project's maps and counters as they were and nothing left
// over, when the source has no record, its typed record is not filed, a
// gradient copy has no base model, or the builder refuses.
QelObject *DuplicateLoudspeakerSystem(QelProject &project, QelSystemObject *source, QelLayer *target,
                                      bool useTemporaryName, bool toCurrentLayer);

// A new microphone object with its own record (filed in microphones, not in
// microphoneObjects nor microphoneNames), not yet on the layer. Null, with a
// level-0 line and nothing registered, when the source's record is not filed
// or the builder refuses.
QelObject *DuplicateMicrophone(QelProject &project, QelSystemObject *source, QelLayer *target,
                               bool useTemporaryName, bool toCurrentLayer);

// A gradient copy's cabinet lists for n subwoofers of baseModel: the frame
// that product data gives the base model first, then the subwoofers, each
// with baseFlag or rearFlag as its centre line by its place in the layout,
// and every splay 0.
void RebuildGradientLists(const QString &baseModel, bool baseFlag, bool rearFlag, int n, QStringList &models,
                          QList<double> &splays, QList<bool> &lines);
