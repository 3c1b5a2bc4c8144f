#include "Panels/QelAdvancedProperties.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelWindowTeardown.h"
#include "Panels/QelPropertiesTab.h"
#include "ui_QelAdvancedProperties.h"
#include "ui_QelAdvancedPropertiesSwitch.h"

#include <QHeaderView>
#include <QIcon>
#include <QSignalBlocker>

#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

namespace {

constexpr int kMetres = 2;

} // namespace

double QelAdvancedProperties::StoringFactor()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kMetres, QEL_UNIT_DISTANCE);
}

double QelAdvancedProperties::DisplayFactor()
{
    return QelUnitManager::GetUnitFactor(kMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
}

QelPrimitiveProperties *QelAdvancedProperties::CopyOfRecord(QelObject *object)
{
    auto *record = new QelPrimitiveProperties;
    record->SetType(object->GetPrimitiveType());
    record->DeepCopy(object->GetPrimitiveProperties());
    return record;
}

QelAdvancedProperties::QelAdvancedProperties(QWidget *parent)
    : QMainWindow(parent)
    , switchUi(new Ui::QelAdvancedPropertiesSwitch)
    , ui(new Ui::QelAdvancedProperties)
{
    // Named first: each set-up names the window only when it has no name.
    setObjectName(QStringLiteral("QelAdvancedProperties"));
    switchUi->setupUi(this);
    // The second set-up makes its central widget the window's; the first
    // one's goes with deleteLater, after the groups below have left it.
    ui->setupUi(this);
    // Both set-ups connected the window's slots by name, the second while the
    // switch form's widgets were still the window's: every one of those
    // connections exists twice. One each is what the handlers expect.
    disconnect(switchUi->masterOffsetSpinBox, SIGNAL(valueChanged(double)), this, nullptr);
    disconnect(switchUi->masterPredictionCheckBox, SIGNAL(stateChanged(int)), this, nullptr);
    disconnect(switchUi->masterThroughCheckBox, SIGNAL(stateChanged(int)), this, nullptr);
    disconnect(switchUi->freeDrawGeometryTable, SIGNAL(clicked(QModelIndex)), this, nullptr);
    connect(switchUi->masterOffsetSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &QelAdvancedProperties::on_masterOffsetSpinBox_valueChanged);
    connect(switchUi->masterPredictionCheckBox, &QCheckBox::stateChanged, this,
            &QelAdvancedProperties::on_masterPredictionCheckBox_stateChanged);
    connect(switchUi->masterThroughCheckBox, &QCheckBox::stateChanged, this,
            &QelAdvancedProperties::on_masterThroughCheckBox_stateChanged);
    connect(switchUi->freeDrawGeometryTable, &QAbstractItemView::clicked, this,
            &QelAdvancedProperties::on_freeDrawGeometryTable_clicked);

    for (QAbstractSpinBox *field : std::initializer_list<QAbstractSpinBox *>{
             ui->xPos, ui->yPos, ui->zPos, ui->roll, ui->tilt, ui->toe, switchUi->masterOffsetSpinBox})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);

    ui->objectPropertyHeaderLayout->addWidget(switchUi->objectPropertyHeader3D);
    switchUi->objectPropertyHeader3D->hide();
    ui->objectPropertyDataLayout->addWidget(switchUi->objectFaceTable);
    switchUi->objectFaceTable->hide();

    QTableWidget *faces = switchUi->objectFaceTable;
    faces->verticalHeader()->hide();
    faces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    faces->setSelectionMode(QAbstractItemView::NoSelection);
    faces->setShowGrid(true);
    ui->dimensionLayout->addWidget(switchUi->freeDrawWidget);
    switchUi->freeDrawWidget->hide();
    lastFreeDrawRow = -1;
    SetUpFreeDrawTable();
    faces->verticalHeader()->setDefaultSectionSize(31);
    QHeaderView *header = faces->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->resizeSection(0, 190);
    for (int column = 1; column <= 4; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, column == 4 ? 81 : 89);
    }

    connect(ui->layerComboBox, &QComboBox::currentTextChanged, this, &QelAdvancedProperties::layerSelection);

    primitivePropertyTab = nullptr;
    hoverHighlightActor = nullptr;
    localObject = nullptr;
    curFocusObject = nullptr;

    // The preview is shared with the microphone settings panel; here it
    // orbits, and keys never reach it (they are the fields').
    previewView = QelCanvasManager::GetCanvasManager(parent)->previewForObjectSettings;
    if (previewView) {
        previewView->SetCurrentTool(QEL_TOOLS_ORBIT);
        previewView->installEventFilter(this);
        ui->modelSpaceLayout->addWidget(previewView);
    }

    ui->centralwidget->setProperty("name", QStringLiteral("CentralWidget"));
    ui->centralwidget->setMouseTracking(true);
    ui->centralwidget->installEventFilter(this);

    isBatchUpdate = false;
    zAxisMin = -20.0;
    zAxisMax = 80.0;
    faces->setTabKeyNavigation(false);

    const auto valueChanged = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    connect(ui->dimensionSpinbox1, valueChanged, this, &QelAdvancedProperties::onDimensionSpinbox1ValueChanged);
    connect(ui->dimensionSpinbox2, valueChanged, this, &QelAdvancedProperties::onDimensionSpinbox2ValueChanged);
    connect(ui->dimensionSpinbox3, valueChanged, this, &QelAdvancedProperties::onDimensionSpinbox3ValueChanged);
    connect(ui->dimensionSpinbox4, valueChanged, this, &QelAdvancedProperties::onDimensionSpinbox4ValueChanged);
    connect(ui->objectName, &QLineEdit::editingFinished, this, &QelAdvancedProperties::onObjectNameEditingFinished);
    connect(ui->toe, valueChanged, this, &QelAdvancedProperties::onToeValueChanged);
    connect(ui->roll, valueChanged, this, &QelAdvancedProperties::onRollValueChanged);
    connect(ui->tilt, valueChanged, this, &QelAdvancedProperties::onTiltValueChanged);
    connect(ui->xPos, valueChanged, this, &QelAdvancedProperties::onXPosValueChanged);
    connect(ui->yPos, valueChanged, this, &QelAdvancedProperties::onYPosValueChanged);
    connect(ui->zPos, valueChanged, this, &QelAdvancedProperties::onZPosValueChanged);

    setTabOrder(ui->toe, ui->dimensionSpinbox3);
    setTabOrder(ui->dimensionSpinbox3, ui->dimensionSpinbox1);
    setTabOrder(ui->dimensionSpinbox1, ui->dimensionSpinbox4);
    setTabOrder(ui->dimensionSpinbox4, ui->dimensionSpinbox2);

    tabToPositionPending = false;
    tabToFreeDrawTablePending = false;
    tabToNamePending = false;
    lastFreeDrawZField = nullptr;
    for (QObject *watched : std::initializer_list<QObject *>{ui->dimensionSpinbox2, ui->dimensionSpinbox1,
                                                             ui->dimensionSpinbox4, ui->toe, ui->objectName,
                                                             switchUi->freeDrawGeometryTable})
        watched->installEventFilter(this);
    switchUi->freeDrawGeometryTable->setTabKeyNavigation(false);
}

QelAdvancedProperties::~QelAdvancedProperties()
{
    // A shown window destroyed hides in the base class's destructor, after
    // this body: a field that had the focus then reports its edit (the name
    // field renames the object) to this half-destroyed window and its deleted
    // form. Nothing of the tree reaches it any more; an edit left open goes.
    QelWindowTeardown::DisconnectChildren(this);
    RemoveHoverHighlight();
    // The preview outlives the window: it must not go on drawing the copy.
    RemoveLocalObjectActors();
    if (previewView) {
        previewView->removeEventFilter(this);
        // The view is the canvas manager's: it leaves with its own parent.
        if (previewView->parentWidget() && isAncestorOf(previewView))
            previewView->setParent(nullptr);
    }
    delete localObject;
    delete ui;
    delete switchUi;
}

bool QelAdvancedProperties::IsValidObject(const QString &guid) const
{
    return curFocusObject && curFocusObject->GetObjectGUID() == guid;
}

QString QelAdvancedProperties::GetObjectName() const
{
    return ui->objectName->text();
}

QelModelSpaceView *QelAdvancedProperties::GetPreviewView() const
{
    return previewView;
}

vtkRenderer *QelAdvancedProperties::PreviewRenderer() const
{
    return previewView ? previewView->GetCurrentRenderer() : nullptr;
}

void QelAdvancedProperties::RenderPreview()
{
    if (previewView && previewView->renderWindow())
        previewView->renderWindow()->Render();
}

// ---------------------------------------------------------------- showing

void QelAdvancedProperties::HideAllElements()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->centralwidget, ui->objectPropertyHeader2D, ui->objectPropertyData, switchUi->objectPropertyHeader3D,
             ui->dimensionWidget1, ui->dimensionWidget2, ui->dimensionWidget3, ui->dimensionWidget4})
        widget->hide();
    ui->dimensionLabel1->setText(QStringLiteral("W"));
    ui->dimensionLabel2->setText(QStringLiteral("H"));
    ui->dimensionLabel3->setText(QStringLiteral("D"));
}

void QelAdvancedProperties::setPrimitiveType(QEL_OBJECT_TYPE kind)
{
    HideAllElements();
    if (!isGeometryCheckBoxStatusChanged)
        ui->centralwidget->show();
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->label_10, ui->roll, ui->label_9, ui->tilt})
        widget->show();

    struct Row {
        QWidget *row;
        QLabel *label;
        const char *caption;
    };
    const auto showRows = [](std::initializer_list<Row> rows) {
        for (const Row &r : rows) {
            r.label->setText(QString::fromLatin1(r.caption));
            r.row->show();
        }
    };
    const auto picture = [this](const char *path) {
        ui->objectImage->setIcon(QIcon(QString::fromUtf8(path)));
        ui->objectImage->show();
    };
    const auto solidHeaders = [this](int column3, int left, int right) {
        switchUi->objectPropertyHeader3D->show();
        switchUi->objectFaceTable->show();
        ui->label_11->show();
        ui->DimensionWidgetTable->show();
        switchUi->objectFaceTable->horizontalHeader()->resizeSection(3, column3);
        QLayout *layout = switchUi->widget_3->layout();
        QMargins margins = layout->contentsMargins();
        margins.setLeft(left);
        margins.setRight(right);
        layout->setContentsMargins(margins);
    };
    const auto planarHeaders = [this]() {
        ui->objectPropertyHeader2D->show();
        ui->objectPropertyData->show();
        switchUi->objectFaceTable->show();
        ui->label_11->show();
        ui->DimensionWidgetTable->show();
    };
    Row w{ui->dimensionWidget1, ui->dimensionLabel1, "W"};
    Row h{ui->dimensionWidget2, ui->dimensionLabel2, "H"};
    Row d{ui->dimensionWidget3, ui->dimensionLabel3, "D"};

    switch (kind) {
    case QEL_CUBOID:
        picture(":/Images/3D Properties/box.png");
        showRows({w, h, d});
        solidHeaders(81, 0, 5);
        break;
    case QEL_CYLINDER:
        picture(":/Images/3D Properties/cylinder.png");
        showRows({h, {ui->dimensionWidget4, ui->dimensionLabel4, "R"}});
        solidHeaders(88, 1, 0);
        break;
    case QEL_RECTANGLE:
        picture(":/Images/2D properties/rectangle.png");
        showRows({w, d});
        planarHeaders();
        break;
    case QEL_HALF_OCTAGON:
        picture(":/Images/3D Properties/half_octagon.png");
        showRows({w, h});
        solidHeaders(81, 0, 5);
        break;
    case QEL_TRAPEZOID:
        picture(":/Images/3D Properties/trapezoid.png");
        showRows({{ui->dimensionWidget1, ui->dimensionLabel1, "W1"}, h, d,
                  {ui->dimensionWidget4, ui->dimensionLabel4, "W2"}});
        solidHeaders(81, 0, 5);
        break;
    case QEL_ELLIPSE:
        picture(":/Images/2D properties/elipse.png");
        showRows({{ui->dimensionWidget3, ui->dimensionLabel3, "D1"}, {ui->dimensionWidget4, ui->dimensionLabel4, "D2"}});
        planarHeaders();
        break;
    case QEL_MODIFIED_OBJECT:
    case QEL_GROUPED_OBJECT:
        ui->objectImage->hide();
        ui->label_11->hide();
        switchUi->objectFaceTable->show();
        ui->DimensionWidgetTable->show();
        if (kind == QEL_MODIFIED_OBJECT)
            switchUi->objectFaceTable->horizontalHeader()->resizeSection(3, faceCount < 6 ? 88 : 81);
        switchUi->freeDrawWidget->hide();
        break;
    case QEL_FREE_DRAW:
        ui->objectImage->hide();
        ui->DimensionWidgetTable->hide();
        ui->label_11->hide();
        switchUi->freeDrawWidget->show();
        break;
    default:
        break;
    }
    switch (kind) {
    case QEL_CUBOID:
    case QEL_CYLINDER:
    case QEL_RECTANGLE:
    case QEL_HALF_OCTAGON:
    case QEL_TRAPEZOID:
    case QEL_ELLIPSE:
        ui->positionDataWidget->setFixedHeight(119);
        ui->rotationDataWidget->setFixedHeight(119);
        switchUi->freeDrawWidget->hide();
        break;
    case QEL_MODIFIED_OBJECT:
    case QEL_GROUPED_OBJECT:
    case QEL_FREE_DRAW:
        updateMLVAidUI();
        break;
    default:
        break;
    }
}

void QelAdvancedProperties::BuildLocalObject(QelObject *object, bool &enableMasters)
{
    const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
    std::unique_ptr<QelObject> copy(QelObjectFactory::CreateObject(kind, false));
    if (!copy)
        return;
    copy->SetCenterPosition(object->GetCenterPosition());
    vtkSmartPointer<vtkDataSet> data;
    data.TakeReference(object->GetCloneData());
    if (data)
        copy->SetInput(data);

    std::unique_ptr<QelPrimitiveProperties> record(CopyOfRecord(object));
    copy->SetPrimitiveProperties(record.get());
    copy->SetLayer(object->GetLayer());
    copy->SetConversionFactor(1.0);
    copy->SetRepresentation(object->GetRepresentation());

    auto *group = kind == QEL_GROUPED_OBJECT ? QelObjectAssembly::FromObject(object) : nullptr;
    switch (kind) {
    case QEL_MODIFIED_OBJECT:
        copy->SetShape(object->GetShape());
        if (object->GetShape()) {
            vtkNew<vtkPolyData> mesh;
            QelShapeConversionUtil::ConvertOCCTToVTK(*object->GetShape(), mesh, 0.5);
            copy->SetInput(mesh);
        }
        if (auto *modified = dynamic_cast<QelModifiedObject *>(object))
            static_cast<QelModifiedObject *>(copy.get())->SetRefShape(modified->GetRefShape());
        copy->UpdateOCCShape();
        break;
    case QEL_FREE_DRAW: {
        auto *drawing = dynamic_cast<QelFreeDraw *>(object);
        auto *copyDrawing = dynamic_cast<QelFreeDraw *>(copy.get());
        if (drawing && copyDrawing) {
            vtkNew<vtkPoints> points;
            drawing->GetOriginalPoints(points);
            std::vector<float> xyz;
            xyz.reserve(static_cast<size_t>(points->GetNumberOfPoints()) * 3);
            for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
                const double *p = points->GetPoint(i);
                xyz.push_back(static_cast<float>(p[0]));
                xyz.push_back(static_cast<float>(p[1]));
                xyz.push_back(static_cast<float>(p[2]));
            }
            copyDrawing->AddPoints(xyz, drawing->IsClosedSurface());
        }
        break;
    }
    case QEL_GROUPED_OBJECT:
        if (group) {
            const QList<QelObject *> members = group->GetIndependentObjects();
            static_cast<QelObjectAssembly *>(copy.get())->AddObjects(members);
            if (!group->HasSystemObject()) {
                bool allOpenLines = !members.isEmpty();
                for (QelObject *member : members)
                    allOpenLines = allOpenLines && member && member->GetPrimitiveType() == QEL_FREE_DRAW
                                   && !member->IsClosedSurface();
                if (allOpenLines)
                    enableMasters = false;
                switchUi->masterPredictionCheckBox->setEnabled(enableMasters);
                switchUi->masterThroughCheckBox->setEnabled(enableMasters);
                switchUi->masterOffsetSpinBox->setEnabled(enableMasters);
            }
        }
        break;
    default:
        copy->SetShape(object->GetShape());
        copy->Initialize();
        copy->UpdateOCCShape();
        break;
    }

    copy->UpdateMappers();
    std::vector<vtkRenderWindowInteractor *> interactors{
        previewView && previewView->renderWindow() ? previewView->renderWindow()->GetInteractor() : nullptr};
    copy->Update(interactors, true);
    copy->SetReferencePoint(object->GetReferencePoint(false));
    copy->CalculateFaces();
    copy->ComputeFaceNormals();
    copy->SetMainPredictionSwitch(object->GetMainPredictionSwitch());
    copy->SetMainThroughSwitch(object->GetMainThroughSwitch());
    copy->SetListeningSurfaceOffset(object->GetListeningSurfaceOffset());
    // ContainsSystemObject is true while no member is a system object: groups
    // of systems, like systems, take the representation as it is.
    const bool byAppearance = !(kind == QEL_SYSTEM_OBJECT || (group && !group->ContainsSystemObject()));
    copy->ToggleRepresentation(object->GetRepresentation(), byAppearance);
    localObject = copy.release();
}

void QelAdvancedProperties::AddToModelSpace(QelObject *object)
{
    tabToPositionPending = false;
    tabToFreeDrawTablePending = false;
    tabToNamePending = false;
    bool enableMasters = true;

    if (!object || object->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
        hide();
        RemoveAllListeningSurface(true);
    } else {
        if (!localObject)
            BuildLocalObject(object, enableMasters);
        if (previewView) {
            ui->modelSpaceLayout->addWidget(previewView);
            if (vtkRenderer *renderer = PreviewRenderer())
                renderer->RemoveAllViewProps();
            previewView->show();
        }
        setPrimitiveType(object->GetPrimitiveType());
        if (localObject) {
            vtkActor *actor = localObject->GetActor();
            if (vtkRenderer *renderer = PreviewRenderer(); renderer && actor)
                renderer->AddActor(actor);
            if (QelActor *renderActor = QelActor::SafeDownCast(actor); renderActor && renderActor->GetAxisIndicator()) {
                renderActor->GetAxisIndicator()->SetEnabled(1);
                renderActor->SetPickable(false);
            }
        }
        {
            // A layer change here is no user's choice.
            const QSignalBlocker blocker(ui->layerComboBox);
            if (QelLayer *layer = object->GetLayer())
                ui->layerComboBox->setCurrentText(QString::fromStdString(layer->GetLayerName()));
        }
        if (localObject) {
            // Shown only: the faces already hold their offsets, so the field's
            // handler must not spread this value over them.
            const QSignalBlocker blocker(switchUi->masterOffsetSpinBox);
            switchUi->masterOffsetSpinBox->setValue(localObject->GetListeningSurfaceOffset() * DisplayFactor());
        }
        std::unique_ptr<QelPrimitiveProperties> shown(CopyOfRecord(object));
        shown->ApplyFactor(DisplayFactor());
        ReflectProperites(shown.get());
    }

    if (object) {
        if (object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
            curFocusObject = object;
        if (curFocusObject)
            ui->objectName->setText(curFocusObject->GetName());
        PopulateObjectFaceTable();
        if (localObject && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT) {
            UpdatelocalObjectPrimitiveProperties();
            ApplyRecordToLocalObject();
            if (curFocusObject->GetPrimitiveType() == QEL_GROUPED_OBJECT)
                localObject->ApplyPrimitiveProperties(true, false);
            auto *group = QelObjectAssembly::FromObject(curFocusObject);
            // A group of systems has no faces of its own to copy.
            const bool groupOfSystems =
                curFocusObject->GetPrimitiveType() == QEL_GROUPED_OBJECT && group && !group->ContainsSystemObject();
            if (!groupOfSystems && enableMasters) {
                vtkRenderer *renderer = PreviewRenderer();
                const int faces = std::min(localObject->GetNumberOfFaces(), curFocusObject->GetNumberOfFaces());
                for (int face = 0; face < faces; ++face) {
                    localObject->SetReflectiveProperty(face, curFocusObject->GetReflectiveProperty(face));
                    localObject->SetAsThrough(face, curFocusObject->GetFaceThroughState(face), true, false);
                    localObject->SetFaceAsListeningSurface(face, curFocusObject->GetFacePredictionState(face),
                                                           curFocusObject->GetLSOffsetForFace(face), true, false);
                    for (bool through : {false, true})
                        if (QelActor *actor = localObject->GetListeningSurface(face, through); actor && renderer)
                            renderer->AddActor(actor);
                }
            }
        }
    } else {
        PopulateObjectFaceTable();
    }

    if (curFocusObject && object && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        FitPreviewToObject();
    if (!enableMasters)
        switchUi->masterPredictionCheckBox->setChecked(false);
    if (object && localObject && previewView) {
        if (QelInteractorStyle *style = previewView->GetInteractorStyle()) {
            style->UpdateDynamicScaleFactor();
            localObject->RescaleAxisIndicator(style->GetDynamicScaleFactor());
        }
    }
}

void QelAdvancedProperties::ApplyRecordToLocalObject()
{
    if (!localObject)
        return;
    localObject->ApplyPrimitiveProperties(true, false);
    if (localObject->GetPrimitiveType() != QEL_MODIFIED_OBJECT) {
        localObject->UpdateOCCShape();
        if (localObject->GetShape())
            localObject->UpdateLSTransform(nullptr);
    }
}

void QelAdvancedProperties::FitPreviewToObject()
{
    if (!curFocusObject || !previewView)
        return;
    double bounds[6] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    curFocusObject->CalculateBoundingBox(bounds);
    if (vtkRenderer *renderer = PreviewRenderer())
        previewView->ResetPreviewCanvas(renderer, bounds, false, false);
    RenderPreview();
}

void QelAdvancedProperties::ApplyZoomToExtent()
{
    FitPreviewToObject();
}

void QelAdvancedProperties::UpdateLableWithUnit()
{
    const QString unit = QStringLiteral("(") + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false)
                         + QStringLiteral(")");
    ui->PosLabel->setText(QStringLiteral("Position ") + unit);
    ui->label_11->setText(QStringLiteral("Dimension ") + unit);
}

void QelAdvancedProperties::BlockSignalsForFields(bool block)
{
    for (QObject *field : std::initializer_list<QObject *>{ui->xPos, ui->yPos, ui->zPos, ui->tilt, ui->toe, ui->roll,
                                                           ui->dimensionSpinbox1, ui->dimensionSpinbox2,
                                                           ui->dimensionSpinbox3, ui->dimensionSpinbox4})
        field->blockSignals(block);
    for (QelCustomDoubleSpinBox *offset : qAsConst(offsetSpinBoxes))
        offset->blockSignals(block);
}

void QelAdvancedProperties::ReflectProperites(QelPrimitiveProperties *properties)
{
    if (!properties)
        return;
    BlockSignalsForFields(true);
    UpdateLableWithUnit();
    ui->xPos->setValue(properties->getX());
    ui->yPos->setValue(properties->getY());
    ui->zPos->setValue(properties->getZ());
    ui->roll->setValue(properties->getRotX());
    ui->tilt->setValue(properties->getRotY());
    ui->toe->setValue(properties->getRotZ());
    switch (properties->GetType()) {
    case QEL_CUBOID:
        ui->dimensionSpinbox1->setValue(properties->getWidth());
        ui->dimensionSpinbox2->setValue(properties->getHeight());
        ui->dimensionSpinbox3->setValue(properties->getDepth());
        break;
    case QEL_CYLINDER:
        ui->dimensionSpinbox2->setValue(properties->getHeight());
        ui->dimensionSpinbox4->setValue(properties->getRadius());
        break;
    case QEL_RECTANGLE:
        ui->dimensionSpinbox1->setValue(properties->getWidth());
        ui->dimensionSpinbox3->setValue(properties->getDepth());
        break;
    case QEL_HALF_OCTAGON:
        ui->dimensionSpinbox1->setValue(properties->getWidth());
        ui->dimensionSpinbox2->setValue(properties->getHeight());
        break;
    case QEL_TRAPEZOID:
        ui->dimensionSpinbox1->setValue(properties->getWidth());
        ui->dimensionSpinbox2->setValue(properties->getHeight());
        ui->dimensionSpinbox3->setValue(properties->getDepth());
        ui->dimensionSpinbox4->setValue(properties->GetWidth2());
        break;
    case QEL_ELLIPSE:
        ui->dimensionSpinbox3->setValue(properties->getWidth());
        ui->dimensionSpinbox4->setValue(properties->getDepth());
        break;
    default:
        break;
    }
    if (localObject) {
        QelPrimitiveProperties metres;
        metres.SetType(properties->GetType());
        metres.DeepCopy(properties);
        metres.ApplyFactor(StoringFactor());
        localObject->SetPrimitiveProperties(&metres);
        localObject->ApplyPrimitiveProperties(true, false);
        localObject->UpdateOCCShape();
        localObject->UpdateMappers();
        if (localObject->GetShape())
            localObject->UpdateLSTransform(nullptr);
        ValidationOfBoundsForListeningSurface();
    }
    BlockSignalsForFields(false);
}

float QelAdvancedProperties::FieldValue(const QDoubleSpinBox *field, float current, double toRecord)
{
    // A field shows the record rounded to its decimals (1 m is 3.28 ft);
    // while it still shows that, the record keeps its own value, so that an
    // edit of one field never resizes or moves the object by the others'
    // rounding.
    const double step = std::pow(10.0, -field->decimals());
    const double shown = std::round(current / toRecord / step) * step;
    if (std::abs(field->value() - shown) <= step * 1e-3)
        return current;
    return static_cast<float>(field->value() * toRecord);
}

void QelAdvancedProperties::DimensionsFromFields(QelPrimitiveProperties *record, double factor) const
{
    const auto value = [factor](QDoubleSpinBox *field, float current) { return FieldValue(field, current, factor); };
    switch (record->GetType()) {
    case QEL_CUBOID:
        record->setWidth(value(ui->dimensionSpinbox1, record->getWidth()));
        record->setHeight(value(ui->dimensionSpinbox2, record->getHeight()));
        record->setDepth(value(ui->dimensionSpinbox3, record->getDepth()));
        break;
    case QEL_CYLINDER:
        record->setHeight(value(ui->dimensionSpinbox2, record->getHeight()));
        record->setRadius(value(ui->dimensionSpinbox4, record->getRadius()));
        break;
    case QEL_RECTANGLE:
        record->setWidth(value(ui->dimensionSpinbox1, record->getWidth()));
        record->setDepth(value(ui->dimensionSpinbox3, record->getDepth()));
        break;
    case QEL_HALF_OCTAGON:
        record->setWidth(value(ui->dimensionSpinbox1, record->getWidth()));
        record->setHeight(value(ui->dimensionSpinbox2, record->getHeight()));
        break;
    case QEL_TRAPEZOID:
        record->setWidth(value(ui->dimensionSpinbox1, record->getWidth()));
        record->setHeight(value(ui->dimensionSpinbox2, record->getHeight()));
        record->setDepth(value(ui->dimensionSpinbox3, record->getDepth()));
        record->SetWidth2(value(ui->dimensionSpinbox4, record->GetWidth2()));
        break;
    case QEL_ELLIPSE:
        record->setWidth(value(ui->dimensionSpinbox3, record->getWidth()));
        record->setDepth(value(ui->dimensionSpinbox4, record->getDepth()));
        break;
    default:
        break;
    }
}

void QelAdvancedProperties::UpdatelocalObjectPrimitiveProperties()
{
    if (!curFocusObject || !localObject || !primitivePropertyTab)
        return;
    QelPrimitiveProperties *own = curFocusObject->GetPrimitiveProperties();
    if (!own)
        return;
    // The fields hold the record rounded to the display unit's decimals
    // (1 m shows as 3.28 ft): written back, merely showing an object would
    // shrink or grow it a little each time. The record itself is the truth.
    own->SetType(curFocusObject->GetPrimitiveType());
    localObject->SetPrimitiveProperties(own);
}
