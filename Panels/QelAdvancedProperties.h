// The advanced properties window: shows one selected venue object with its
// own preview in the canvas manager's "PreviewForObjectSettings" view, and is
// the place where the properties tab finds the object it edits. One instance,
// created by the main window with the main window as parent; the preview view
// stays the canvas manager's. GUI thread only.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

class QelModelSpaceView;
class QelObject;
class QelPropertiesTab;

class QelAdvancedProperties : public QMainWindow
{
    Q_OBJECT
public:
    explicit QelAdvancedProperties(QWidget *parent = nullptr);
    ~QelAdvancedProperties() override;

    void SetPrimitivePropertyTab(QelPropertiesTab *tab) { primitivePropertyTab = tab; }

    // The shown object, which belongs to the active project; null when none.
    QelObject *GetCurFocusObject() const { return curFocusObject; }
    // Makes the object current and nothing else.
    void setCurFocusObject(QelObject *object) { curFocusObject = object; }
    // True when an object is shown and its identity is guid.
    bool IsValidObject(const QString &guid) const;

    // Draws the preview again (after the shown object changed).
    void RenderPreview();

private:
    QelPropertiesTab *primitivePropertyTab = nullptr;
    // Guarded: the canvas manager may delete its views first at shut-down.
    QPointer<QelModelSpaceView> previewView;
    QelObject *curFocusObject = nullptr;
};
