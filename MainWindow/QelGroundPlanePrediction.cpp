#include "MainWindow/QelGroundPlanePrediction.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelWindowTeardown.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelGroundPlanePrediction.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include <vtkDataSetMapper.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace {

const int kPlanes = 4;
const int kBoxesPerPlane = 6;
const char kRowProperty[] = "row";
// The preview square's side, metres; the prediction takes a larger one with
// the same centre and pose.
const double kPreviewSide = 10.0;

const char kSpinBoxStyle[] = "QDoubleSpinBox{background-color:#222222;color:#dedede;border:1px solid #000000;}"
                              "                                        QDoubleSpinBox::up-button{width:0px;}"
                              "                                        QDoubleSpinBox::down-button{width:0px;}";

QelProject *GroundPlaneProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

double MetresToCurrentUnit()
{
    return QelUnitManager::GetUnitFactor(2, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
}

double CurrentUnitToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 2, QEL_UNIT_DISTANCE);
}

void RenderView(QelModelSpaceView *view)
{
    // A view that is not shown has no window to draw into yet; it draws the
    // preview when it is shown.
    if (view && view->isVisible())
        view->renderWindow()->Render();
}

} // namespace

QelGroundPlanePrediction::QelGroundPlanePrediction(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::QelGroundPlanePrediction)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    QTableWidget *table = ui->groundPlaneTable;
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setRowCount(kPlanes);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(29);
    QHeaderView *columns = table->horizontalHeader();
    columns->setMinimumSectionSize(60);
    const int widths[8] = {60, 152, 73, 73, 73, 73, 73, 73};
    for (int column = 0; column < 8; ++column) {
        columns->setSectionResizeMode(column, QHeaderView::Fixed);
        columns->resizeSection(column, widths[column]);
    }
    columns->setSectionResizeMode(8, QHeaderView::Stretch);

    for (int row = 0; row < kPlanes; ++row)
        BuildRow(row);
}

QelGroundPlanePrediction::~QelGroundPlanePrediction()
{
    // A shown window destroyed hides in QWidget's destructor, after this body:
    // a field with the focus then commits its open edit, and the edit slots (a
    // row's name and fields enable Apply) would run on this half-destroyed
    // window and its deleted form.
    QelWindowTeardown::DisconnectChildren(this);
    ClearGroundPlane();
    for (QelActor *&actor : previewActors) {
        if (actor)
            actor->Delete();
        actor = nullptr;
    }
    delete ui;
}

QFrame *QelGroundPlanePrediction::PutInCell(int row, int column, QWidget *widget, const QMargins &margins,
                                            Qt::Alignment alignment)
{
    auto *frame = new QFrame();
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(margins);
    layout->addWidget(widget);
    layout->setAlignment(alignment);
    ui->groundPlaneTable->setCellWidget(row, column, frame);
    cellFrames << frame;
    cellLayouts << layout;
    return frame;
}

void QelGroundPlanePrediction::BuildRow(int row)
{
    auto *enable = new QCheckBox();
    enable->setProperty(kRowProperty, row);
    PutInCell(row, 0, enable, QMargins(8, 0, 0, 0), Qt::AlignHCenter);
    connect(enable, &QCheckBox::clicked, this, &QelGroundPlanePrediction::OnGroundPlaneEnabledClicked);
    enableCheckBoxes << enable;

    auto *name = new QLineEdit();
    name->setFixedSize(125, 22);
    name->setText(tr("Ground Plane ") + QString::number(row + 1));
    PutInCell(row, 1, name, QMargins(1, 1, 1, 1), Qt::AlignHCenter);
    connect(name, &QLineEdit::editingFinished, this, &QelGroundPlanePrediction::OnGroundPlaneLineEditChanged);
    nameLineEdits << name;

    for (int c = 0; c < kBoxesPerPlane; ++c) {
        auto *box = new QelCustomDoubleSpinBox();
        if (c < 3) {
            box->setRange(-99999.99, 99999.99);
        } else {
            box->setRange(-360.0, 360.0);
            box->setDecimals(2);
        }
        box->setSingleStep(1.0);
        // Position boxes take the current distance unit's decimals here.
        box->setValue(0.0);
        box->setFixedSize(58, 22);
        box->setAlignment(Qt::AlignCenter);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setStyleSheet(QLatin1String(kSpinBoxStyle));
        QFrame *frame = PutInCell(row, 2 + c, box, QMargins(6, 2, 2, 2), Qt::AlignVCenter);
        frame->setFixedSize(72, 28);
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelGroundPlanePrediction::OnSpinBoxValueChanged);
        positionRotationSpinBoxes << box;
    }

    auto *visible = new QCheckBox();
    visible->setProperty(kRowProperty, row);
    PutInCell(row, 8, visible, QMargins(8, 0, 0, 0), Qt::AlignHCenter);
    connect(visible, &QCheckBox::clicked, this, &QelGroundPlanePrediction::OnVisibilityCheckBoxClicked);
    visibilityCheckBoxes << visible;
}

void QelGroundPlanePrediction::Synch()
{
    QelProject *project = GroundPlaneProject();
    if (!project || !project->projectSettings)
        return;
    const double f = MetresToCurrentUnit();
    UpdateLabelWithUnit();
    if (const QelPrediction *prediction = project->prediction) {
        // A project read from a file may hold fewer planes: only those are shown.
        const QList<double> positions = prediction->getGroundPlanePredictionPosition();
        const QList<double> rotations = prediction->getGroundPlanePredictionRotation();
        const QStringList names = prediction->getGroundPlaneNames();
        for (int r = 0; r < kPlanes; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (3 * r + c < positions.size())
                    positionRotationSpinBoxes.at(6 * r + c)->setValue(positions.at(3 * r + c) * f);
                if (3 * r + c < rotations.size())
                    positionRotationSpinBoxes.at(6 * r + 3 + c)->setValue(rotations.at(3 * r + c));
            }
            if (r < names.size())
                nameLineEdits.at(r)->setText(names.at(r));
        }
    }
    const QelProjectSettings *settings = project->projectSettings;
    for (QCheckBox *box : qAsConst(enableCheckBoxes))
        box->setChecked(false);
    if (settings->enableReflectiveProperty && settings->groundPlaneRow >= 0 && settings->groundPlaneRow < kPlanes)
        enableCheckBoxes.at(settings->groundPlaneRow)->setChecked(true);
    for (int r = 0; r < kPlanes; ++r)
        visibilityCheckBoxes.at(r)->setChecked(r < settings->groundPlaneVisibility.size()
                                               && settings->groundPlaneVisibility.at(r));
    ui->applyBtn->setEnabled(false);
}

void QelGroundPlanePrediction::UpdateLabelWithUnit()
{
    ui->positionLabel->setText(tr("Position ") + QLatin1Char('(')
                               + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false) + QLatin1Char(')'));
}

void QelGroundPlanePrediction::ApplyGroundPlaneProperties()
{
    QelProject *project = GroundPlaneProject();
    if (!project || !project->projectSettings || !project->prediction)
        return;
    const double f = CurrentUnitToMetres();
    QelPrediction *prediction = project->prediction;
    prediction->clearGroundPlaneData();
    const auto box = [this](int r, int c) { return positionRotationSpinBoxes.at(6 * r + c)->value(); };
    for (int r = 0; r < kPlanes; ++r)
        prediction->setGroundPlanePredictionPosition(box(r, 0) * f, box(r, 1) * f, box(r, 2) * f);
    for (int r = 0; r < kPlanes; ++r)
        prediction->setGroundPlanePredictionRotation(box(r, 3), box(r, 4), box(r, 5));
    for (int r = 0; r < kPlanes; ++r)
        prediction->setGroundPlaneNames(nameLineEdits.at(r)->text());

    QelProjectSettings *settings = project->projectSettings;
    settings->enableReflectiveProperty = false;
    for (int r = 0; r < kPlanes; ++r) {
        if (enableCheckBoxes.at(r)->isChecked()) {
            settings->enableReflectiveProperty = true;
            settings->groundPlaneRow = r;
        }
    }
    settings->groundPlaneVisibility.clear();
    for (QCheckBox *visible : qAsConst(visibilityCheckBoxes))
        settings->groundPlaneVisibility << visible->isChecked();

    emit predictButtonNameUpdate();
    ClearGroundPlane();
    RenderGroundPlane();
}

vtkPolyData *QelGroundPlanePrediction::CreateGroundPlane()
{
    return QelPredictionWorkerThread::CreateGroundPlane(kPreviewSide);
}

vtkTransform *QelGroundPlanePrediction::ApplyTransformationGroundPlane() const
{
    const QelProject *project = GroundPlaneProject();
    if (!project || !project->projectSettings || !project->prediction)
        return nullptr;
    vtkTransform *pose = vtkTransform::New();
    if (!QelPredictionWorkerThread::GroundPlanePose(project->prediction->getGroundPlanePredictionPosition(),
                                                    project->prediction->getGroundPlanePredictionRotation(),
                                                    project->projectSettings->groundPlaneRow, pose)) {
        pose->Delete();
        return nullptr;
    }
    return pose;
}

void QelGroundPlanePrediction::RenderGroundPlane()
{
    const QelProject *project = GroundPlaneProject();
    if (!project || !project->projectSettings)
        return;
    const QelProjectSettings *settings = project->projectSettings;
    const int index = settings->groundPlaneRow;
    if (!settings->enableReflectiveProperty || index < 0 || index >= settings->groundPlaneVisibility.size()
        || !settings->groundPlaneVisibility.at(index))
        return;
    vtkTransform *pose = ApplyTransformationGroundPlane();
    if (!pose)
        return;
    vtkPolyData *square = CreateGroundPlane();
    vtkNew<vtkTransformPolyDataFilter> move;
    move->SetInputData(square);
    move->SetTransform(pose);
    move->Update();
    vtkNew<vtkPolyData> mesh;
    mesh->DeepCopy(move->GetOutput());
    square->Delete();
    pose->Delete();

    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(nullptr);
    for (int k = 0; k < kPlanes; ++k) {
        QelActor *&actor = previewActors[k];
        if (!actor) {
            actor = QelActor::New();
            vtkNew<vtkDataSetMapper> mapper;
            actor->SetMapper(mapper);
            actor->GetProperty()->SetColor(1.0, 1.0, 1.0);
            actor->GetProperty()->SetOpacity(0.1);
            // A preview, not a scene object: the views' picking passes it by.
            actor->PickableOff();
        }
        static_cast<vtkDataSetMapper *>(actor->GetMapper())->SetInputData(mesh);
        QelModelSpaceView *view = canvases->GetCanvas(static_cast<QEL_CANVAS_POSITION>(k));
        if (previewViews[k] && previewViews[k] != view)
            previewViews[k]->GetCurrentRenderer()->RemoveActor(actor);
        previewViews[k] = view;
        if (!view)
            continue;
        view->GetCurrentRenderer()->AddActor(actor);
        RenderView(view);
    }
}

void QelGroundPlanePrediction::ClearGroundPlane()
{
    if (!previewViews[0] || !previewActors[0])
        return;
    for (int k = 0; k < kPlanes; ++k) {
        QelModelSpaceView *view = previewViews[k];
        if (!view || !previewActors[k])
            continue;
        view->GetCurrentRenderer()->RemoveActor(previewActors[k]);
        RenderView(view);
    }
}

QelActor *QelGroundPlanePrediction::GetPreviewActor(int view) const
{
    return view >= 0 && view < kPlanes ? previewActors[view] : nullptr;
}

void QelGroundPlanePrediction::on_OkBtn_clicked()
{
    ApplyGroundPlaneProperties();
    close();
}

void QelGroundPlanePrediction::on_CancelBtn_clicked()
{
    close();
}

void QelGroundPlanePrediction::on_applyBtn_clicked()
{
    ui->applyBtn->setEnabled(false);
    emit clearPrediction();
    ApplyGroundPlaneProperties();
}

void QelGroundPlanePrediction::on_groundPlanePredict_clicked()
{
    ApplyGroundPlaneProperties();
    emit GroundPlanePredictBtnClicked();
}

void QelGroundPlanePrediction::OnGroundPlaneEnabledClicked(bool checked)
{
    ui->applyBtn->setEnabled(true);
    if (!checked || !GroundPlaneProject())
        return;
    const QVariant row = sender() ? sender()->property(kRowProperty) : QVariant();
    for (QCheckBox *box : qAsConst(enableCheckBoxes)) {
        if (box->property(kRowProperty) != row)
            box->setChecked(false);
    }
}

void QelGroundPlanePrediction::OnVisibilityCheckBoxClicked(bool)
{
    ui->applyBtn->setEnabled(true);
}

void QelGroundPlanePrediction::OnGroundPlaneLineEditChanged()
{
    ui->applyBtn->setEnabled(true);
}

void QelGroundPlanePrediction::OnSpinBoxValueChanged(double)
{
    ui->applyBtn->setEnabled(true);
}
