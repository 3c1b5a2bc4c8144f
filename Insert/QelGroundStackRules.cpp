#include "Insert/QelGroundStackRules.h"

#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRigContext.h"

namespace QelGroundStackRules {

QelRigConstraints *Constraints(const QString &model)
{
    return model.isEmpty() ? nullptr : QelRigConstraintsHash::getRigConstraints(model);
}

QStringList AllowedNext(QelRigConstraints *constraints)
{
    return constraints ? constraints->GetallowedNextRiggableObjectsGS() : QStringList();
}

QStringList SplayItems(QelRigConstraints *constraints, const QString &below)
{
    QStringList items;
    if (!constraints)
        return items;
    const QelRigContextMap contexts = constraints->GetRigContextMapGS();
    const auto found = contexts.constFind(below);
    if (found == contexts.constEnd())
        return items;
    for (const QelRigContext &context : found.value())
        items << QString::number(context.getSplayAngleDegrees(), 'g', 6) + QChar(0x00B0);
    return items;
}

int DefaultSplayIndex(const QStringList &items)
{
    int chosen = 0;
    for (int i = 0; i < items.size(); ++i) {
        bool ok = false;
        const double angle = items.at(i).left(items.at(i).size() - 1).toDouble(&ok);
        if (ok && angle == 0.0)
            chosen = i;
    }
    return chosen;
}

bool IsGrid(const QString &model)
{
    QelRigConstraints *constraints = Constraints(model);
    return constraints && constraints->isGridModel();
}

} // namespace QelGroundStackRules
