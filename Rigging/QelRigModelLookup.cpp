/*
 * Answers index-based questions on lists of models and splays, with a bounds check before each
 * list access, so that a walk may ask for the neighbour before the first or after the last
 * element.
 */
#include "Rigging/QelRigModelLookup.h"

#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelSystemObjectManager.h"

const LoudSpeakerData *QelRigModelLookup::Data(const QStringList &models, int i)
{
    if (i < 0 || i >= models.size())
        return nullptr;
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(models.at(i));
}

const QelRigConstraints *QelRigModelLookup::Constraints(const QStringList &models, int i)
{
    if (i < 0 || i >= models.size() || models.at(i).isEmpty())
        return nullptr;
    return QelRigConstraintsHash::getRigConstraints(models.at(i));
}

bool QelRigModelLookup::Joinable(const QStringList &models, int i, const LoudSpeakerData *&data,
                                 const QelRigConstraints *&rig)
{
    data = Data(models, i);
    // The constraints are looked up only when physical data exists, so a false result can leave
    // data set but never rig alone.
    rig = data ? Constraints(models, i) : nullptr;
    return data && rig;
}

double QelRigModelLookup::Splay(const QList<double> &splays, int i)
{
    return i >= 0 && i < splays.size() ? splays.at(i) : 0.0;
}

void QelRigModelLookup::Take(double *out, const double p[3])
{
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
}
