// The work the single-loudspeaker page (also "Uncoupled Array") and the
// column-array page share: both describe one cabinet with the same fields, so
// one object of this class per page keeps the page's revert snapshot, its
// preview object in the project and the system the page applied, and does the
// snapshot, preview, add, update, layer move and revert for it. The page only
// dispatches its buttons, keeps its applied flags and relays the signals
// (connected signal to signal, directly, so each has been handled when the
// emitting call returns). The two kinds differ where their commit rules do
// (type texts, messages, registration, position correction, the column's
// processor and beam spread); each difference is a branch on the kind below.
//
// Owned by its page (a child QObject). The snapshot is owned here; the applied
// record is the project's; the preview object is the project's slot's and is
// deleted by ClearModelViewData. GUI thread only.
#pragma once

#include "Systems/QelInventoriesBase.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QComboBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class QelCustomDoubleSpinBox;
class QelModelSpaceView;
class QelProject;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;

enum class QelSingleInsertKind { Single, Column };

// The page's widgets the shared work reads and writes (the pages' forms give
// them the same object names), and the two page operations it calls back.
struct QelSingleInsertForm
{
    QelCustomDoubleSpinBox *xRefPos = nullptr;
    QelCustomDoubleSpinBox *yRefPos = nullptr;
    QelCustomDoubleSpinBox *zRefPos = nullptr;
    QelCustomDoubleSpinBox *rollAngle = nullptr;
    QelCustomDoubleSpinBox *tiltAngle = nullptr;
    QelCustomDoubleSpinBox *toeAngle = nullptr;
    QPushButton *centreLine = nullptr;
    QComboBox *referencePointComboBox = nullptr;
    QTableWidget *systemElements_tableWidget = nullptr;
    // The content widget the host shows; its "InsertObjectName" names the system.
    QWidget *content = nullptr;
    // The form's own name field (never shown).
    QLineEdit *insertObjectName = nullptr;
    // Where the borrowed preview view goes.
    QLayout *previewLayout = nullptr;
    // The layer combo the page reads now (the host's shared one once handed over).
    std::function<QComboBox *()> layers;
    // The page's row rebuild from an element list and its rig calculation.
    std::function<void(const QList<QelSystemLoudSpeakerElement *> &)> rebuildRow;
    std::function<void()> rigCalculator;
    // Told the new system's name once the project accepted an add, before
    // the add's signals.
    std::function<void(const QString &)> accepted;
};

class QelSingleInsertCommit : public QObject
{
    Q_OBJECT

public:
    QelSingleInsertCommit(QelSingleInsertKind kind, const QelSingleInsertForm &form, QObject *parent);
    ~QelSingleInsertCommit() override;

    // The anchor type text of the kind's systems ("Individual Loudspeaker",
    // "KOL Loudspeaker System") and of its snapshot and preview anchors.
    QString TypeText() const;
    QString SnapshotTypeText() const;
    // The trimmed "InsertObjectName" of the content widget.
    QString EnteredName() const;

    // ---- Position test and commit.
    // The reference fields, in metres, within the venue limits.
    bool ValidatePositions() const;
    // OK and Apply begin alike: outside the limits a warning and the focus on
    // X (false); otherwise the pressure map goes (true).
    bool CommitBegins();
    enum class AddOutcome { Refused, Added, NoLayer };
    // One add from the page's fields; insertIntoLayer false leaves putting the
    // new object on its layer to this call (uncoupled use) instead of the project.
    AddOutcome AddLoudSpeaker(bool insertIntoLayer);
    // The update of the applied system (OK or Apply after a first Apply):
    // the name rule, the layer move, the record and the object. False when
    // the name was refused (nothing else changed).
    bool UpdateApplied(bool fromOk);
    // The anchor position an add or update gives: the preview's anchor with
    // the correction of a reference point other than 0 (single page), the
    // reference fields (column page); metres.
    void InsertPosition(double out[3]) const;
    void MoveLoudSpeakerTodifferentLayer();
    void UpdateLsData();

    // ---- Snapshot, preview and revert.
    QelSystemObject *PreviewObject() const;
    void UpdateIndividualRevertData();
    void SetRevertPointerNull();
    // Revert from the applied system (applied true) or the snapshot.
    void Revert(bool applied);
    void UpdatePreviewData();
    void UpdatePreviewModelSpace();
    void UpdateSpeakerReferencePoint();
    void UpdateModelReferencePosition();
    void CentreLineToggled(bool checked);
    void UpdatePreviewForLayerChange();
    void ApplyZoomToExtent();
    void ClearModelViewData();

    QelSystemLoudSpeakerArray *appliedLsArray = nullptr;
    QelSystemLoudSpeakerArray *revertLsArray = nullptr;
    QelModelSpaceView *previewView = nullptr;
    QString layerId;
    QString appliedName;

signals:
    void individualLSInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void updateLStransform(QString name);
    void UpdateApplySettings();
    void loudspeakerUpdatedFromObjSettings(QelSystemLoudSpeakerArray *loudSpeakersettings);
    void modelsChangedUpdate(QelSystemLoudSpeakerArray *loudSpeakersettings);
    void electricalConsumptionValueChanged(int Index);
    void LoudSpeakerNameChanged(QString speakerCurrentName);
    void LoudspeakerLayerChanged(std::string layerName);
    void IndividualSpeakerNameChanged(QString inputSpeakerName, QString existingSpeakerName);
    void insertKOLSignalProcessor(QString type, QString name);

private:
    struct RowValues
    {
        QString model;
        QString processor;
        QString output;
    };
    RowValues ReadRow() const;
    QelSystemLoudSpeakerElement *NewElement(const RowValues &row) const;
    QelSystemLoudSpeakerArray *NewRecord(const QString &name, const QString &type, const double at[3],
                                         const QString &layerGuid, QelSystemLoudSpeakerElement *element,
                                         const QString &model) const;
    QString TypedLayerGuid(const QelSystemLoudSpeakerArray *record) const;
    void SetTypedLayerGuid(QelSystemLoudSpeakerArray *record, const QString &guid) const;
    void SetTotals(QelSystemLoudSpeakerArray *record) const;
    int MainsIndex() const;
    bool AcceptUpdateName(const QString &newName);
    void RefreshPreviewMarkers(QelSystemObject *preview) const;
    void CreatePreview();
    void RenderPreview();
    bool IsColumn() const { return kind == QelSingleInsertKind::Column; }

    QelSingleInsertKind kind;
    QelSingleInsertForm form;
};
