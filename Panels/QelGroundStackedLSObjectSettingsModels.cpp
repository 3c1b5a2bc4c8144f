// The ground-stacked page's model choices: a model picked in a row walks up
// the stack, keeping each cabinet that may still stand on the one below,
// replacing the rows above by the first model allowed, or removing them when
// nothing may stand on the new model; the splays chosen before are put back
// where they are still offered.
#include "Panels/QelGroundStackedLSObjectSettings.h"

#include "Insert/QelGroundStackRules.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelGroundStackedLSObjectSettings.h"

#include <QComboBox>
#include <QTableWidget>

namespace GsWalkRules = QelGroundStackRules;

void QelGroundStackedLSObjectSettings::RefillSplay(int row, const QString &model)
{
    QComboBox *splay = SplayCombo(row);
    QComboBox *below = ModelCombo(row + 1);
    if (!splay)
        return;
    // Live signals: a refill sends no activated, so setRotation stays out.
    splay->clear();
    const QStringList items =
        GsWalkRules::SplayItems(GsWalkRules::Constraints(model), below ? below->currentText() : QString());
    splay->addItems(items);
    if (!items.isEmpty())
        splay->setCurrentIndex(GsWalkRules::DefaultSplayIndex(items));
}

void QelGroundStackedLSObjectSettings::setModels(int)
{
    auto *changed = qobject_cast<QComboBox *>(sender());
    if (!changed)
        return;
    // The model picked against the row's record: the same model changes nothing.
    const QString newModel = changed->currentText();
    int k = 0;
    QString former;
    if (QelSystemLoudSpeakerArray *system = road.Bound()) {
        k = changed->property("ColumnNumber").toInt();
        const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        if (k >= 0 && k < elements.size() && elements.at(k)) {
            former = elements.at(k)->getModel();
            if (newModel == former)
                return;
        }
    }
    if (!road.isUpdatingFields)
        emit GroundStackSpeakerSettingsChanged(true);
    // Up the stack from the changed row.
    const int rows = Table()->rowCount();
    int j = rows - 1 - k;
    if (j < 0 || j >= rows)
        return;
    for (;; --j) {
        QComboBox *model = ModelCombo(j);
        if (!model)
            return;
        const QString shown = model->currentText();
        model->setToolTip(shown);
        const bool bottom = j == Table()->rowCount() - 1;
        if (j == 0) {
            // The walk passed the top with every cabinet kept.
            if (!bottom)
                RefillSplay(0, shown);
            break;
        }
        // A model without rig constraints carries nothing, as one whose
        // list is empty.
        const QStringList allowed = GsWalkRules::AllowedNext(GsWalkRules::Constraints(shown));
        if (allowed.isEmpty()) {
            for (int above = 0; above < j; ++above)
                RemoveTopRow();
            if (Table()->rowCount() > 1)
                RefillSplay(0, shown);
            break;
        }
        QComboBox *upper = ModelCombo(j - 1);
        const QString upperModel = upper ? upper->currentText() : QString();
        if (!bottom)
            RefillSplay(j, shown);
        if (upper && allowed.contains(upperModel)) {
            QelObjectSettingsSupport::FillModelList(upper, allowed);
            upper->setCurrentIndex(upper->findText(upperModel, Qt::MatchExactly | Qt::MatchCaseSensitive));
            upper->setToolTip(upperModel);
            continue;
        }
        // Every row above takes the first model allowed on the row below it;
        // where nothing may stand, the rows from there up go.
        for (int m = j - 1; m >= 0; --m) {
            QComboBox *belowCombo = ModelCombo(m + 1);
            QComboBox *own = ModelCombo(m);
            const QStringList choices =
                GsWalkRules::AllowedNext(GsWalkRules::Constraints(belowCombo ? belowCombo->currentText() : QString()));
            if (choices.isEmpty() || !own) {
                for (int above = 0; above <= m; ++above)
                    RemoveTopRow();
                break;
            }
            RefillSplay(m, choices.first());
            QelObjectSettingsSupport::FillModelList(own, choices);
            own->setCurrentIndex(0);
            own->setToolTip(choices.first());
        }
        break;
    }
    // The splays, the row ids and the record follow the rows now shown.
    RetainSplay_On_ChangeinModels();
    updateID();
    UpdateLsData();
    // The reference point follows a new bottom cabinet, also after rows above went.
    if (k == 0 && ui->rearRefPt->isChecked())
        UpdateModelReferencePosition(newModel, former);
}

void QelGroundStackedLSObjectSettings::RetainSplay_On_ChangeinModels()
{
    QelSystemLoudSpeakerArray *system = road.Bound();
    if (!system || system->getLsSystemelement().isEmpty())
        return;
    // The record still holds the splays from before the change; with r rows
    // row i showed element r - 1 - i.
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    const int rows = Table()->rowCount();
    for (int row = 0; row < rows; ++row) {
        QComboBox *splay = SplayCombo(row);
        const int element = rows - 1 - row;
        if (!splay || splay->count() == 0 || element >= elements.size() || !elements.at(element))
            continue;
        const int index =
            splay->findText(elements.at(element)->getSplayAngle(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            splay->setCurrentIndex(index);
    }
}
