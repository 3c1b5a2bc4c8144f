// The main window's processor, free-draw and multilevel visual aid insert
// windows: made once at start-up without parent, connected to the window's
// slots, deleted with it; and the rebuild of a visual aid edited in the
// advanced-properties window.
#include "MainWindow/QelHomePage.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Insert/QelGeometryInsert.h"
#include "Insert/QelMultilevelVisualAidInsert.h"
#include "Insert/QelProcessorInsert.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPointTable.h"
#include "Project/QelProject.h"

namespace {

constexpr int kInsertWindowsMetres = 2;

// The decimals a length shows in the distance unit (as the number fields
// show it): millimetres 0, centimetres 1, metres 3, inches 1, feet 2.
int InsertWindowsLengthDecimals(int unit)
{
    switch (unit) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 4:
        return 1;
    case 5:
        return 2;
    default:
        return 3;
    }
}

bool InsertWindowsSameShown(double a, double b, int decimals)
{
    return QString::number(a, 'f', decimals).toDouble() == QString::number(b, 'f', decimals).toDouble();
}

} // namespace

void QelHomePage::CreateInsertWindows()
{
    processorInsert = new QelProcessorInsert;
    connect(processorInsert, &QelProcessorInsert::insertSignalProcessor, this, &QelHomePage::onInsertSignalProcessor);
    connect(processorInsert, &QelProcessorInsert::procInsertedFromInsertMicMenu, this,
            &QelHomePage::autoPredictMvTraces);
    geometryInsert = new QelGeometryInsert;
    multilevelInsert = new QelMultilevelVisualAidInsert;
    connect(geometryInsert, &QelGeometryInsert::geometryAdded, this, &QelHomePage::OnGeometryAddedFromUI);
    connect(multilevelInsert, &QelMultilevelVisualAidInsert::geometryAdded, this, &QelHomePage::OnGeometryAddedFromUI);
    connect(multilevelInsert, &QelMultilevelVisualAidInsert::groupObject, this,
            &QelHomePage::onMultilevelVisualAidTrigerred);
    connect(multilevelInsert, &QelMultilevelVisualAidInsert::deleteObject, this,
            &QelHomePage::onMultilevelVisualAidDeleteTrigerred);
    connect(multilevelInsert, &QelMultilevelVisualAidInsert::GeometryNameChanged, this,
            &QelHomePage::OnGeometryNameUpdated);
}

void QelHomePage::ConnectVisualAidRebuild()
{
    if (advancedProperties)
        connect(advancedProperties, &QelAdvancedProperties::getMLTablepoints, this, &QelHomePage::OnGetMLpoints);
}

void QelHomePage::DeleteInsertWindows()
{
    delete multilevelInsert;
    multilevelInsert = nullptr;
    delete geometryInsert;
    geometryInsert = nullptr;
    delete processorInsert;
    processorInsert = nullptr;
}

void QelHomePage::onMultilevelVisualAidDeleteTrigerred()
{
    onActionDeleteTriggered();
}

void QelHomePage::OnGetMLpoints(QList<double> points, QString name, double toeAngle)
{
    if (!multilevelInsert || !currentProject)
        return;
    QelObject *aid = QelPointTable::FindNamedObject(currentProject, name);
    if (!aid)
        return;
    const int unit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
    const double fromMetres = QelUnitManager::GetUnitFactor(kInsertWindowsMetres, unit, QEL_UNIT_DISTANCE);
    const QList<double> stored = aid->getMLVAidPoints();
    // Compared as the rows show them, so rows handed back unchanged never
    // rebuild the aid.
    if (stored.size() == points.size() && stored.size() >= 2) {
        const int lengthDecimals = InsertWindowsLengthDecimals(unit);
        bool same = true;
        for (int i = 0; same && i + 2 < stored.size(); i += 3) {
            same = InsertWindowsSameShown(stored[i] * fromMetres, points[i], lengthDecimals)
                   && InsertWindowsSameShown(stored[i + 1], points[i + 1], 2)
                   && InsertWindowsSameShown(stored[i + 2] * fromMetres, points[i + 2], lengthDecimals);
        }
        if (same)
            return;
    }
    const double *at = aid->GetReferencePoint(false);
    double reference[3] = {at[0] * fromMetres, at[1] * fromMetres, at[2] * fromMetres};
    // What the Delete command takes is the aid alone.
    currentProject->AddToPickedList(aid->GetObjectGUID(), true);
    currentProject->HighLightActors(true);
    onActionDeleteTriggered();
    multilevelInsert->on_advancedPropertiesApplyBtn_clicked(points, name, toeAngle, 0.0, reference);
}
