// The N-point-source insert form against the table of its widgets (classes,
// sizes, accessible names and texts to the character), its combo entries,
// field ranges, icons, inline styles and layout stretches, the states it
// starts in, and the user's clicks on the reference-point and centre-line
// buttons, the latter checked by the picture the button draws.
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "ui_QelNPointSourceLSInsert.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// This is QWidget's default maximum size. Rows that carry it as their maximum width ask that the
// form leaves that width unbounded, which is stricter than -1, where nothing is asked.
const int kNpsFormMax = 16777215;

// One widget: class, minimum and maximum size (-1: not told), accessible
// name (null: none) and text (null: not checked).
struct NpsFormWidget {
  // The object name, used twice: find() looks the widget up by it, and widgets_data() makes it the
  // tag of the test row. It must therefore be unique in the table.
  const char* name;
  const char* className;
  // Only negative values are skipped, so 0 is a real limit. For onlyForBorder the maximum height
  // of 0 is compared, while its three other sizes, all -1, are not.
  int minWidth, minHeight, maxWidth, maxHeight;
  // Null and the empty string differ here. With null the name is not looked at, as for
  // nPointSourceArrayWidget; with "" the widget must have an empty accessible name, as for
  // pageLabel.
  const char* accessibleName;
  // An empty string is compared too: refresh must show no text at all. A text may only be given
  // for a label or a button, since widgets() fails a row that has one on anything else.
  const char* text;
};

// A widget added here needs no other change, as widgets_data() takes the number of rows from the
// array's size. Rich texts are written with their tags, because QLabel::text() returns the source
// string and not what is drawn.
const NpsFormWidget kNpsFormWidgets[] = {
    {"pageSwitch", "QelCustomComboBox", 250, 28, 250, 28, "nPointsourceInsert_pageswitchcomboBox", nullptr},
    {"widget_7", "QWidget", 943, 32, kNpsFormMax, 32, "mainHeader_Background", nullptr},
    {"pageLabel", "QLabel", -1, -1, -1, -1, "", "N-Point Source Array "},
    {"layersComboBox", "QelCustomComboBox", 130, 28, 130, 28, "nPointsourceInsert_layercomboBox", nullptr},
    {"nPointSourceArrayWidget", "QWidget", -1, -1, -1, -1, nullptr, nullptr},
    {"refresh", "QPushButton", 22, 22, 22, 22, "refresh_access", ""},
    {"preview_label", "QLabel", 209, 22, kNpsFormMax, 22, "preview_access", "Preview"},
    {"widget_5", "QWidget", -1, -1, -1, -1, "nPointsourceInsert_Widget1", nullptr},
    {"onlyForBorder", "QWidget", -1, -1, -1, 0, "nPointsourceInsert_ofbWidget", nullptr},
    {"label_3", "QLabel", -1, 22, 167, 22, "table1_header", "Reference Point"},
    {"widget", "QWidget", -1, 51, 167, 51, "table1_background", nullptr},
    {"frontRefPt", "QRadioButton", 62, -1, 62, -1, "table1_Radio", "Front "},
    {"rearRefPt", "QRadioButton", 62, -1, 62, -1, "table1_Radio", "Rear"},
    {"widget_9", "QWidget", -1, 35, 167, 35, "referenceLSComboBoxBackground", nullptr},
    {"referenceLS", "QelCustomComboBox", 55, 28, -1, 28, "", nullptr},
    {"RefPosLabel", "QLabel", -1, 22, -1, 22, "table1_header", "Reference Point Position (m)"},
    {"widget_2", "QWidget", -1, 86, -1, 86, "table1_background", nullptr},
    {"label_5", "QLabel", 10, -1, 10, -1, "table1_Label", "X"},
    {"label_6", "QLabel", 10, -1, 10, -1, "table1_Label", "Y"},
    {"label_7", "QLabel", 10, -1, 10, -1, "table1_Label", "Z"},
    {"xRefPos", "QelCustomDoubleSpinBox", 50, 22, 50, 22, "", nullptr},
    {"yRefPos", "QelCustomDoubleSpinBox", 50, 22, 50, 22, "", nullptr},
    {"zRefPos", "QelCustomDoubleSpinBox", 50, 22, 50, 22, "", nullptr},
    {"label_12", "QLabel", -1, 22, -1, 22, "table1_header", "Rotation About Reference (\u00b0)"},
    {"widget_3", "QWidget", -1, 86, -1, 86, "table1_background", nullptr},
    {"label_13", "QLabel", 10, -1, 10, -1, "table1_Label", "x"},
    {"label_14", "QLabel", 10, -1, 10, -1, "table1_Label", "y"},
    {"label_15", "QLabel", 10, -1, 10, -1, "table1_Label", "z"},
    {"rollAngle", "QelCustomDoubleSpinBox", 50, 22, 50, 22, "", nullptr},
    {"tiltAngle", "QelCustomDoubleSpinBox", 50, 22, 50, 22, "", nullptr},
    {"toeAngle", "QelCustomDoubleSpinBox", 50, 22, 50, 22, "", nullptr},
    {"label_16", "QLabel", -1, 22, -1, 22, "table1_centerline_header", "Center Lines"},
    {"widget_4", "QWidget", -1, 43, -1, 43, "table1_centerline_background", nullptr},
    {"centreLine", "QPushButton", 60, 28, 60, 28, "nPointsourceInsert_centerlineBtn", ""},
    {"widget_6", "QWidget", -1, 43, -1, 43, "table1_backgroundend", nullptr},
    {"label_18", "QLabel", 120, -1, -1, 27, "table1_Label",
     "<html><head/><body><p>Total Splay Angle </p></body></html>"},
    {"splayAngle", "QLabel", 50, 27, 50, 27, "", ""},
    {"widget_8", "QWidget", 731, 32, kNpsFormMax, 32, "loudspeakerSystemElementsBackground", nullptr},
    {"label", "QLabel", -1, -1, -1, -1, "loudspeakerSystemLabel", "Loudspeaker System Elements"},
    {"addColumnButton", "QPushButton", 32, 28, 32, 28, "nPointsourceInsert_insertBtn", ""},
    {"removeColumnButton", "QPushButton", 32, 28, 32, 28, "nPointsourceInsert_deleteBtn", ""},
    {"systemElements_tableWidget", "QTableWidget", -1, -1, -1, -1, "", nullptr},
    {"widget_12", "QWidget", 731, 32, kNpsFormMax, 32, "loudspeakerSystemElementsBackground", nullptr},
    {"addRowButton", "QPushButton", 32, 28, 32, 28, "", ""},
    {"removeRowButton", "QPushButton", 32, 28, 32, 28, "", ""},
    {"label_10", "QLabel", 731, 32, kNpsFormMax, 32, "rigging_Header", "Rigging"},
    {"label_193", "QLabel", 80, 32, -1, 32, "header_1", "<html><head/><body><p>Array <br/>Span</p></body></html>"},
    {"label_195", "QLabel", 80, 32, -1, 32, "header_1", "<html><head/><body><p>Array <br/>Depth</p></body></html>"},
    {"label_197", "QLabel", 83, 32, -1, 32, "header_1", "<html><head/><body><p>Array <br/>Width</p></body></html>"},
    {"label_199", "QLabel", 81, 32, -1, 32, "header_1",
     "<html><head/><body><p>Absolute COG<br/>Position</p></body></html>"},
    {"label_201", "QLabel", 81, 32, -1, 32, "header_1",
     "<html><head/><body><p>Relative COG<br/>Position</p></body></html>"},
    {"label_203", "QLabel", 80, 32, -1, 32, "header_1", "<html><head/><body><p>Center of <br/>Gravity</p></body></html>"},
    {"label_205", "QLabel", 80, 32, -1, 32, "header_1",
     "<html><head/><body><p>Rear <br/>Rigging Load</p></body></html>"},
    {"label_207", "QLabel", 80, 32, -1, 32, "header_1",
     "<html><head/><body><p>Front <br/>Rigging Load</p></body></html>"},
    {"label_209", "QLabel", 81, 32, -1, 32, "header_1end", "<html><head/><body><p>Total<br/>Weight</p></body></html>"},
    {"arraySpanLabel", "QLabel", 80, 32, -1, 32, "header_1data", ""},
    {"arrayDepthLabel", "QLabel", 80, 32, -1, 32, "header_1data", ""},
    {"arrayWidthLabel", "QLabel", 83, 32, -1, 32, "header_1data", ""},
    {"absCOGPosLabel", "QLabel", 81, 32, -1, 32, "header_1data", ""},
    {"relCOGPosLabel", "QLabel", 81, 32, -1, 32, "header_1data", ""},
    {"COGLabel", "QLabel", 80, 32, -1, 32, "header_1data", ""},
    {"rearRiggingLoadLabel", "QLabel", 80, 32, -1, 32, "header_1data", ""},
    {"frontRiggingLoadLabel", "QLabel", 80, 32, -1, 32, "header_1data", ""},
    {"totalWeightLabel", "QLabel", 81, 32, -1, 32, "header_1dataend", ""},
    {"label_11", "QLabel", 206, 32, -1, 32, "electrical_Consumptionheader", "Electrical Consumption"},
    {"label_46", "QLabel", 70, 37, -1, 37, "electrical_consumptionheader", ""},
    {"label_37", "QLabel", 70, 35, -1, 35, "electrical_consumptiondata", "Totals"},
    {"label_38", "QLabel", 88, 35, -1, 35, "electrical_consumptiondatabottom", "Totals+30%"},
    {"label_39", "QLabel", 40, 37, -1, 37, "electrical_consumptionheader", "Qty."},
    {"ecCountTotal", "QLabel", 40, 35, -1, 35, "electrical_consumptiondata", "10"},
    {"ecCountTotal_30Percent", "QLabel", 40, 35, -1, 35, "electrical_consumptiondatabottom", "10"},
    {"label_42", "QLabel", 96, 18, -1, 18, "electrical_consumptionheaderend", "Current @ 100 V"},
    {"label_43", "QLabel", 134, 19, -1, 19, "electrical_consumptionheaderendbelow", " Max Continuous (A)"},
    {"ecTotals", "QLabel", 96, 35, -1, 35, "electrical_consumptiondataend", "37.6"},
    {"ecTotals_30_percent", "QLabel", 96, 35, -1, 35, "electrical_consumptiondataendbottom", "48.8"},
    {"widget_43", "QWidget", 430, 139, -1, 139, "safetyLimitAnalysisBackground", nullptr},
    {"restrictionsLabel", "QLabel", 20, 95, 475, 80, "", ""},
    {"cancel", "QPushButton", 84, 28, 84, 28, "Push_Btn", "Cancel"},
    {"revert", "QPushButton", 84, 28, 84, 28, "Push_Btn", "Revert"},
    {"apply", "QPushButton", 84, 28, 84, 28, "Push_Btn", "Apply"},
    {"okBtn", "QPushButton", 84, 28, 84, 28, "Push_Btn", "OK"},
};

// The combo box of the form has no meta-object of its own.
bool NpsFormIsClass(const QWidget* widget, const char* className)
{
  // className() would give the name of a base class for this combo box, so the name comparison
  // below could never match. The dynamic_cast asks for the C++ type instead.
  if (qstrcmp(className, "QelCustomComboBox") == 0)
    return dynamic_cast<const QelCustomComboBox*>(widget) != nullptr;
  // The match is exact: a widget of a derived class with its own Q_OBJECT does not pass for its
  // base. A QelCustomDoubleSpinBox in a row that says QWidget would fail.
  return qstrcmp(widget->metaObject()->className(), className) == 0;
}

// Collects the entries in the order the combo lists them, so that one comparison with a
// QStringList covers their number, order and spelling. An empty combo gives an empty list.
QStringList NpsFormItems(const QComboBox* combo)
{
  QStringList items;
  for (int i = 0; i < combo->count(); ++i)
    items << combo->itemText(i);
  return items;
}

// QIcon has no equality operator, so icons are compared as images. Converting both sides to one
// format keeps a difference in storage from counting as a difference in picture. The mode is fixed
// to Normal, so the icon of a disabled button, such as addRowButton, is not taken in its greyed
// form.
QImage NpsFormPixels(const QIcon& icon, const QSize& size, QIcon::State state = QIcon::Off)
{
  return icon.pixmap(size, QIcon::Normal, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each of its data rows,
// so every case gets a newly built form, and clicks or values set in one cannot reach the next.
class TestNPointSourceInsertForm : public QObject {
  Q_OBJECT

  std::unique_ptr<QMainWindow> window;
  // Holds pointers to widgets that belong to the window. Declared after window, it is also
  // destroyed before it, as members go in reverse order.
  std::unique_ptr<Ui_QelNPointSourceLSInsert> form;

  // Searches the whole tree under the window for a child with this object name that is a T or
  // derived from it. The result is null when there is none, so callers check it before use.
  template <class T>
  T* find(const char* name) const
  {
    return window->findChild<T*>(QLatin1String(name));
  }

private slots:
  void init()
  {
    // The window gets no object name here, which is what lets builtState() see the name that
    // setupUi() gives.
    window = std::make_unique<QMainWindow>();
    form = std::make_unique<Ui_QelNPointSourceLSInsert>();
    form->setupUi(window.get());
  }

  void cleanup()
  {
    // The form goes first, so that it never points to widgets the window has already deleted.
    form.reset();
    window.reset();
  }

  void widgets_data()
  {
    // The column holds an index and not the row itself, because a struct would have to be declared
    // as a metatype before QFETCH could read it.
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(sizeof kNpsFormWidgets / sizeof kNpsFormWidgets[0]); ++i)
      QTest::newRow(kNpsFormWidgets[i].name) << i;
  }

  void widgets()
  {
    // A failed check returns from the function, so a widget with several differences reports just
    // the first one. The other rows still run.
    QFETCH(int, index);
    const NpsFormWidget& row = kNpsFormWidgets[index];
    QWidget* w = find<QWidget>(row.name);
    QVERIFY(w);
    // On a mismatch the message names the class that was found, which the row's tag alone would
    // not tell.
    QVERIFY2(NpsFormIsClass(w, row.className), w->metaObject()->className());
    if (row.minWidth >= 0)
      QCOMPARE(w->minimumWidth(), row.minWidth);
    if (row.minHeight >= 0)
      QCOMPARE(w->minimumHeight(), row.minHeight);
    if (row.maxWidth >= 0)
      QCOMPARE(w->maximumWidth(), row.maxWidth);
    if (row.maxHeight >= 0)
      QCOMPARE(w->maximumHeight(), row.maxHeight);
    if (row.accessibleName)
      QCOMPARE(w->accessibleName(), QString::fromUtf8(row.accessibleName));
    // The expected texts are decoded as UTF-8 because some go beyond ASCII, such as the degree
    // sign in the heading of label_12.
    if (row.text) {
      if (auto* label = qobject_cast<QLabel*>(w))
        QCOMPARE(label->text(), QString::fromUtf8(row.text));
      else if (auto* button = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(button->text(), QString::fromUtf8(row.text));
      else
        QFAIL("a text on a widget without one");
    }
  }

  // The window as built: its name (kept when it has one), size, title, the
  // combos' entries, the fields' ranges, the initial states.
  void builtState()
  {
    // The window from init() had no name, so it takes the form's. The second window below is named
    // before setupUi() and must come out with that name unchanged.
    QCOMPARE(window->objectName(), QStringLiteral("QelNPointSourceLSInsert"));
    QCOMPARE(window->size(), QSize(1199, 645));
    QCOMPARE(window->windowTitle(), QStringLiteral("MainWindow"));
    QCOMPARE(window->centralWidget(), find<QWidget>("centralwidget"));
    QMainWindow named;
    named.setObjectName(QStringLiteral("page"));
    Ui_QelNPointSourceLSInsert other;
    other.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("page"));

    // Blanks count: the first entry starts with one, and the comparison fails if it is trimmed.
    QCOMPARE(NpsFormItems(form->pageSwitch),
             (QStringList{" Ground Stacked Loudspeaker System", "Individual Loudspeaker", "Point Source Array",
                          "KOL Loudspeaker System", "Uncoupled Array"}));
    QCOMPARE(NpsFormItems(form->layersComboBox), (QStringList{"Layer 1", "Layer 2", "Layer 3"}));
    QCOMPARE(NpsFormItems(form->referenceLS), (QStringList{"1", "2", "3"}));
    QCOMPARE(form->referenceLS->currentText(), QStringLiteral("1"));
    QVERIFY(form->referenceLS->isEnabled());
    QVERIFY(form->frontRefPt->isChecked());
    QVERIFY(!form->rearRefPt->isChecked());
    QVERIFY(form->centreLine->isCheckable());
    QVERIFY(form->centreLine->isChecked());
    QVERIFY(form->addColumnButton->isEnabled());
    QVERIFY(form->removeColumnButton->isEnabled());
    // The row buttons start disabled while the column buttons start enabled. Both pairs use the
    // same two images, see icons_data().
    QVERIFY(!form->addRowButton->isEnabled());
    QVERIFY(!form->removeRowButton->isEnabled());
    QVERIFY(form->okBtn->isDefault());
    // With this policy neither a click nor Tab moves the keyboard focus to the button.
    QCOMPARE(form->refresh->focusPolicy(), Qt::NoFocus);

    // The form delivers the table without rows or columns, and with item editing and selection by
    // the user both switched off.
    QTableWidget* table = form->systemElements_tableWidget;
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 0);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    // isHidden() is used because the window is not shown in this test: isVisible() would be false
    // for both headers, whereas isHidden() is true only for the one that was hidden explicitly.
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(!table->horizontalHeader()->cascadingSectionResizes());
    QVERIFY(!table->horizontalHeader()->highlightSections());
    QVERIFY(!table->verticalHeader()->isHidden());
    QVERIFY(!table->verticalHeader()->highlightSections());

    auto* editor = window->findChild<QVBoxLayout*>(QStringLiteral("verticalLayout_9"));
    QVERIFY(editor);
    const int stretches[] = {179, 0, 226, 26, 64, 116, 0};
    // The count comes before the loop, so that a missing or extra item is reported as such and not
    // as a wrong stretch. Spacers and nested layouts count as items as well.
    QCOMPARE(editor->count(), 7);
    for (int i = 0; i < 7; ++i)
      QCOMPARE(editor->stretch(i), stretches[i]);
    // Looked up on its own first, because the next line dereferences the result. The layout has to
    // exist and be empty.
    QVERIFY(window->findChild<QVBoxLayout*>(QStringLiteral("verticalLayout_10")));
    QCOMPARE(window->findChild<QVBoxLayout*>(QStringLiteral("verticalLayout_10"))->count(), 0);
    QCOMPARE(form->label_199->font().pointSize(), 8);
    // Compared with the window's font and not with a number, since the default point size depends
    // on the platform. label_199 has a fixed size of 8 instead.
    QCOMPARE(form->label_193->font().pointSize(), window->font().pointSize());
    QVERIFY(!form->relCOGPosLabel->wordWrap());
    QVERIFY(form->restrictionsLabel->wordWrap());
    // The mask keeps only the left and top bits, so another alignment flag set beside them does
    // not fail the check.
    QCOMPARE(form->restrictionsLabel->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
  }

  void fields_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // True where the spin box keeps its arrow buttons. Of the six fields only zRefPos does.
    QTest::addColumn<bool>("buttons");
    QTest::newRow("x") << "xRefPos" << -99999.99 << 99999.99 << false;
    QTest::newRow("y") << "yRefPos" << -99999.99 << 99999.99 << false;
    QTest::newRow("z") << "zRefPos" << -99999.99 << 99999.99 << true;
    QTest::newRow("roll") << "rollAngle" << -360.0 << 360.0 << false;
    QTest::newRow("tilt") << "tiltAngle" << -360.0 << 360.0 << false;
    QTest::newRow("toe") << "toeAngle" << -360.0 << 360.0 << false;
  }

  // Ranges with both ends included, two decimals, step 1, value 0, centred;
  // a value beyond the range is held at its end.
  void fields()
  {
    QFETCH(QString, name);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, buttons);
    auto* field = window->findChild<QelCustomDoubleSpinBox*>(name);
    QVERIFY(field);
    // The range and the starting value are read before any setValue() below, while the field is
    // still as the form built it.
    QCOMPARE(field->minimum(), low);
    QCOMPARE(field->maximum(), high);
    QCOMPARE(field->decimals(), 2);
    QCOMPARE(field->singleStep(), 1.0);
    QCOMPARE(field->value(), 0.0);
    // Only the horizontal centring is asked for; the vertical alignment may be anything.
    QCOMPARE(field->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(field->buttonSymbols() != QAbstractSpinBox::NoButtons, buttons);
    field->setValue(high);
    QCOMPARE(field->value(), high);
    // Moves the field away from its maximum before the last step. Otherwise a setValue() that did
    // nothing would leave the old maximum in place and pass for clamping.
    field->setValue(low);
    QCOMPARE(field->value(), low);
    // For the angles this sets 361 and expects 360; for the positions it sets 100000.99 and
    // expects 99999.99.
    field->setValue(high + 1);
    QCOMPARE(field->value(), high);
    // Both pieces of the style are asked of all six fields, including zRefPos with its arrow
    // buttons. They are matched to the character, so a blank after the colon would fail.
    QVERIFY(field->styleSheet().contains(QStringLiteral("#222222")));
    QVERIFY(field->styleSheet().contains(QStringLiteral("width:0px")));
  }

  // Every icon is the program's own image at the path the form names; the
  // refresh button's too, from the resources.
  void icons_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    // The tag names the row in the output, the first value is the button's object name and the
    // second the resource path.
    QTest::newRow("refresh") << "refresh" << ":/Images/refresh.png";
    QTest::newRow("add column") << "addColumnButton" << ":/Images/add.png";
    QTest::newRow("remove column") << "removeColumnButton" << ":/Images/remove.png";
    QTest::newRow("add row") << "addRowButton" << ":/Images/add.png";
    QTest::newRow("remove row") << "removeRowButton" << ":/Images/remove.png";
  }

  void icons()
  {
    QFETCH(QString, name);
    QFETCH(QString, path);
    auto* button = window->findChild<QPushButton*>(name);
    QVERIFY(button);
    // Guards the comparison below: if the resource were missing and the button had no icon either,
    // both images would be null, and two null images compare equal.
    QVERIFY(!QIcon(path).pixmap(QSize(16, 16)).isNull());
    QCOMPARE(NpsFormPixels(button->icon(), QSize(16, 16)), NpsFormPixels(QIcon(path), QSize(16, 16)));
  }

  void styles()
  {
    // These checks look for fragments of each button's own style sheet, so other rules may be
    // added to it without breaking them.
    for (QPushButton* b : {form->cancel, form->revert, form->apply, form->okBtn}) {
      QVERIFY(b->styleSheet().contains(QStringLiteral("border:1px solid #404040")));
      QVERIFY(b->styleSheet().contains(QStringLiteral("rgba(0,0,0,25)")));
    }
    for (QPushButton* b : {form->addColumnButton, form->removeColumnButton, form->addRowButton, form->removeRowButton}) {
      // Here the position matters too: the rule for the disabled state has to open the sheet.
      QVERIFY(b->styleSheet().startsWith(QStringLiteral("QPushButton:disabled{")));
      QVERIFY(b->styleSheet().contains(QStringLiteral("#dedede")));
    }
    QVERIFY(form->referenceLS->styleSheet().startsWith(QStringLiteral("QComboBox:disabled{")));
    // The element type is spelled out because the members are pointers to different classes, from
    // which a plain braced list could not deduce one type. styleSheet() returns only what was set
    // on the widget itself, so a style inherited from a parent would not show up here.
    for (QWidget* w : std::initializer_list<QWidget*>{form->pageSwitch, form->layersComboBox, form->widget_5,
                                                      form->onlyForBorder, form->centreLine,
                                                      form->systemElements_tableWidget})
      QCOMPARE(w->styleSheet(), QString());
  }

  // The two reference buttons exclude each other as the user clicks them.
  void referencePointClicks()
  {
    // The window has to be on screen before the clicks, so that the layout has given the buttons
    // their final places. mouseClick() without a position hits the middle of the widget.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Rear comes first because front starts checked: a first click on front would change nothing
    // and prove nothing. The second click then shows the exclusion in the other direction.
    QTest::mouseClick(form->rearRefPt, Qt::LeftButton);
    QVERIFY(form->rearRefPt->isChecked());
    QVERIFY(!form->frontRefPt->isChecked());
    QTest::mouseClick(form->frontRefPt, Qt::LeftButton);
    QVERIFY(form->frontRefPt->isChecked());
    QVERIFY(!form->rearRefPt->isChecked());
  }

  // The centre-line button draws the on image while checked and the off
  // image once the user unchecks it.
  void centreLinePicture()
  {
    // The icon is 66 wide while the table at the top holds the button to 60, so the picture drawn
    // cannot be compared with the image pixel for pixel. likeness() below counts colours instead.
    QCOMPARE(form->centreLine->iconSize(), QSize(66, 28));
    const QIcon on(QStringLiteral(":/Images/Toggle_button_ON.png"));
    const QIcon off(QStringLiteral(":/Images/Toggle_button_OFF.png"));
    QCOMPARE(NpsFormPixels(form->centreLine->icon(), QSize(66, 28), QIcon::On), NpsFormPixels(on, QSize(66, 28)));
    QCOMPARE(NpsFormPixels(form->centreLine->icon(), QSize(66, 28), QIcon::Off), NpsFormPixels(off, QSize(66, 28)));
    // If the two images were the same, the counts taken before and after the click could not tell
    // the states apart.
    QVERIFY(NpsFormPixels(on, QSize(66, 28)) != NpsFormPixels(off, QSize(66, 28)));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The share of the on image's own colours in the button's picture.
    auto likeness = [&](const QIcon& icon) {
      // Grabs the button as it stands at the moment of the call, so each call has to be made in
      // the state it is meant to measure.
      const QImage shown = form->centreLine->grab().toImage().convertToFormat(QImage::Format_ARGB32);
      const QImage image = NpsFormPixels(icon, QSize(66, 28));
      QSet<QRgb> colours;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qAlpha(image.pixel(x, y)) == 255)
            colours.insert(image.pixel(x, y));
      // A plain number of pixels, not a ratio, so two results compare fairly only while the button
      // keeps its size. It is 0 when the image has no opaque pixel.
      int hits = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          hits += colours.contains(shown.pixel(x, y)) ? 1 : 0;
      return hits;
    };
    // Must be taken before the click, while the button is still checked as the form built it.
    const int onWhileChecked = likeness(on);
    QTest::mouseClick(form->centreLine, Qt::LeftButton);
    QVERIFY(!form->centreLine->isChecked());
    const int onWhileUnchecked = likeness(on);
    const int offWhileUnchecked = likeness(off);
    // The count has to drop but need not reach 0, since the two images may have colours in common.
    // The message gives both counts, checked first.
    QVERIFY2(onWhileChecked > onWhileUnchecked, qPrintable(QStringLiteral("%1 %2").arg(onWhileChecked).arg(onWhileUnchecked)));
    // Shows that the off image is really drawn: a button left blank would also lower the count for
    // the on image.
    QVERIFY(offWhileUnchecked > 0);
  }
};

// Supplies main() with the QApplication that widgets need before they can be created. The moc file
// is included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestNPointSourceInsertForm)
#include "tst_npoint_source_insert_form.moc"
