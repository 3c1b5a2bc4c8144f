// What the rigging walks look up per element of a model list: its physical
// data, its rigging constraints (a null from the registry, an unknown model,
// is a model without constraints), its working splay, by index with every
// index beyond the list answered as "none". All static; GUI thread.
#pragma once

#include <QList>
#include <QStringList>

class LoudSpeakerData;
class QelRigConstraints;

class QelRigModelLookup
{
public:
    QelRigModelLookup() = delete;

    static const LoudSpeakerData *Data(const QStringList &models, int i);
    static const QelRigConstraints *Constraints(const QStringList &models, int i);
    // Both the physical data and the constraints of element i, or false: the
    // joining rules need both.
    static bool Joinable(const QStringList &models, int i, const LoudSpeakerData *&data,
                         const QelRigConstraints *&rig);
    // 0 beyond the list.
    static double Splay(const QList<double> &splays, int i);
    static void Take(double *out, const double p[3]);
};
