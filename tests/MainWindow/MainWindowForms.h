// The four designer forms of the main window set up on one plain window the
// way the main window does it: express settings, side bar, screenshot rows,
// main form; then the earlier forms' pages move into the main form (and the
// rows into a stand-in export dialog) before the carriers go.
#pragma once

#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "ui_QelExpressSettings.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"
#include "ui_QelScreenShotPreviewMultiple.h"

#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>

// Stands for the main window: counts the calls of the slots that connect by
// name, one named after a widget of each form.
class FormHost : public QMainWindow
{
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
    int lsAdvancedClicks = 0;
    int processorAdvancedClicks = 0;
    int isoClicks = 0;
    int geoToggles = 0;
    int previewLabelChanges = 0;

public slots:
    void on_LSAdvancedSettingsButton_clicked() { ++lsAdvancedClicks; }
    void on_processorAdvancedSettingsButton_clicked() { ++processorAdvancedClicks; }
    // The side bar and the main form leave their buttons to explicit connections.
    void on_isoBtn_clicked() { ++isoClicks; }
    void on_geoPB_toggled(bool) { ++geoToggles; }
    void on_previewLabel_1_linkActivated(const QString &) { ++previewLabelChanges; }
};

// One object a form built, as it was right after that form's setupUi (the
// carriers are gone later).
struct FormObject
{
    QPointer<QObject> object;
    QString className;
    int spacing = 0;     // layouts only
    QString margins;     // layouts only: left top right bottom
    int constraint = -1; // layouts only
};

// What each form built, walked right after its own setupUi: object name to
// the objects of that name under the form's carrier.
using FormObjects = QHash<QString, QList<FormObject>>;

struct MainWindowForms
{
    FormHost host;
    Ui::QelExpressSettings express;
    Ui::QelHomePageSideBarWidget sideBar;
    Ui::QelScreenShotPreviewMultiple preview;
    Ui::QelHomePage main;
    // The screenshot export dialog's two preview-row boxes.
    QDialog exportDialog;
    QVBoxLayout *exportUpperRow = nullptr;
    QVBoxLayout *exportLowerRow = nullptr;

    FormObjects expressObjects;
    FormObjects sideBarObjects;
    FormObjects previewObjects;
    FormObjects mainObjects;
    QPointer<QWidget> expressCarrier;
    QPointer<QWidget> sideBarCarrier;

    MainWindowForms()
    {
        auto *box = new QVBoxLayout(&exportDialog);
        exportUpperRow = new QVBoxLayout;
        exportUpperRow->setObjectName(QStringLiteral("verticalLayout_6"));
        exportLowerRow = new QVBoxLayout;
        exportLowerRow->setObjectName(QStringLiteral("verticalLayout_7"));
        box->addLayout(exportUpperRow);
        box->addLayout(exportLowerRow);

        express.setupUi(&host);
        expressCarrier = host.centralWidget();
        expressObjects = Walk({expressCarrier});
        sideBar.setupUi(&host);
        sideBarCarrier = host.centralWidget();
        sideBarObjects = Walk({sideBarCarrier});
        preview.setupUi(&host);
        previewObjects = Walk({preview.widget, preview.horizontalLayout_3});
        main.setupUi(&host);
        QList<QObject *> mainRoots{main.centralwidget, main.menubar, main.mainToolBar};
        for (QAction *action : host.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
            mainRoots << action;
        mainObjects = Walk(mainRoots);

        // The pages move before the carriers go at the next turn of the loop.
        const QList<QPair<QWidget *, QString>> titled{
            {sideBar.viewportWidget, QStringLiteral("Viewport")}, {sideBar.toolsWidget, QStringLiteral("Tools")},
            {sideBar.primitivesWidget, QStringLiteral("Primitives")},
            {sideBar.modifiersWidget, QStringLiteral("Modifiers")},
            {sideBar.propertiesWidget, QStringLiteral("Properties")}, {sideBar.layersWidget, QStringLiteral("Layers")}};
        for (const auto &page : titled)
            page.first->setWindowTitle(page.second);
        main.PrimModWidget->addWidget(sideBar.primitivesWidget);
        main.PrimModWidget->addWidget(sideBar.modifiersWidget);
        main.toolsWidget->addWidget(sideBar.toolsWidget);
        main.propLayerWidget->addWidget(sideBar.propertiesWidget);
        main.propLayerWidget->addWidget(sideBar.layersWidget);
        main.propLayerWidget->setAutoHide(false);
        main.ViewPortsWidget->addWidget(sideBar.viewportWidget);

        main.blankwidget->hide();
        for (QWidget *page : {express.processorWidget, express.LoudspeakerWidget, express.microphoneWidget}) {
            main.verticalLayoutESSpeakers->addWidget(page);
            page->hide();
        }
        exportUpperRow->addWidget(preview.widget_row1);
        exportLowerRow->addWidget(preview.widget_row2);
        preview.widget_row1->hide();
        preview.widget_row2->hide();
    }

    static FormObject Record(QObject *object)
    {
        FormObject record;
        record.object = object;
        record.className = QLatin1String(object->metaObject()->className());
        // The wheel-proof combo box adds no meta-object of its own.
        if (dynamic_cast<QelCustomComboBox *>(object))
            record.className = QStringLiteral("QelCustomComboBox");
        if (auto *layout = qobject_cast<QLayout *>(object)) {
            const QMargins margins = layout->contentsMargins();
            record.spacing = layout->spacing();
            record.margins = QStringLiteral("%1 %2 %3 %4")
                                 .arg(margins.left())
                                 .arg(margins.top())
                                 .arg(margins.right())
                                 .arg(margins.bottom());
            record.constraint = layout->sizeConstraint();
        }
        return record;
    }

    static FormObjects Walk(const QList<QObject *> &roots)
    {
        FormObjects objects;
        for (QObject *root : roots) {
            if (!root)
                continue;
            objects[root->objectName()] << Record(root);
            for (QObject *child : root->findChildren<QObject *>())
                objects[child->objectName()] << Record(child);
        }
        return objects;
    }
};
