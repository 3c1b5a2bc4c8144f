#include "Layers/QelTreeWidget.h"

#include "Layers/QelLayerManager.h"

QelTreeWidget::QelTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(4);
    setHeaderLabels({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    setHeaderHidden(true);
}

QelTreeWidget::~QelTreeWidget()
{
    // The rows belong to the layers, which outlive the tree at shut-down.
    if (layerManager) {
        layerManager->ClearTreeContents();
        if (layerManager->GetTreeWidget() == this)
            layerManager->SetTreeWidget(nullptr);
    }
}

void QelTreeWidget::SetLayerManager(QelLayerManager *manager)
{
    if (layerManager)
        layerManager->ClearTreeContents();
    layerManager = manager;
    if (layerManager)
        layerManager->UpdateTreeContents();
}
