// The rules of a ground stack's element table, shared by the ground-stacked
// insert page and the ground-stacked settings panel: which models may stand
// on a model, which splays a model offers standing on the model below, how a
// splay reads as an item ("-2.5°") and which item is the default. Read from
// the rig-constraint registry; widget-free, GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

class QelRigConstraints;

namespace QelGroundStackRules {

// The model's rig constraints; null for an empty name or a model without any.
QelRigConstraints *Constraints(const QString &model);
// The models that may stand on it in a ground stack; empty without constraints.
QStringList AllowedNext(QelRigConstraints *constraints);
// The splay items the constraints' model offers standing on below: each
// angle with up to six significant digits and the degree sign.
QStringList SplayItems(QelRigConstraints *constraints, const QString &below);
// The last item whose angle is exactly 0, else the first (0).
int DefaultSplayIndex(const QStringList &items);
// A model the registry marks as a rigging grid.
bool IsGrid(const QString &model);

} // namespace QelGroundStackRules
