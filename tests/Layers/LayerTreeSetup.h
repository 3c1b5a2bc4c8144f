// Set-up shared by the layer-tree tests: message boxes answered and recorded,
// and a layer manager attached to a tree as the main window attaches them.
#pragma once

#include "Layers/QelLayerManager.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelMessageBox.h"

#include <QStringList>

// Every message box is answered Ok; its text goes into shown.
inline void RecordMessages(QStringList *shown)
{
    shown->clear();
    QelMessageBox::SetHook([shown](const QelShownMessage &message) {
        *shown << message.text;
        return QMessageBox::Ok;
    });
}

// The tree shows the manager's layers; with withFirstLayer the manager makes
// its first layer, "Layer 0", as a new project does.
inline bool AttachTree(QelLayerManager *manager, QelTreeWidget *tree, bool withFirstLayer)
{
    manager->SetTreeWidget(tree);
    tree->SetLayerManager(manager);
    if (!withFirstLayer)
        return true;
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    manager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    return result == QEL_LAYER_DONE;
}

// The main window's part: a press in the lock or visibility column toggles
// the layer or, on a sublayer row, that sublayer of the layer's drawing.
inline void ToggleColumnsAsTheWindowDoes(QelTreeWidget *tree, QObject *context)
{
    QObject::connect(tree, &QelTreeWidget::toggleColumnTriggered, context, [tree](QTreeWidgetItem *row, int column) {
        if (!row || column == 0)
            return;
        if (QelTreeWidget::IsSublayerRow(row)) {
            const QString parent = row->parent()->text(0).trimmed();
            tree->ToggleBoolItem(parent, column, parent.contains(QLatin1String("DXF")),
                                 parent.contains(QLatin1String("SKP")), row->text(0).trimmed());
        } else {
            tree->ToggleBoolItem(row->text(0), column, false, false, QString());
        }
    });
}

// The column widths the main window gives the tree.
inline void SetSideBarColumnWidths(QTreeWidget *tree)
{
    const int widths[4] = {76, 34, 22, 34};
    for (int column = 0; column < 4; ++column)
        tree->setColumnWidth(column, widths[column]);
}

// A picture of the widget to look at, in KELD_SCREENSHOT_DIR when it is set.
inline void SavePicture(QWidget *widget, const QString &fileName)
{
    const QByteArray folder = qgetenv("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + fileName);
}
