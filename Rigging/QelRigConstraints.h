// Rigging constraints of one catalogue model: grid flag, rigging-point flags,
// which models may follow it in each array kind and the splay contexts allowed
// against the model before it, its factor-of-safety references, weight,
// offset and mains currents. Abstract: the members fill and answer the tables.
// Objects are built once by QelRigConstraintsHash and only read afterwards.
#pragma once

#include "Rigging/QelRigContext.h"

#include <QString>
#include <QStringList>

class QVector3D;
class QelFactorOfSafetyReferences;
class QelRigLink;

class QelRigConstraints
{
public:
    static const QString MODEL_NAME_VT_DEFAULT;
    static const QString MODEL_NAME_HZ_DEFAULT;
    static const bool GRID_MODEL_VT_DEFAULT;
    static const bool GRID_MODEL_HZ_DEFAULT;
    static const bool ANGLE_EDITABLE_VT_DEFAULT;
    static const bool ANGLE_EDITABLE_HZ_DEFAULT;
    static const int NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT;
    static const int NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT;
    static const int MINIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT;
    static const int MINIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT;
    static const int MAXIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_VT_DEFAULT;
    static const int MAXIMUM_NUMBER_IN_ARRAY_IF_ANCHOR_HZ_DEFAULT;
    static const QStringList ALLOWED_NEXT_RIGGABLE_OBJECTS_VT_DEFAULT;
    static const QStringList ALLOWED_NEXT_RIGGABLE_OBJECTS_HZ_DEFAULT;

    QelRigConstraints();
    QelRigConstraints(const QString &modelName, bool gridModel, bool angleEditableVt, bool angleEditableHz,
                      QelRigContextMap rigContextMap, int defaultNumberInArrayIfAnchorVt,
                      int defaultNumberInArrayIfAnchorHz, const QStringList &allowedNextVt,
                      const QStringList &allowedNextHz, double weight, QVector3D *offset,
                      QelFactorOfSafetyReferences *factorOfSafety, QelRigLink *rigLink, QelRigLink *rigLinkExtended);
    // The members live for the whole run; only a test reset of the registry
    // deletes them, through this base.
    virtual ~QelRigConstraints();
    QelRigConstraints(const QelRigConstraints &) = delete;
    QelRigConstraints &operator=(const QelRigConstraints &) = delete;

    virtual QStringList getallowedNextRiggableObjectsVt() = 0;
    virtual QelRigContextMap getrigContextMap() = 0;
    virtual QStringList GetallowedNextRiggableObjectsPS();
    virtual QelRigContextMap GetRigContextMapPS();
    virtual QStringList GetallowedNextRiggableObjectsNPS();
    virtual QelRigContextMap GetRigContextMapNPS();
    virtual QStringList GetallowedNextRiggableObjectsGS();
    virtual QelRigContextMap GetRigContextMapGS();

    QString getModelName() const;
    bool isGridModel() const;
    bool getIsRearBottomRigPoint() const;
    void setIsRearBottomRigPoint(bool value);
    bool getIsFrontAttachmentPoint() const;
    void setIsFrontAttachmentPoint(bool value);
    bool getIsRearAttachmentPoint() const;
    void setIsRearAttachmentPoint(bool value);
    bool getIsOneRotationPoint() const;
    void setIsOneRotationPoint(bool value);
    bool getDiffRotPoint() const;
    void setDiffRotPoint(bool value);
    // The most elements of this model one flown array may hold; 0 for no
    // limit of the model's own (the array's maximum count still holds).
    int getMaxInFlownArray() const;
    void setMaxInFlownArray(int value);
    // Null for a model without reference values.
    QelFactorOfSafetyReferences *getFactorOfSafety() const;
    void setPower(double at100V, double at115V, double at230V);
    // 0, 1, 2: current at 100 V, 115 V, 230 V; 0.0 for any other index.
    double getPower(int index) const;
    QelRigLink *getRigLink() const;
    QelRigLink *getRigLinkExtended() const;
    double getWeight() const;
    QVector3D *getOffset() const;

    QStringList getAllowedNextRiggableObjectsFlown() const;
    QStringList getAllowedNextRiggableObjectsGroundStack() const;
    QStringList getAllowedNextRiggableObjectsHz() const;
    QStringList getAllowedNextRiggableObjectsFlownAdditions() const;
    void setAllowedNextRiggableObjectsFlownAdditions(const QStringList &value);
    // First name of the stored list; empty text for an empty list.
    QString getDefaultNextRiggableObjectFlown() const;
    QString getDefaultNextRiggableObjectGroundStack() const;
    QString getDefaultNextRiggableObjectHz() const;
    int getDefaultNumberInArrayIfAnchorVt() const;
    int getDefaultNumberInArrayIfAnchorHz() const;
    int getMinimumNumberInArrayIfAnchorVt() const;
    int getMinimumNumberInArrayIfAnchorHz() const;
    int getMaximumNumberInArrayIfAnchorVt() const;
    int getMaximumNumberInArrayIfAnchorHz() const;
    bool isAngleEditableVt() const;
    bool isAngleEditableHz() const;
    void setAngleEditableVt(bool value);
    void setAngleEditableHz(bool value);
    QList<QelRigContext> getRigContextArray(const QString &name) const;
    bool hasRigContext(const QString &name) const;
    bool containsHashMapKey(const QString &name) const;

private:
    QString modelName;
    bool gridModel;
    bool isRearBottomRigPoint = false;
    bool isRearAttachmentPoint = false;
    bool isFrontAttachmentPoint = false;
    bool angleEditableVt;
    bool angleEditableHz;
    int defaultNumberInArrayIfAnchorVt;
    int defaultNumberInArrayIfAnchorHz;
    int minimumNumberInArrayIfAnchorVt;
    int minimumNumberInArrayIfAnchorHz;
    int maximumNumberInArrayIfAnchorVt;
    int maximumNumberInArrayIfAnchorHz;
    QStringList allowedNextRiggableObjectsFlown;
    QStringList allowedNextRiggableObjectsGroundStack;
    QStringList allowedNextRiggableObjectsHz;
    QStringList allowedNextRiggableObjectsFlownAdditions;
    QelRigContextMap rigContextMap;
    QelFactorOfSafetyReferences *factorOfSafety;
    double power[3] = {0.0, 0.0, 0.0};
    bool diffRotPoint = false;
    bool isOneRotationPoint = false;
    int maxInFlownArray = 0;
    double weight;
    QVector3D *offset;
    QelRigLink *rigLink;
    QelRigLink *rigLinkExtended;
};
