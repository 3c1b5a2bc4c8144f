#include "Panels/QelAdvancedProperties.h"

#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"

#include <vtkRenderWindow.h>

QelAdvancedProperties::QelAdvancedProperties(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("QelAdvancedProperties"));
    // The preview is shared with the microphone settings panel; here it orbits.
    previewView = QelCanvasManager::GetCanvasManager(parent)->previewForObjectSettings;
    if (previewView)
        previewView->SetCurrentTool(QEL_TOOLS_ORBIT);
}

QelAdvancedProperties::~QelAdvancedProperties() = default;

bool QelAdvancedProperties::IsValidObject(const QString &guid) const
{
    return curFocusObject && curFocusObject->GetObjectGUID() == guid;
}

void QelAdvancedProperties::RenderPreview()
{
    if (previewView && previewView->renderWindow())
        previewView->renderWindow()->Render();
}
