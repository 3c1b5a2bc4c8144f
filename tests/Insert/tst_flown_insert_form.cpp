// The Insert Loudspeaker window's form against the table of its widgets
// (classes, sizes, accessible names, texts, items, icons, tool tips and
// styles, each to the character), the form's state once built, a dialog
// built from the form alone, and the window as its constructor leaves it.
// The window's picture is saved to the test's home for a look.
#include "Application/QelConstants.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "ui_QelFlownLSInsert.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// One widget of the form: class, minimum and maximum size (-1: not told),
// accessible name (null: none) and text (null: not a text widget).
struct FlownFormWidget
{
    // Key for findChild and tag of the test row, so a widget renamed in the form fails under its
    // old name at the null check in formWidgets.
    const char *name;
    // Compared exactly with the meta-object's class name, except for the custom combo box, which
    // FlownFormIsClass tests by cast.
    const char *className;
    // Negative values skip the check while 0 is a real limit: onlyForBorder_5 has 0 as both
    // minimum and maximum height, which pins that widget to no height at all.
    int minWidth, minHeight, maxWidth, maxHeight;
    // Null and "" demand the same thing here, since a null QString compares equal to an empty one.
    // Either way the widget must have no accessible name.
    const char *accessibleName;
    // Null skips the comparison, whereas "" still demands an empty text, as for the icon buttons
    // and bottomBoxAngle.
    const char *text;
};

// Qt's own upper limit for a widget's size (2^24 - 1), which a widget has when no maximum was set.
// A row that uses it asserts that the width is unbounded, where -1 would leave the width
// unchecked.
const int kFlownFormMax = 16777215;

// Each row becomes one test of formWidgets, and the order of the rows carries no meaning. Texts
// are decoded as UTF-8, so the degree sign of label_184 needs a compiler that stores narrow
// literals in UTF-8.
const FlownFormWidget kFlownFormWidgets[] = {
    {"widget_7", "QWidget", -1, 32, -1, 32, "", nullptr},
    {"pageSwitch", "QelCustomComboBox", 250, 28, 250, 28, "flownInsert_pageswitchcomboBox", nullptr},
    {"insertObjectName", "QLineEdit", 308, 21, 308, 21, nullptr, ""},
    {"layersComboBox", "QelCustomComboBox", 130, 28, 130, 28, "flownInsert_layercomboBox", nullptr},
    {"flownInsertWidget", "QWidget", -1, -1, -1, -1, nullptr, nullptr},
    {"flownInsertWidge", "QWidget", -1, -1, -1, -1, nullptr, nullptr},
    {"refresh", "QPushButton", 22, 22, 22, 22, "refresh_access", ""},
    {"label_4", "QLabel", 209, 22, kFlownFormMax, 22, "preview_access", "Preview"},
    {"widget_2", "QWidget", -1, -1, -1, -1, "flownInsert_Widget2", nullptr},
    {"onlyForBorder_5", "QWidget", -1, 0, -1, 0, "flownInsert_ofbWidget", nullptr},
    {"label_179", "QLabel", -1, 22, 167, 22, "table1_header", "Reference Point"},
    {"widget_35", "QWidget", -1, 86, 167, 86, "table1_background", nullptr},
    {"frontRefPt", "QRadioButton", 62, -1, 62, -1, "table1_Radio", "Front "},
    {"rearRefPt", "QRadioButton", 62, -1, 62, -1, "table1_Radio", "Rear"},
    {"RefPosLabel", "QLabel", -1, 22, -1, 22, "table1_header", "Reference Point Position (m)"},
    {"widget_36", "QWidget", -1, 86, -1, 86, "table1_background", nullptr},
    {"label_181", "QLabel", 10, -1, 10, -1, "table1_Label", "X"},
    {"label_182", "QLabel", 10, -1, 10, -1, "table1_Label", "Y"},
    {"label_183", "QLabel", 10, -1, 10, -1, "table1_Label", "Z"},
    {"xRefPos", "QelCustomDoubleSpinBox", 50, 22, 50, 22, nullptr, nullptr},
    {"yRefPos", "QelCustomDoubleSpinBox", 0, 22, 50, 22, nullptr, nullptr},
    {"zRefPos", "QelCustomDoubleSpinBox", 50, 22, 50, 22, nullptr, nullptr},
    {"label_184", "QLabel", -1, 22, -1, 22, "table1_header", "Rotation About Reference (\u00b0)"},
    {"widget_37", "QWidget", -1, 86, -1, 86, "table1_background", nullptr},
    {"label_185", "QLabel", 10, -1, 10, -1, "table1_Label", "x"},
    {"label_186", "QLabel", 10, -1, 10, -1, "table1_Label", "y"},
    {"label_187", "QLabel", 10, -1, 10, -1, "table1_Label", "z"},
    {"rollAngle", "QelCustomDoubleSpinBox", 50, 22, 50, 22, nullptr, nullptr},
    {"tiltAngle", "QelCustomDoubleSpinBox", 50, 22, 50, 22, nullptr, nullptr},
    {"toeAngle", "QelCustomDoubleSpinBox", 50, 22, 50, 22, nullptr, nullptr},
    {"label_188", "QLabel", -1, 22, -1, 22, "table1_centerline_header", "Center Lines"},
    {"widget_38", "QWidget", -1, 43, -1, 43, "table1_centerline_background", nullptr},
    {"centreLine", "QPushButton", 60, 28, 60, 28, "flownInsert_centerlinesBtn", ""},
    {"widget_40", "QWidget", -1, 43, 167, 43, "table1_backgroundend", nullptr},
    {"label_190", "QLabel", 90, -1, -1, -1, "table1_Label", "<html><head/><body><p>Total Splay Angle</p></body></html>"},
    {"bottomBoxAngle", "QLabel", 35, 20, 35, 20, nullptr, ""},
    {"widget_41", "QWidget", 731, 32, -1, 32, "loudspeakerSystemElementsBackground", nullptr},
    {"label_191", "QLabel", -1, -1, -1, -1, "loudspeakerSystemLabel", "Loudspeaker System Elements"},
    {"insertElementFlownLS", "QPushButton", 32, 28, 32, 28, "flownInsert_insertBtn", ""},
    {"deleteElementFlownLS", "QPushButton", 32, 28, 32, 28, "flownInsert_deleteBtn", ""},
    {"systemElements_tableWidget", "QTableWidget", -1, -1, -1, -1, nullptr, nullptr},
    {"label_192", "QLabel", 731, 32, -1, 32, "rigging_Header", "Rigging"},
    {"label_193", "QLabel", 80, 32, -1, 32, "header_1", "<html><head/><body><p>Array <br/>Span</p></body></html>"},
    {"arraySpanLabel", "QLabel", 80, 32, -1, 32, "header_1data", "4.9m"},
    {"label_195", "QLabel", 80, 32, -1, 32, "header_1", "<html><head/><body><p>Array <br/>Depth</p></body></html>"},
    {"arrayDepthLabel", "QLabel", 80, 32, -1, 32, "header_1data", "0.9m"},
    {"label_197", "QLabel", 83, 32, -1, 32, "header_1", "<html><head/><body><p>Array <br/>Width</p></body></html>"},
    {"arrayWidthLabel", "QLabel", 83, 32, -1, 32, "header_1data", "22m"},
    {"label_199", "QLabel", 81, 32, -1, 32, "header_1", "<html><head/><body><p>Absolute COG<br/>Position</p></body></html>"},
    {"absCOGPosLabel", "QLabel", 81, 32, -1, 32, "header_1data", "(9.4,7)m "},
    {"label_201", "QLabel", 81, 32, -1, 32, "header_1", "<html><head/><body><p>Relative COG<br/>Position</p></body></html>"},
    {"relCOGPosLabel", "QLabel", 81, 32, -1, 32, "header_1data", "(-0.46,-.9)m "},
    {"label_203", "QLabel", 80, 32, -1, 32, "header_1", "<html><head/><body><p>Center of <br/>Gravity</p></body></html>"},
    {"COGLabel", "QLabel", 80, 32, -1, 32, "header_1data", "Under Rigging"},
    {"label_205", "QLabel", 80, 32, -1, 32, "header_1", "<html><head/><body><p>Rear <br/>Rigging Load</p></body></html>"},
    {"rearRiggingLoadLabel", "QLabel", 80, 32, -1, 32, "header_1data", "90.01kg"},
    {"label_207", "QLabel", 80, 32, -1, 32, "header_1", "<html><head/><body><p>Front <br/>Rigging Load</p></body></html>"},
    {"frontRiggingLoadLabel", "QLabel", 80, 32, -1, 32, "header_1data", "640kg"},
    {"label_209", "QLabel", 81, 32, -1, 32, "header_1end", "<html><head/><body><p>Total<br/>Weight</p></body></html>"},
    {"totalWeightLabel", "QLabel", 81, 32, -1, 32, "header_1dataend", " 1.251.01kg"},
    {"label_211", "QLabel", 206, 32, -1, -1, "electrical_Consumptionheader", "Electrical Consumption"},
    {"label_212", "QLabel", 70, 37, -1, 37, "electrical_consumptionheader", ""},
    {"label_213", "QLabel", -1, 35, -1, 35, "electrical_consumptiondata", "Totals"},
    {"label_214", "QLabel", -1, 35, -1, 35, "electrical_consumptiondatabottom", "Totals+30%"},
    {"label_215", "QLabel", 40, 37, -1, 37, "electrical_consumptionheader", "Qty."},
    {"ecCountTotal", "QLabel", -1, 35, -1, 35, "electrical_consumptiondata", "10"},
    {"ecCountTotal_30Percent", "QLabel", -1, 35, -1, 35, "electrical_consumptiondatabottom", "10"},
    {"ecSelectedVolts", "QLabel", 96, 18, -1, 18, "electrical_consumptionheaderend", "Current @ 230 V"},
    {"label_219", "QLabel", -1, 19, -1, 19, "electrical_consumptionheaderendbelow", "Max Continuous (A)"},
    {"ecTotals", "QLabel", -1, 35, -1, 35, "electrical_consumptiondataend", "37.6"},
    {"ecTotals_30_percent", "QLabel", -1, 35, -1, 35, "electrical_consumptiondataendbottom", "48.8"},
    {"label_3", "QLabel", 489, 32, -1, -1, "safetyLimitAnalysis_header", "Safety Limits Analysis"},
    {"widget_42", "QWidget", 385, 107, -1, 107, "safetyLimitAnalysisBackground", nullptr},
    {"refPointscomboBox", "QelCustomComboBox", 156, 28, 156, 28, nullptr, nullptr},
    {"label", "QLabel", 114, 28, 114, 28, nullptr,
     "<html><head/><body><p>Reference Pickup <br/>Point  Options</p><p><br/></p></body></html>"},
    {"pickUpPointscomboBox", "QelCustomComboBox", 56, 28, 56, 28, nullptr, nullptr},
    {"label_2", "QLabel", -1, -1, -1, -1, nullptr,
     "<html><head/><body><p>Load Status: Loudspeaker Configuration is within the<br/>Rated Load Capacities</p><p><br/></p></body></html>"},
    {"riggingReport", "QPushButton", 84, 28, 84, 28, "Push_Btn", "Rigging Report"},
    {"cancelFlown", "QPushButton", 84, 28, 84, 28, "Push_Btn", "Cancel"},
    {"revertBtn", "QPushButton", 84, 28, 84, 28, "Push_Btn", "Revert"},
    {"apply", "QPushButton", 84, 28, 84, 28, "Push_Btn", "Apply"},
    {"okBtn", "QPushButton", 84, 28, 84, 28, "Push_Btn", "OK"},
};

// The widget must not be null; formWidgets checks the lookup before it calls this.
bool FlownFormIsClass(const QWidget *widget, const char *className)
{
    // The cast also accepts a class derived from the combo box, and it does not depend on the name
    // that the meta-object reports.
    if (qstrcmp(className, "QelCustomComboBox") == 0)
        return dynamic_cast<const QelCustomComboBox *>(widget) != nullptr;
    // An exact match of names: a subclass that has its own meta-object would fail a row that says
    // "QLabel", even though it is a QLabel.
    return qstrcmp(widget->metaObject()->className(), className) == 0;
}

// QIcon has no comparison of its own, so icons are compared by their rendered pixels. Both sides
// are asked for the same size and brought to the same format, which leaves the picture as the
// thing that can differ. An icon without a picture yields a null image, and two null images are
// equal, so callers check first that the file exists.
QImage FlownFormPixels(const QIcon &icon, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off)
{
    return icon.pixmap(QSize(24, 24), mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Reads the texts in index order, so comparing the result with a list checks the number and the
// order of the items along with their wording.
QStringList FlownFormItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// QTest runs init and cleanup around each test function, and around each row of a data-driven one,
// so a change made to the form in one test can't reach the next. The _data functions run before
// init, when there is no form yet, and must therefore not touch the members. The tests of the
// finished window build their own QelFlownLSInsert and leave this fixture alone.
class TestFlownInsertForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDialog> formDialog;
    // Holds plain pointers to widgets that formDialog owns. Being declared after the dialog, it is
    // also destroyed before it.
    std::unique_ptr<Ui::QelFlownLSInsert> form;

    // Searches the whole tree below the dialog by object name. The result is null both when the
    // name is missing and when the widget is not a T, so callers verify it before use.
    template <typename T>
    T *formWidget(const char *name) const
    {
        return formDialog->findChild<T *>(QLatin1String(name));
    }

private slots:
    // The dialog has to exist before setupUi, which creates the widgets as its children and stores
    // their addresses in the form object.
    void init()
    {
        formDialog.reset(new QDialog);
        form.reset(new Ui::QelFlownLSInsert);
        form->setupUi(formDialog.get());
    }
    void cleanup()
    {
        // The pointers go first, then the widgets they point to, so the form object never holds
        // dangling addresses.
        form.reset();
        formDialog.reset();
    }

    void formWidgets_data()
    {
        // The row's index travels through the data table instead of the struct, because a column's
        // type must be known to Qt's meta-type system, as int is and FlownFormWidget is not.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kFlownFormWidgets)); ++i)
            QTest::newRow(kFlownFormWidgets[i].name) << i;
    }
    // The dialog is never shown here, so isVisible() would be false for every widget; isHidden()
    // tells whether a widget itself was hidden. isEnabled() is also false when a parent is
    // disabled, so a disabled container would fail the rows of its children too.
    void formWidgets()
    {
        QFETCH(int, index);
        const FlownFormWidget &row = kFlownFormWidgets[index];
        // Looked up as a plain QWidget so that a missing widget and one of the wrong class fail at
        // different lines, the second with the actual class name as its message.
        auto *widget = formWidget<QWidget>(row.name);
        QVERIFY(widget);
        QVERIFY2(FlownFormIsClass(widget, row.className), widget->metaObject()->className());
        // The test is >= 0 rather than > 0 so that limits of 0, such as the minimum width of
        // yRefPos, are compared as well.
        if (row.minWidth >= 0)
            QCOMPARE(widget->minimumWidth(), row.minWidth);
        if (row.minHeight >= 0)
            QCOMPARE(widget->minimumHeight(), row.minHeight);
        if (row.maxWidth >= 0)
            QCOMPARE(widget->maximumWidth(), row.maxWidth);
        if (row.maxHeight >= 0)
            QCOMPARE(widget->maximumHeight(), row.maxHeight);
        QCOMPARE(widget->accessibleName(), row.accessibleName ? QString::fromUtf8(row.accessibleName) : QString());
        // Reading the text as a property serves labels, line edits and buttons without a cast for
        // each. A class without that property would give an empty string, but the class check
        // above has already settled that.
        if (row.text)
            QCOMPARE(widget->property("text").toString(), QString::fromUtf8(row.text));
        // Nothing of the form starts hidden or disabled.
        QVERIFY(!widget->isHidden());
        QVERIFY(widget->isEnabled());
    }

    void dialogProperties()
    {
        QDialog *dialog = formDialog.get();
        QCOMPARE(dialog->objectName(), QStringLiteral("QelFlownLSInsert"));
        // A dialog built from the form alone keeps the form's title.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("QelFlownLSInsert"));
        QCOMPARE(dialog->accessibleName(), QStringLiteral("flownInsert_Dialog"));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // Equal minimum and maximum sizes make the dialog fixed; both must change together if the
        // window's size does.
        QCOMPARE(dialog->minimumSize(), QSize(965, 675));
        QCOMPARE(dialog->maximumSize(), QSize(965, 675));
        QCOMPARE(dialog->windowOpacity(), 1.0);
        QVERIFY(dialog->styleSheet().isEmpty());
        // With no layout on the dialog, nothing resizes the central widget: it stays at the
        // geometry checked below, whose height of 677 is two pixels more than the dialog's 675.
        QVERIFY(!dialog->layout());
        auto *central = formWidget<QWidget>("centralWidget");
        QVERIFY(central && central->parentWidget() == dialog);
        QCOMPARE(central->geometry(), QRect(0, 0, 965, 677));
        QCOMPARE(central->minimumWidth(), 965);
        QCOMPARE(central->maximumHeight(), 677);
        // The header bar and the page host share the height 26 : 637.
        auto *frame = qobject_cast<QBoxLayout *>(central->layout());
        QVERIFY(frame);
        // Stretch factors are weights and not pixels: the header bar gets 26 parts of 663 as far
        // as the size limits of its widgets allow.
        QCOMPARE(frame->stretch(0), 26);
        QCOMPARE(frame->stretch(1), 637);
        // The cast gives both sides the type QLayout *, since QCOMPARE wants matching types.
        // layout() is null for an item that holds a widget, so this also proves that the second
        // slot is a nested layout.
        QCOMPARE(frame->itemAt(1)->layout(), static_cast<QLayout *>(form->verticalLayout_66));
        // indexOf returns -1 for a widget that is not in the layout, so 0 proves both that it is
        // there and that it comes first.
        QCOMPARE(form->verticalLayout_66->indexOf(form->flownInsertWidget), 0);
        // The preview goes into the inner layout of the preview area.
        auto *previewGrid = qobject_cast<QGridLayout *>(form->widget_2->layout());
        QVERIFY(previewGrid);
        QCOMPARE(previewGrid->contentsMargins(), QMargins(4, 4, 4, 4));
        // verticalLayout_308 must be the grid's first item, inside the 4 pixel margins; a widget
        // added to it is framed by widget_2.
        QCOMPARE(previewGrid->itemAt(0)->layout(), static_cast<QLayout *>(form->verticalLayout_308));
        QCOMPARE(form->onlyForBorder_5->layout()->contentsMargins(), QMargins(1, 0, 0, 1));
        QCOMPARE(form->verticalLayout_308->spacing(), 6);
        QCOMPARE(form->okBtn->isDefault(), true);
    }

    void comboItems_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QStringList>("items");
        // The order matters as much as the wording, because pageTitlesAreTheConstants compares the
        // same combo with the program's list item by item.
        QTest::newRow("page switch") << "pageSwitch"
                                     << QStringList{"Flown Loudspeaker System", "Groundstacked Loudspeaker System",
                                                    "Gradient Flown Subwoofer Array", "Point Source Array System",
                                                    "N-Point Source Array System", "Individual Loudspeaker",
                                                    "KOL Loudspeaker System", "Uncoupled Array"};
        QTest::newRow("layers") << "layersComboBox" << QStringList{"Layer 1", "Layer 2", "Layer 3"};
        QTest::newRow("safety standard") << "refPointscomboBox" << QStringList{"BGV-C1", "5:1", "7:1"};
        // The pick-up choices have no text, so this row proves just that there are four of them.
        // Their pictures are compared in pickUpAndToggleIcons.
        QTest::newRow("pick-up points") << "pickUpPointscomboBox" << QStringList{"", "", "", ""};
    }
    void comboItems()
    {
        QFETCH(QString, combo);
        QFETCH(QStringList, items);
        // Asking for the base class is enough, as findChild also returns objects of derived
        // classes such as the custom combo box.
        auto *box = formDialog->findChild<QComboBox *>(combo);
        QVERIFY(box);
        QCOMPARE(FlownFormItems(box), items);
        QCOMPARE(box->currentIndex(), 0);
    }

    // The page titles of the form are the program's titles; the ground
    // stack's title is not its anchor type.
    void pageTitlesAreTheConstants()
    {
        // Ties the titles typed into the form to the constant list, so that changing one without
        // the other fails here.
        QCOMPARE(FlownFormItems(form->pageSwitch), QelConst::INSERT_PAGE_TITLES);
        QVERIFY(QelConst::INSERT_PAGE_GROUND_STACKED != QelConst::NAME_GROUND_STACKED_SYSTEM);
        // The spelling is the whole difference: comboItems expects "Groundstacked" as the second
        // page title, while the anchor type is written "Ground Stacked". Using one for the other
        // would break a comparison by text.
        QCOMPARE(QelConst::NAME_GROUND_STACKED_SYSTEM, QStringLiteral("Ground Stacked Loudspeaker System"));
    }

    // Every icon the form names is the program's own image at that path.
    void icons_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("path");
        QTest::newRow("refresh") << "refresh" << ":/Images/refresh.png";
        QTest::newRow("add") << "insertElementFlownLS" << ":/Images/add.png";
        QTest::newRow("remove") << "deleteElementFlownLS" << ":/Images/remove.png";
    }
    void icons()
    {
        QFETCH(QString, widget);
        QFETCH(QString, path);
        auto *button = formDialog->findChild<QPushButton *>(widget);
        QVERIFY(button);
        // Without this check a missing image could go unnoticed, since a QIcon made from a bad
        // path raises no error.
        QVERIFY(QFile::exists(path));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(FlownFormPixels(button->icon()), FlownFormPixels(QIcon(path)));
    }
    // Compares the pictures that carry a state: the four pick-up choices, and the two faces of the
    // centre line button.
    void pickUpAndToggleIcons()
    {
        for (int item = 0; item < 4; ++item) {
            // Items count from 0 and the image files from 1, so item 0 must show Square-1.png and
            // item 3 Square-4.png.
            const QString path = QStringLiteral(":/Images/Square-%1.png").arg(item + 1);
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QCOMPARE(FlownFormPixels(form->pickUpPointscomboBox->itemIcon(item)), FlownFormPixels(QIcon(path)));
        }
        // The four pictures differ: the index alone carries the choice.
        QVERIFY(FlownFormPixels(QIcon(":/Images/Square-1.png")) != FlownFormPixels(QIcon(":/Images/Square-4.png")));
        QPushButton *toggle = form->centreLine;
        // The button must be checkable for its On picture to be used at all, and it starts
        // checked, so a fresh form shows the centre lines as switched on.
        QVERIFY(toggle->isCheckable() && toggle->isChecked());
        QCOMPARE(toggle->iconSize(), QSize(66, 28));
        // Each state is requested by name, because QIcon falls back to another state's picture
        // when one is absent. Checking one state alone would not reveal that.
        QCOMPARE(FlownFormPixels(toggle->icon(), QIcon::Normal, QIcon::Off),
                 FlownFormPixels(QIcon(":/Images/Toggle_button_OFF.png")));
        QCOMPARE(FlownFormPixels(toggle->icon(), QIcon::Normal, QIcon::On),
                 FlownFormPixels(QIcon(":/Images/Toggle_button_ON.png")));
        // The refresh button takes no keyboard focus, so neither a click on it nor the Tab key
        // moves the focus away from the field being edited.
        QVERIFY(form->refresh->focusPolicy() == Qt::NoFocus);
    }

    void fieldsAndReadOuts()
    {
        // Style sheets are compared as plain strings, line breaks included, so reformatting the
        // sheet in the form fails the test even when it looks the same on screen.
        const QString spinStyle = QStringLiteral(
            "QDoubleSpinBox {\nbackground-color:#222222;\ncolor:#dedede;\nborder:1px solid #000000;\n}\n"
            "QDoubleSpinBox::up-button{\nwidth:0px;\n}\nQDoubleSpinBox::down-button{\nwidth:0px;\n}");
        // The positions share one range and the angles another. The angles span a full turn either
        // way, from -360 to 360.
        const struct {
            QelCustomDoubleSpinBox *field;
            double minimum, maximum;
        } fields[] = {{form->xRefPos, -99999.99, 99999.99},
                      {form->yRefPos, -99999.99, 99999.99},
                      {form->zRefPos, -99999.99, 99999.99},
                      {form->rollAngle, -360, 360},
                      {form->tiltAngle, -360, 360},
                      {form->toeAngle, -360, 360}};
        for (const auto &f : fields) {
            QCOMPARE(f.field->minimum(), f.minimum);
            QCOMPARE(f.field->maximum(), f.maximum);
            // The decimals also shape the range: a QDoubleSpinBox rounds its limits to them, so
            // with one decimal the limit 99999.99 would become 100000.
            QCOMPARE(f.field->decimals(), 2);
            QCOMPARE(f.field->singleStep(), 1.0);
            QCOMPARE(f.field->value(), 0.0);
            QVERIFY(f.field->suffix().isEmpty());
            QCOMPARE(f.field->alignment(), Qt::AlignCenter);
            QCOMPARE(f.field->styleSheet(), spinStyle);
            // The program's field: keyboard tracking off.
            QVERIFY(!f.field->keyboardTracking());
        }
        QCOMPARE(form->insertObjectName->alignment(), Qt::AlignCenter);
        // The four long rig titles are small, as the N-point page's: at 11 points they were
        // larger than their neighbours and wider than their columns.
        for (QLabel *small : {form->label_199, form->label_201, form->label_205, form->label_207})
            QCOMPARE(small->font().pointSize(), 8);
        QVERIFY(!form->relCOGPosLabel->wordWrap());
        QCOMPARE(form->relCOGPosLabel->margin(), 0);
        QVERIFY(form->label_2->wordWrap());
        QCOMPARE(form->label_2->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        // Tests a single flag instead of the whole alignment: these labels may have any vertical
        // alignment as long as they are not centred horizontally.
        for (QLabel *untitled : {form->label_212, form->label_213, form->label_214})
            QVERIFY(!(untitled->alignment() & Qt::AlignHCenter));
        // An exact comparison, so these labels must be centred both ways and carry no further
        // alignment flag.
        for (QLabel *centred : {form->label_215, form->ecCountTotal, form->ecSelectedVolts, form->ecTotals,
                                form->totalWeightLabel, form->label_193, form->label_4, form->bottomBoxAngle})
            QCOMPARE(centred->alignment(), Qt::AlignCenter);
        QCOMPARE(form->label_213->margin(), 5);
        QCOMPARE(form->label_214->margin(), 5);
        // frontRefPt is the choice a fresh form starts with, and code that reads the pair can
        // count on one of the two being checked.
        QVERIFY(form->frontRefPt->isChecked() && !form->rearRefPt->isChecked());
    }

    void buttonRow()
    {
        // The five buttons share one sheet, character for character, so a change to one has to be
        // made to all of them.
        const QString style = QStringLiteral("QPushButton{\nborder:1px solid #404040;\nborder-radius:3px;\nfont-size:11px;\n}\n"
                                             "QPushButton:pressed{\nbackground:rgba(0,0,0,25);\ncolor:#ffffff;\n}");
        for (QPushButton *button : {form->riggingReport, form->cancelFlown, form->revertBtn, form->apply, form->okBtn})
            QCOMPARE(button->styleSheet(), style);
        for (QPushButton *button : {form->cancelFlown, form->revertBtn, form->apply, form->okBtn})
            QVERIFY(!button->isFlat());
        // This tool tip is rich text while the one on okBtn is plain, so the markup belongs to the
        // expected string.
        QCOMPARE(form->apply->toolTip(), QStringLiteral("<html><head/><body><p>Apply Changes</p></body></html>"));
        QCOMPARE(form->okBtn->toolTip(), QStringLiteral("Insert Loudspeaker"));
        QVERIFY(form->riggingReport->toolTip().isEmpty() && form->cancelFlown->toolTip().isEmpty()
                && form->revertBtn->toolTip().isEmpty());
        // okBtn is the button that Enter presses in the dialog unless another autoDefault button
        // has the focus.
        QVERIFY(form->okBtn->autoDefault() && form->okBtn->isDefault());
    }

    void elementTable()
    {
        QTableWidget *table = form->systemElements_tableWidget;
        QCOMPARE(table->columnCount(), 6);
        // The form itself brings columns but no rows. The 13 rows checked in constructedWindow
        // come from the window's constructor.
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(table->showGrid());
        QCOMPARE(table->gridStyle(), Qt::SolidLine);
        const QStringList headers{"ID", "Model", "Splay", "Center Line", "Processor Name", "Output Channel"};
        for (int column = 0; column < 6; ++column) {
            QTableWidgetItem *header = table->horizontalHeaderItem(column);
            QVERIFY(header);
            QCOMPARE(header->text(), headers[column]);
            // A brush that was never set is black too, so the colour alone proves nothing. The
            // solid pattern on the next line shows that the foreground was really set, as an unset
            // brush has the style NoBrush.
            QCOMPARE(header->foreground().color(), QColor(Qt::black));
            QCOMPARE(header->foreground().style(), Qt::SolidPattern);
        }
        QTableWidgetItem *id = table->horizontalHeaderItem(0);
        // textAlignment() returns an int, hence the cast to make both types match.
        QCOMPARE(id->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(id->background().color(), QColor(Qt::red));
        QCOMPARE(id->background().style(), Qt::SolidPattern);
        // The red background belongs to the ID header; its neighbour stands as the sample of a
        // header with no background set.
        QCOMPARE(table->horizontalHeaderItem(1)->background().style(), Qt::NoBrush);
    }

    // The element bar's seven slots stand 175 : 200 : 158 : 50 : 5 : 50 : 5,
    // the title in the second with its left margin.
    void elementBarSlots()
    {
        auto *bar = qobject_cast<QBoxLayout *>(form->widget_41->layout());
        QVERIFY(bar);
        // Counted first, because itemAt returns null beyond the end and the lines below use its
        // result directly.
        QCOMPARE(bar->count(), 7);
        const int stretches[] = {175, 200, 158, 50, 5, 50, 5};
        for (int slot = 0; slot < 7; ++slot)
            QCOMPARE(bar->stretch(slot), stretches[slot]);
        // layout() is null if the slot holds the label directly, so the title must sit in a nested
        // layout, which is where the margin of 45 is set.
        QLayout *title = bar->itemAt(1)->layout();
        QVERIFY(title && title->indexOf(form->label_191) == 0);
        QCOMPARE(title->contentsMargins().left(), 45);
        // The slots at index 3 and 5, each with weight 50, hold the two buttons in layouts of
        // their own, insert before delete.
        QCOMPARE(bar->itemAt(3)->layout()->indexOf(form->insertElementFlownLS), 0);
        QCOMPARE(bar->itemAt(5)->layout()->indexOf(form->deleteElementFlownLS), 0);
    }

    // ---- The window as its constructor leaves it.

    void constructedWindow()
    {
        // Built without a parent and never shown, so the values below come from the constructor
        // and not from a show event or a layout pass on screen.
        QelFlownLSInsert window;
        // The form alone carries the title "QelFlownLSInsert", as dialogProperties checks, so this
        // one proves that the constructor replaces it.
        QCOMPARE(window.windowTitle(), QStringLiteral("Insert Loudspeaker"));
        const Qt::WindowFlags flags = window.windowFlags();
        for (Qt::WindowType hint : {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowCloseButtonHint,
                                    Qt::MSWindowsFixedSizeDialogHint})
            QVERIFY(flags.testFlag(hint));
        // Checked apart from the wanted hints because testFlag on those says nothing about extra
        // flags being set.
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.isWindow());
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        QCOMPARE(window.minimumSize(), QSize(965, 675));
        QCOMPARE(window.maximumSize(), QSize(965, 675));
        for (const char *name : {"pageSwitch", "layersComboBox", "refPointscomboBox", "pickUpPointscomboBox"}) {
            auto *combo = window.findChild<QComboBox *>(QLatin1String(name));
            QVERIFY(combo);
            QVERIFY2(qobject_cast<QelComboBoxDelegate *>(combo->itemDelegate()), name);
        }
        // In a QDialog an autoDefault button that has the focus takes the Enter key. With it off
        // on the add and remove buttons, Enter keeps going to okBtn instead of changing the
        // element table.
        QVERIFY(!window.findChild<QPushButton *>("insertElementFlownLS")->autoDefault());
        QVERIFY(!window.findChild<QPushButton *>("deleteElementFlownLS")->autoDefault());
        QVERIFY(window.findChild<QPushButton *>("okBtn")->autoDefault());
        QCOMPARE(window.findChild<QLineEdit *>("insertObjectName")->text(), QStringLiteral("Flown Loudspeaker System 1"));
        for (const char *name : {"xRefPos", "yRefPos", "zRefPos", "rollAngle", "tiltAngle", "toeAngle"})
            QCOMPARE(window.findChild<QelCustomDoubleSpinBox *>(QLatin1String(name))->buttonSymbols(),
                     QAbstractSpinBox::NoButtons);
        auto *table = window.findChild<QTableWidget *>("systemElements_tableWidget");
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(table->showGrid());
        // The default table: the frame row and twelve cabinets.
        QCOMPARE(table->rowCount(), 13);
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 35);
        QHeaderView *columns = table->horizontalHeader();
        // A width of -1 marks a stretched column, whose width depends on the room left and is not
        // compared. The fixed columns take 41 + 88 + 68 = 197 pixels and the three others share
        // the rest.
        const struct {
            int column;
            QHeaderView::ResizeMode mode;
            int width;
        } modes[] = {{0, QHeaderView::Fixed, 41},   {1, QHeaderView::Stretch, -1}, {2, QHeaderView::Fixed, 88},
                     {3, QHeaderView::Fixed, 68},   {4, QHeaderView::Stretch, -1}, {5, QHeaderView::Stretch, -1}};
        for (const auto &m : modes) {
            QCOMPARE(columns->sectionResizeMode(m.column), m.mode);
            if (m.width > 0)
                QCOMPARE(columns->sectionSize(m.column), m.width);
        }
        // Click focus lets a click on the empty page take the focus away from an input field,
        // while the Tab key still passes the page by.
        QCOMPARE(window.findChild<QWidget *>("flownInsertWidget")->focusPolicy(), Qt::ClickFocus);
        // The form's placeholders stand until the window fills them.
        QCOMPARE(window.findChild<QLabel *>("totalWeightLabel")->text(), QStringLiteral(" 1.251.01kg"));
        QCOMPARE(FlownFormItems(window.findChild<QComboBox *>("layersComboBox")),
                 (QStringList{"Layer 1", "Layer 2", "Layer 3"}));
        QCOMPARE(window.findChild<QComboBox *>("pageSwitch")->count(), 8);
        // The flag belongs to the class and not to one window, so all instances share it and a
        // value set through one window is seen by the next.
        QVERIFY(!QelFlownLSInsert::isAppliedButtonClicked);
    }

    // The tab chain of the reference fields, and the first focus on OK.
    void tabChainAndFocus()
    {
        // Key events and focusWidget() depend on an active window, so the test waits first for
        // exposure and then for activation. On a platform that never activates the window it fails
        // here, before any check of the focus.
        QelFlownLSInsert window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget *>("okBtn"));
        const QStringList chain{"xRefPos", "yRefPos", "zRefPos", "rollAngle", "tiltAngle", "toeAngle"};
        // Six fields give five steps, from xRefPos to yRefPos up to tiltAngle to toeAngle; where
        // Tab leads from the last field is not checked.
        for (int i = 0; i + 1 < chain.size(); ++i) {
            QWidget *from = window.findChild<QWidget *>(chain[i]);
            // The focus is set afresh for each step, so a step starts from the right field
            // whatever the one before it did.
            from->setFocus(Qt::TabFocusReason);
            QTest::keyClick(from, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), chain[i + 1]);
        }
        window.hide();
    }

    // The window's picture as it first opens, kept for a look.
    void windowPicture()
    {
        // As the program shows it: with the application's style sheet.
        QFile sheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
        // Opening the sheet from the resources must succeed first, or the picture would show the
        // window without its styling.
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        QelFlownLSInsert window;
        window.show();
        // Once the window is exposed its layouts have run, so the picture and the positions read
        // below are the final ones.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage picture = window.grab().toImage();
        // grab() works in device pixels. At a ratio of 2 the picture is 1930 by 1350, and dividing
        // by the ratio gives back 965 by 675, so the check holds on any screen.
        QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(965, 675));
        // The folder comes from the environment, or is the system's temporary folder if the
        // variable is not set. It has to exist, since save() creates no folders and returns false.
        const QString home = qEnvironmentVariable("KELD_TEST_HOME", QDir::tempPath());
        QVERIFY(picture.save(home + QStringLiteral("/flown_insert_window.png")));
        // The header bar's combo shows its first title where the form puts it.
        auto *pageSwitch = window.findChild<QComboBox *>("pageSwitch");
        // geometry() is relative to the combo's parent, so this is the distance from the edge of
        // the header bar and not from that of the window.
        QVERIFY(pageSwitch->geometry().left() >= 10);
        QCOMPARE(pageSwitch->size(), QSize(250, 28));
        // The right column's parts stay inside the window.
        for (const char *name : {"deleteElementFlownLS", "okBtn", "totalWeightLabel", "systemElements_tableWidget"}) {
            auto *part = window.findChild<QWidget *>(QLatin1String(name));
            // The parts sit at different depths in the widget tree, so each origin is mapped to
            // window coordinates before it is compared with the window's rectangle.
            const QRect inWindow(part->mapTo(&window, QPoint(0, 0)), part->size());
            QVERIFY2(window.rect().contains(inWindow), name);
        }
        window.hide();
        // The sheet was set on the application, which outlives this test; clearing it keeps its
        // fonts and sizes out of whatever runs next.
        qApp->setStyleSheet(QString());
    }
};

// Supplies a main() that creates a QApplication, which must exist before any widget. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFlownInsertForm)
#include "tst_flown_insert_form.moc"
