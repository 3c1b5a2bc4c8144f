#include "Panels/QelDefaultLSInsert.h"

#include "Graphics/QelObjectTypes.h"
#include "Insert/QelInsertPreviewPlace.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelDefaultLSInsert.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <vtkActor.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cfloat>

const QString QelDefaultLSInsert::PLACEHOLDER = QStringLiteral("Select Loudspeaker");

namespace {

QelDefaultLSInsert::RunHook &DefaultLsRunHook()
{
    static QelDefaultLSInsert::RunHook hook;
    return hook;
}

// The readers ask for stand-in models from the moment this library is
// loaded: each question is a dialog without parent, kept hidden until asked.
[[maybe_unused]] const bool givesStandInQuestion = [] {
    QelMissingModelQuestion::SetMaker([]() -> std::unique_ptr<QelMissingModelQuestion> {
        auto dialog = std::make_unique<QelDefaultLSInsert>(nullptr);
        dialog->hide();
        return dialog;
    });
    return true;
}();

QelProject *DefaultLsProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

QelSystemObject *DefaultLsPreview()
{
    QelProject *project = DefaultLsProject();
    return project ? project->GetIndividualObjectForPreview() : nullptr;
}

void DefaultLsMarkers(QelProject *project, QelSystemObject *preview)
{
    const double zMin = project->gridLimits ? project->gridLimits->zMin : 0.0;
    const double zSize = project->gridLimits ? project->gridLimits->zLength : 0.0;
    const int extension = project->projectSettings ? project->projectSettings->cogExtentionSetting : 0;
    preview->UpdateSpeakerMarkers(zMin, zSize, QelCOGExtension(extension), 0);
}

} // namespace

QelDefaultLSInsert::QelDefaultLSInsert(QWidget *parent) : QDialog(parent), form(new Ui::QelDefaultLSInsert)
{
    form->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    form->speakerModelComboBox->setItemDelegate(new QelComboBoxDelegate(form->speakerModelComboBox));
    form->okButton->setFocus(Qt::OtherFocusReason);

    // Only what is installed when the dialog is made is offered, and only
    // models a loudspeaker can be built of: a model with data but no mesh,
    // once picked, would leave the loudspeaker out of the open after all.
    QelProductNames names;
    names.fileNamesFromFolder();
    form->speakerModelComboBox->clear();
    form->speakerModelComboBox->addItem(PLACEHOLDER);
    const QelSystemObjectManager *models = QelSystemObjectManager::GetCurrentInstance();
    for (const QString &model : names.GetIndivividualLS())
        if (models->CanBuildModel(model))
            form->speakerModelComboBox->addItem(model);
    if (form->speakerModelComboBox->count() > 1)
        form->speakerModelComboBox->setCurrentIndex(1);

    connect(form->okButton, &QPushButton::clicked, this, &QelDefaultLSInsert::onOkBtnClicked);
}

QelDefaultLSInsert::~QelDefaultLSInsert()
{
    // The borrowed view goes back to nobody: the canvas manager owns it.
    if (previewView && previewView->parentWidget() && isAncestorOf(previewView)) {
        form->previewLayout->removeWidget(previewView);
        previewView->hide();
        previewView->setParent(nullptr);
    }
    delete form;
}

void QelDefaultLSInsert::SetLSName(const QString &name)
{
    missingModelName = name;
    form->missingTextLabel->setText(QStringLiteral("Loudspeaker model '") + name + QStringLiteral("' not found."));
}

int QelDefaultLSInsert::ModelCount() const
{
    return form->speakerModelComboBox->count();
}

void QelDefaultLSInsert::SelectModel(int index)
{
    form->speakerModelComboBox->setCurrentIndex(index);
}

int QelDefaultLSInsert::Run()
{
    int answer = QDialog::Rejected;
    if (!DefaultLsRunHook()) {
        answer = exec();
    } else {
        setResult(QDialog::Rejected);
        show();
        DefaultLsRunHook()(*this);
        hide();
        answer = result();
    }
    // However the run ended, no preview is left in the project.
    ClearPreviewData();
    return answer;
}

int QelDefaultLSInsert::AskStandIn(const QString &missingModel)
{
    CreateAndUpdatePreview();
    SelectModel(0);
    SetLSName(missingModel);
    return Run();
}

void QelDefaultLSInsert::SetRunHook(RunHook hook)
{
    DefaultLsRunHook() = std::move(hook);
}

// ---------------------------------------------------------------- preview

QelModelSpaceView *QelDefaultLSInsert::PreviewView() const
{
    return previewView.data();
}

void QelDefaultLSInsert::RenderPreview()
{
    if (previewView && previewView->renderWindow())
        previewView->renderWindow()->Render();
}

void QelDefaultLSInsert::CreateAndUpdatePreview()
{
    QelProject *project = DefaultLsProject();
    const QString model = form->speakerModelComboBox->currentText();
    if (!project || form->speakerModelComboBox->currentIndex() <= 0 || model.isEmpty())
        return;
    // One preview object: one left in the slot is replaced, never leaked.
    ClearPreviewData();
    // The single loudspeaker of the model, built as the slot's preview.
    const double zero[3] = {0.0, 0.0, 0.0};
    const bool centreLine = false;
    if (project->AddLoudSpeaker(zero, zero, QStringList{model}, QList<double>{0.0}, "Layer1", true, model, false,
                                QList<bool>{centreLine}, 0.0, 0.0, 0.0, {}, true, 0, QEL_SPEAKER_SINGLE, true, false,
                                true, false)) {
        // Its record: the model once, anchored at the origin.
        QelSystemObject *preview = project->GetIndividualObjectForPreview();
        if (preview) {
            auto *anchor = new QelSystemLoudSpeakerAnchor(model, QStringLiteral("Individual Loudspeaker"), 0.0, 0.0,
                                                          0.0, 0.0, 0.0, 0.0, false, true,
                                                          QelFactorofSafetyStandard(0), QelPickupPoints(0));
            anchor->setAnchorPoint(QelAnchorPoints(1));
            QMap<QString, int> counts;
            counts.insert(model, 1);
            // The object owns the record from here on.
            auto *record = new QelSystemLoudSpeakerArray(
                anchor, {new QelSystemLoudSpeakerElement(model, QString(), centreLine, QString(), QString())}, counts);
            preview->ConnectToLsArray(record);
            record->ConnectToModel(preview);
            if (!previewView && QelCanvasManager::Exists())
                previewView = QelCanvasManager::GetCanvasManager(nullptr)->previewForFlownInsert;
            // The insert pages borrow the same view: it is taken back into
            // this dialog, with an empty scene, at every build.
            if (previewView) {
                PlaceInsertPreviewView(previewView, form->previewLayout);
                previewView->show();
            }
            if (previewView) {
                std::vector<vtkRenderWindowInteractor *> interactors;
                if (previewView->interactor())
                    interactors.push_back(previewView->interactor());
                preview->Update(interactors, true);
            }
            anchor->setX(0.0);
            anchor->setY(0.0);
            anchor->setZ(0.0);
            ShowInsertPreviewMarkers(project, preview);
            preview->UpdateLSModelFromSettings();
            preview->UpdateCenteralLines();
            DefaultLsMarkers(project, preview);
            if (previewView) {
                ShowInsertPreviewActors(previewView, preview);
                RenderPreview();
            }
        }
    }
    ApplyZoomToExtent();
}

void QelDefaultLSInsert::UpdatePreviewForSpeakerModelChange()
{
    QelProject *project = DefaultLsProject();
    QelSystemObject *preview = DefaultLsPreview();
    if (!project)
        return;
    if (!preview) {
        // Closing drops the preview, so a later run starts without one: the
        // first model chosen while the dialog is shown builds it again.
        if (isVisible() && form->speakerModelComboBox->currentIndex() > 0)
            CreateAndUpdatePreview();
        return;
    }
    vtkRenderer *renderer = previewView ? previewView->GetCurrentRenderer() : nullptr;
    if (form->speakerModelComboBox->currentIndex() <= 0) {
        // The placeholder: the model leaves the view, the object stays.
        if (renderer && preview->GetActor()) {
            renderer->RemoveActor(preview->GetActor());
            RenderPreview();
        }
        return;
    }
    QelSystemLoudSpeakerArray *record = preview->GetLsArray();
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor)
        return;
    const QString model = form->speakerModelComboBox->currentText();
    const QList<QelSystemLoudSpeakerElement *> replaced = record->getLsSystemelement();
    record->setLsSystemelement({new QelSystemLoudSpeakerElement(model, QString(), false, QString(), QString())});
    if (record->getOwnsCabinets())
        qDeleteAll(replaced);
    QMap<QString, int> counts;
    counts.insert(model, 1);
    record->setCountModel(counts);
    anchor->setX(0.0);
    anchor->setY(0.0);
    anchor->setZ(0.0);
    anchor->setRollAngle(0.0);
    anchor->setToeAngle(0.0);
    anchor->setTiltAngle(0.0);
    anchor->setIsCenterLine(false);
    anchor->setAnchorPoint(QelAnchorPoints(0));
    preview->UpdateDataWithChangeInModelIndividualLs();
    preview->UpdateCenteralLines();
    DefaultLsMarkers(project, preview);
    if (renderer && preview->GetActor()) {
        renderer->AddActor(preview->GetActor());
        RenderPreview();
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
    ApplyZoomToExtent();
}

void QelDefaultLSInsert::ApplyZoomToExtent()
{
    FitInsertPreviewView(previewView, DefaultLsPreview());
}

void QelDefaultLSInsert::ClearPreviewData()
{
    QelProject *project = DefaultLsProject();
    QelSystemObject *preview = DefaultLsPreview();
    if (!preview)
        return;
    // Without the view the object still goes: nothing else deletes it.
    if (previewView) {
        if (vtkRenderer *renderer = previewView->GetCurrentRenderer()) {
            for (vtkActor *actor : preview->GetViewPort1ActorList())
                renderer->RemoveActor(actor);
        }
    }
    project->SetIndividualObjectForPreview(nullptr);
    delete preview;
    RenderPreview();
}

// ---------------------------------------------------------------- answers

void QelDefaultLSInsert::closeEvent(QCloseEvent *event)
{
    chosenModelName.clear();
    ClearPreviewData();
    hide();
    event->ignore();
}

void QelDefaultLSInsert::on_cancelButton_clicked()
{
    chosenModelName.clear();
    close();
}

void QelDefaultLSInsert::onOkBtnClicked()
{
    // The placeholder, or no entry at all, is no answer: the dialog stays open.
    if (form->speakerModelComboBox->currentIndex() <= 0 || form->speakerModelComboBox->currentText() == PLACEHOLDER)
        return;
    chosenModelName = form->speakerModelComboBox->currentText();
    // The preview is not left in the project for a later run.
    ClearPreviewData();
    accept();
}

void QelDefaultLSInsert::on_speakerModelComboBox_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    UpdatePreviewForSpeakerModelChange();
}

void QelDefaultLSInsert::on_refresh_clicked()
{
    ApplyZoomToExtent();
}

void QelDefaultLSInsert::on_speakerModelComboBox_highlighted(const QString &text)
{
    Q_UNUSED(text)
    dragging = false;
}

// ---------------------------------------------------------------- keys and drag

void QelDefaultLSInsert::keyPressEvent(QKeyEvent *event)
{
    if (!DefaultLsProject()) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return && modifiers == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && (modifiers & Qt::ShiftModifier)))
        onOkBtnClicked();
    // Every other key, Escape included, is no answer.
    event->accept();
}

void QelDefaultLSInsert::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    dragOffset = event->localPos().toPoint();
}

void QelDefaultLSInsert::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    move(pos() + event->localPos().toPoint() - dragOffset);
}

void QelDefaultLSInsert::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = false;
    dragOffset = QPoint(0, 0);
}
