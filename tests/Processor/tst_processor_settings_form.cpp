// The processor window's designer form (frame, page bar, device overview,
// processor header and the output-processing page with its channel settings,
// parametric and shaping tabs) set up on a stand-in window: every object with
// its class, sizes, policy and place, every layout with its items in order,
// the value boxes' ranges and first values, texts with their blanks, the
// opening pages, each connection by name firing once, the geometry the
// layouts promise at several window sizes, the style kinds' colours in
// grabbed pictures and a second text pass that changes nothing.
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "Plots/QelPlot.h"
#include "ProcessorFormHost.h"
#include "ui_QelProcessorSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSpacerItem>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

const int kFormMax = QWIDGETSIZE_MAX;

QStringList formWarnings;
QtMessageHandler previousFormHandler = nullptr;

// Connection by name reports a slot it cannot bind, and a failed connect says so.
void RecordFormWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("No matching signal")) || message.contains(QLatin1String("QObject::connect")))
        formWarnings << message;
    if (previousFormHandler)
        previousFormHandler(type, context, message);
}

// ---------------------------------------------------------------- objects

// One object of the form: name, class, then settings as key=value words:
// size=WxH (fixed), min=WxH, max=WxH, h=H (height only), w=W (width only),
// pol=H/V (size policy), lay=the layout installed on the widget, parent=the
// parent widget, page=the tab widget whose page it is. Sizes not
// given must be the toolkit's open ones (0 and 16777215, written M).
struct FormObjectRow
{
    const char *name;
    const char *className;
    const char *settings;
};

const FormObjectRow kFormObjects[] = {
    // Window and frame.
    {"QelProcessorSettings", "ProcessorFormHost", "min=963x500 pol=MinimumExpanding/MinimumExpanding"},
    {"centralwidget", "QWidget", "min=963x500 pol=MinimumExpanding/MinimumExpanding lay=gridLayout"},
    {"orbelwidget", "QWidget", "lay=gridLayout_25"},
    {"widget_22", "QWidget", "lay=gridLayout_34"},
    {"deviceOverviewButton", "QPushButton", "h=28"},
    {"delayIntegrationButton", "QPushButton", "h=28"},
    {"varskButton", "QPushButton", "h=28"},
    {"opProcessingButton", "QPushButton", "h=28"},
    {"SnapshotButton", "QPushButton", "h=28"},
    {"beamControlButton", "QPushButton", "h=28"},
    {"beamProcessingButton", "QPushButton", "h=28"},
    {"deviceConfigTabWidget", "QTabWidget", "parent=widget_22"},
    {"deviceTable1", "QWidget", "lay=verticalLayout_5 page=deviceConfigTabWidget"},
    {"deviceTable", "QTableWidget", "min=0x400"},
    {"varskControlTab", "QWidget", "lay=gridLayout_4 page=deviceConfigTabWidget"},
    {"lowMidForZephanCirrox", "QWidget", "lay=gridLayout_6 page=deviceConfigTabWidget"},
    {"outputProcessingTab_2", "QWidget", "lay=gridLayout_37 page=deviceConfigTabWidget"},
    // Output selectors, plots and the sub-tab area.
    {"outputProcessingChannel1", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel2", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel3", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel4", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel5", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel6", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel7", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel8", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel9", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel10", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel11", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel12", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel13", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel14", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel15", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel16", "QPushButton", "size=20x22 parent=outputProcessingTab_2"},
    {"widget_25", "QWidget", "lay=gridLayout_38"},
    {"outpu1n2", "QWidget", "lay=horizontalLayout_39"},
    {"outpu3n4_2", "QWidget", "lay=horizontalLayout_40"},
    {"op1Container_2", "QWidget", "lay=verticalLayout_34"},
    {"op2Container_2", "QWidget", "lay=verticalLayout_35"},
    {"op3Container_2", "QWidget", "lay=verticalLayout"},
    {"op4Container_2", "QWidget", "lay=verticalLayout_38"},
    {"G_graphLabel_1", "QLabel", "min=0x13 pol=Preferred/Preferred"},
    {"G_graphLabel_2", "QLabel", ""},
    {"G_graphLabel_3", "QLabel", ""},
    {"G_graphLabel_4", "QLabel", ""},
    {"output1_2", "QelPlot", "min=0x81"},
    {"output2_2", "QelPlot", ""},
    {"output3_2", "QelPlot", ""},
    {"output4_2", "QelPlot", ""},
    {"secondWidget_2", "QWidget", "min=165x0 max=Mx165 lay=gridLayout_39"},
    {"secondwidgetTabs_2", "QTabWidget", "min=65x165 max=Mx165 pol=Expanding/Expanding"},
    // Processor header.
    {"widget_47", "QWidget", "min=962x50 pol=Preferred/Preferred lay=gridLayout_66 parent=centralwidget"},
    {"deviceNameComboBox", "QelCustomComboBox", "size=160x28 pol=Fixed/Fixed"},
    {"renameBtn", "QPushButton", "size=160x28 pol=Fixed/Fixed"},
    {"deleteProcessorBtn", "QPushButton", "size=160x28 pol=Fixed/Fixed"},
    {"exportBtn", "QPushButton", "size=160x28"},
    {"processorNameLabel", "QLabel", ""},
    // Channel settings tab.
    {"channelSettingsTab_2", "QWidget", "lay=gridLayout_40 page=secondwidgetTabs_2"},
    {"widget_26", "QWidget", "w=462 pol=MinimumExpanding/Preferred lay=gridLayout_41"},
    {"label_14", "QLabel", "pol=Fixed/Preferred"},
    {"channelName_LineEdit", "QLineEdit", "size=174x28"},
    {"zeph_CS_MultipleChannelSelect", "QCheckBox", "size=180x22"},
    {"label_18", "QLabel", "w=56"},
    {"zeph_CS_Gain", "QelDoubleSpinBox", "size=55x22"},
    {"zeph_CS_Mute", "QPushButton", "size=110x30"},
    {"label_37", "QLabel", "w=60"},
    {"zeph_CS_Polarity", "QPushButton", "min=100x30 max=105x30"},
    {"label_19", "QLabel", "w=56"},
    {"zeph_CS_Delay", "QelCustomDoubleSpinBox", "size=55x22"},
    {"zeph_CS_DelayTime", "QelCustomComboBox", "size=110x30 pol=Fixed/Fixed"},
    {"zeph_CS_ParametricEnabled", "QPushButton", "min=100x30 max=105x30"},
    {"zeph_CS_EqualizationEnabled", "QPushButton", "min=100x30 max=105x30"},
    {"delayLabel", "QLabel", ""},
    {"settingBtn", "QPushButton", "size=175x30"},
    {"zeph_CS_DelayIntegration", "QPushButton", "size=175x30"},
    {"zeph_CS_YstrelEnabled", "QPushButton", "min=100x30 max=105x30"},
    {"zeph_CS_allPassEnabled", "QPushButton", "min=100x30 max=105x30"},
    {"SeperatorLabel_2", "QLabel", "size=2x130"},
    {"widget_27", "QWidget", "min=462x0 pol=MinimumExpanding/Preferred lay=gridLayout_42"},
    {"highPassComboWidgets", "QWidget", "lay=horizontalLayout_49"},
    {"label_20", "QLabel", "w=60"},
    {"zeph_CS_HighPass", "QelCustomComboBox", "size=155x30 pol=Fixed/Fixed"},
    {"lowpassLabelWidget", "QWidget", "lay=horizontalLayout_4"},
    {"lowPassLabel", "QLabel", "w=60"},
    {"zeph_CS_LowPass", "QelCustomComboBox", "size=155x30 pol=Fixed/Fixed"},
    {"label_22", "QLabel", "w=150"},
    {"vrskEnabledBtn", "QPushButton", "size=100x30 pol=Fixed/Fixed"},
    {"label_23", "QLabel", "size=100x30 pol=Preferred/Fixed"},
    {"highPassWidgets", "QWidget", "min=11x30 max=Mx30 pol=Preferred/Fixed lay=horizontalLayout_53"},
    {"label_24", "QLabel", "size=62x22"},
    {"zeph_CS_HighPassFrequency", "QelDoubleSpinBox", "size=55x22"},
    {"zeph_CS_HighPassBypassed", "QPushButton", "size=80x30 pol=Fixed/Fixed"},
    {"label_39", "QLabel", "size=62x22"},
    {"zeph_CS_LowPassFrequency", "QelDoubleSpinBox", "size=55x22"},
    {"zeph_CS_LowPassBypassed", "QPushButton", "size=80x30 pol=Fixed/Fixed"},
    {"zeph_CS_AtmosCorrectionMeters", "QelCustomDoubleSpinBox", "size=55x22 pol=Fixed/Fixed"},
    {"label_4", "QLabel", ""},
    {"zeph_CS_AtmosCorrectionFeet", "QelCustomDoubleSpinBox", "size=55x22 pol=Fixed/Fixed"},
    {"label_5", "QLabel", "pol=Fixed/Fixed"},
    {"zeph_CS_AtmosCorrectionBypassed", "QPushButton", "size=80x30 pol=Fixed/Fixed"},
    {"zeph_CS_AtmosGainFactor", "QelCustomComboBox", "size=70x28"},
    // Parametric tab.
    {"parametricTab_2", "QWidget", "lay=gridLayout_43 page=secondwidgetTabs_2"},
    {"widget_28", "QWidget", "lay=gridLayout_2"},
    {"parametricSelectAllButton", "QPushButton", "size=110x21"},
    {"parametricParametricEnabledButton", "QPushButton", "size=110x30"},
    {"parametricEqualizationEnabledButton", "QPushButton", "size=110x30"},
    {"label", "QLabel", "size=49x25 pol=Fixed/Fixed"},
    {"label_25", "QLabel", "size=49x15 pol=Fixed/Fixed"},
    {"label_29", "QLabel", "size=49x15 pol=Fixed/Fixed"},
    {"label_30", "QLabel", "size=49x15 pol=Fixed/Fixed"},
    {"parameter1EnabledButton", "QPushButton", "size=65x21"},
    {"parameter2EnabledButton", "QPushButton", "size=65x21"},
    {"parameter3EnabledButton", "QPushButton", "size=65x21"},
    {"parameter4EnabledButton", "QPushButton", "size=65x21"},
    {"parameter5EnabledButton", "QPushButton", "size=65x21 pol=Fixed/Fixed"},
    {"parameter6EnabledButton", "QPushButton", "size=65x21 pol=Fixed/Fixed"},
    {"parameter7EnabledButton", "QPushButton", "size=65x21 pol=Fixed/Fixed"},
    {"parameter8EnabledButton", "QPushButton", "size=65x21 pol=Fixed/Fixed"},
    {"parameter9EnabledButton", "QPushButton", "size=65x21 pol=Fixed/Fixed"},
    {"parameter10EnabledButton", "QPushButton", "size=65x21 pol=Fixed/Fixed"},
    {"widget_29", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_67"},
    {"widget_68", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_82"},
    {"widget_33", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_49"},
    {"widget_35", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_51"},
    {"widget_37", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_54"},
    {"widget_55", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_69"},
    {"widget_58", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_71"},
    {"widget_62", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_75"},
    {"widget_60", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_73"},
    {"widget_64", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_78"},
    {"G_sliderDoubleSpinBox_1", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_02", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_3", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_4", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_5", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_11", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_12", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_14", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_13", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_15", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"bandwidthValue1", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue2", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue3", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue4", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue5", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue6", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue7", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue8", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue9", "QelDoubleSpinBox", "size=65x22"},
    {"bandwidthValue10", "QelDoubleSpinBox", "size=65x22"},
    {"gainValue1", "QelDoubleSpinBox", "size=65x22"},
    {"gainValue2", "QelDoubleSpinBox", "size=65x22"},
    {"gainValue3", "QelDoubleSpinBox", "size=65x22"},
    {"gainValue4", "QelDoubleSpinBox", "size=65x22"},
    {"gainValue5", "QelDoubleSpinBox", "size=65x22"},
    {"gainValue6", "QelDoubleSpinBox", "min=65x22 max=Mx22 pol=Fixed/Fixed"},
    {"gainValue7", "QelDoubleSpinBox", "min=65x22 max=Mx22 pol=Fixed/Fixed"},
    {"gainValue8", "QelDoubleSpinBox", "min=65x22 max=Mx22 pol=Fixed/Fixed"},
    {"gainValue9", "QelDoubleSpinBox", "min=65x22 max=Mx22 pol=Fixed/Fixed"},
    {"gainValue10", "QelDoubleSpinBox", "min=65x22 max=Mx22 pol=Fixed/Fixed"},
    // Shaping tab.
    {"tab_8", "QWidget", "lay=gridLayout_56 page=secondwidgetTabs_2"},
    {"yStrelBtn", "QPushButton", "size=110x30"},
    {"quorvelZR9Mode", "QCheckBox", "size=110x22"},
    {"yStrelEqualizationEnabled", "QPushButton", "size=110x30"},
    {"label_40", "QLabel", "size=60x15 pol=Fixed/Fixed"},
    {"shapeGain1", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"shapeGain2", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"shapeGain3", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"shapeGain4", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"shapeGain5", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"label_26", "QLabel", "size=60x15 pol=Fixed/Minimum"},
    {"widget_39", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_57"},
    {"widget_41", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_59"},
    {"widget_43", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_61"},
    {"widget_45", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_63"},
    {"shapeFreq1", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"shapeFreq2", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"shapeFreq3", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"shapeFreq4", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"slopeWidget", "QWidget", "min=0x30 max=Mx30 pol=Preferred/Fixed lay=horizontalLayout_69"},
    {"label_31", "QLabel", "w=60"},
    {"shapeSlope1", "QelCustomComboBox", "size=100x30 pol=MinimumExpanding/Fixed"},
    {"shapeSlope2", "QelCustomComboBox", "size=100x30"},
    {"shapeSlope3", "QelCustomComboBox", "size=100x30"},
    {"shapeSlope4", "QelCustomComboBox", "size=100x30"},
    {"midShapeQuorvelIndicationBtn", "QPushButton", "size=120x30"},
    {"midShapeIndicationLabel", "QLabel", "size=500x15"},
};

// ---------------------------------------------------------------- layouts

// One layout: its spacing ("-" when the style's), its margins (left, top,
// right, bottom; -1 the style's), stretch factors and size constraint where
// the form gives them, and its items in order: object names, spacers as
// [WxH horizontal/vertical policy] (F Fixed, Mi Minimum, Ma Maximum,
// E Expanding, ME MinimumExpanding), grid cells with @row,column[,rows,columns].
struct FormLayoutRow
{
    const char *name;
    const char *className;
    const char *spacing;
    const char *margins;
    const char *extra;
    const char *items;
};

const FormLayoutRow kFormLayouts[] = {
    // Frame.
    {"gridLayout", "QGridLayout", "0", "0 0 0 0", "", "orbelwidget@1,0 verticalLayout_60@0,0"},
    {"gridLayout_25", "QGridLayout", "0", "0 0 0 0", "", "horizontalLayout_33@0,0"},
    {"horizontalLayout_33", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "widget_22"},
    {"gridLayout_34", "QGridLayout", "0", "0 0 0 0", "", "tabsWidgetLayout@0,0"},
    {"tabsWidgetLayout", "QVBoxLayout", "0", "-1 -1 -1 -1", "", "verticalLayout_6"},
    {"verticalLayout_6", "QVBoxLayout", "0", "12 0 12 12", "", "horizontalLayout_6 [20x6 Mi/F] deviceConfigTabWidget"},
    {"horizontalLayout_6", "QHBoxLayout", "0", "0 -1 0 -1", "",
     "deviceOverviewButton delayIntegrationButton varskButton opProcessingButton SnapshotButton beamControlButton "
     "beamProcessingButton"},
    {"verticalLayout_5", "QVBoxLayout", "0", "0 0 0 0", "", "deviceTable"},
    {"gridLayout_4", "QGridLayout", "0", "0 0 0 0", "", "gridLayout_5@0,0"},
    {"gridLayout_5", "QGridLayout", "0", "-1 -1 -1 -1", "", ""},
    {"gridLayout_6", "QGridLayout", "0", "0 0 0 0", "", "extraTabLayout@0,0"},
    {"extraTabLayout", "QGridLayout", "0", "-1 -1 -1 -1", "", ""},
    // Output-processing page.
    {"gridLayout_37", "QGridLayout", "0", "0 0 0 0", "", "verticalLayout_32@0,0"},
    {"verticalLayout_32", "QVBoxLayout", "0", "-1 -1 -1 -1", "stretch=4120,0", "verticalLayout_33 verticalLayout_39"},
    {"verticalLayout_33", "QVBoxLayout", "-", "-1 -1 -1 -1", "stretch=0,3700",
     "horizontalLayout_36 horizontalLayout_38"},
    {"horizontalLayout_36", "QHBoxLayout", "12", "-1 6 -1 6", "",
     "[40x20 E/Mi] outputProcessingChannel1 outputProcessingChannel2 outputProcessingChannel3 "
     "outputProcessingChannel4 outputProcessingChannel5 outputProcessingChannel6 outputProcessingChannel7 "
     "outputProcessingChannel8 outputProcessingChannel9 outputProcessingChannel10 outputProcessingChannel11 "
     "outputProcessingChannel12 outputProcessingChannel13 outputProcessingChannel14 outputProcessingChannel15 "
     "outputProcessingChannel16 [40x20 E/Mi]"},
    {"horizontalLayout_38", "QHBoxLayout", "0", "-1 -1 -1 0", "", "widget_25"},
    {"gridLayout_38", "QGridLayout", "6", "0 0 0 2", "", "graphsLayout_21@0,0"},
    {"graphsLayout_21", "QVBoxLayout", "0", "-1 -1 -1 0", "", "outpu1n2 outpu3n4_2"},
    {"horizontalLayout_39", "QHBoxLayout", "0", "0 0 0 0", "", "op1Container_2 op2Container_2"},
    {"horizontalLayout_40", "QHBoxLayout", "0", "0 0 0 -1", "", "op3Container_2 op4Container_2"},
    {"verticalLayout_34", "QVBoxLayout", "2", "6 0 6 6", "stretch=1,10", "G_graphLabel_1 output1_2"},
    {"verticalLayout_35", "QVBoxLayout", "2", "6 0 6 6", "stretch=1,10", "G_graphLabel_2 output2_2"},
    {"verticalLayout", "QVBoxLayout", "2", "6 0 6 6", "stretch=1,10", "G_graphLabel_3 output3_2"},
    {"verticalLayout_38", "QVBoxLayout", "2", "6 0 6 6", "stretch=1,10", "G_graphLabel_4 output4_2"},
    {"verticalLayout_39", "QVBoxLayout", "0", "-1 -1 -1 -1", "", "secondWidget_2"},
    {"gridLayout_39", "QGridLayout", "0", "0 0 0 0", "", "secondwidgetTabs_2@0,0"},
    // Processor header.
    {"verticalLayout_60", "QVBoxLayout", "-", "-1 -1 -1 -1", "", "widget_47"},
    {"gridLayout_66", "QGridLayout", "0", "0 0 0 0", "", "horizontalLayout_71@0,0"},
    {"horizontalLayout_71", "QHBoxLayout", "0", "12 -1 15 -1", "",
     "deviceNameComboBox [6x20 F/Mi] renameBtn [6x20 F/Mi] deleteProcessorBtn [6x20 F/Mi] exportBtn [50x20 ME/Mi] "
     "processorNameLabel"},
    // Channel settings tab.
    {"gridLayout_40", "QGridLayout", "0", "0 0 0 0", "", "horizontalLayout_41@0,0"},
    {"horizontalLayout_41", "QHBoxLayout", "0", "-1 0 0 -1", "",
     "[10x20 F/Mi] widget_26 verticalLayout_44 widget_27 [40x20 E/Mi] [250x20 E/Mi]"},
    {"gridLayout_41", "QGridLayout", "0", "0 0 0 0", "", "verticalLayout_40@0,0"},
    {"verticalLayout_40", "QVBoxLayout", "0", "-1 -1 -1 -1", "stretch=0,40,0,100",
     "[20x3 Mi/Mi] horizontalLayout_42 [10x2 Mi/F] horizontalLayout_43"},
    {"horizontalLayout_43", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "verticalLayout_41 [10x20 F/Mi]"},
    {"verticalLayout_41", "QVBoxLayout", "0", "-1 -1 -1 -1", "",
     "horizontalLayout_44 [20x1 Mi/E] horizontalLayout_45 [20x1 Mi/F] [20x1 Mi/E] horizontalLayout_47"},
    {"horizontalLayout_42", "QHBoxLayout", "0", "-1 -1 -1 -1", "",
     "label_14 [29x20 F/Mi] channelName_LineEdit [10x22 F/Mi] zeph_CS_MultipleChannelSelect [20x20 E/Mi]"},
    {"horizontalLayout_44", "QHBoxLayout", "0", "-1 -1 -1 -1", "",
     "label_18 [10x20 F/Mi] zeph_CS_Gain [9x20 F/Mi] zeph_CS_Mute [41x20 E/Mi] label_37 zeph_CS_Polarity"},
    {"horizontalLayout_45", "QHBoxLayout", "0", "-1 -1 -1 -1", "",
     "label_19 [10x20 F/Mi] zeph_CS_Delay [5x20 ME/Mi] zeph_CS_DelayTime [6x20 F/Mi] zeph_CS_ParametricEnabled "
     "[6x20 F/Mi] zeph_CS_EqualizationEnabled"},
    {"horizontalLayout_47", "QHBoxLayout", "0", "-1 -1 -1 -1", "",
     "delayLabel [40x20 E/Mi] settingBtn zeph_CS_DelayIntegration [6x20 F/Mi] zeph_CS_YstrelEnabled [6x20 F/Mi] "
     "zeph_CS_allPassEnabled"},
    {"verticalLayout_44", "QVBoxLayout", "0", "-1 5 -1 0", "", "SeperatorLabel_2"},
    {"gridLayout_42", "QGridLayout", "0", "0 0 0 0", "", "horizontalLayout_48@0,0"},
    {"horizontalLayout_48", "QHBoxLayout", "0", "-1 2 -1 -1", "", "verticalLayout_45 verticalLayout_46 [40x20 E/Mi]"},
    {"verticalLayout_45", "QVBoxLayout", "0", "0 -1 0 -1", "",
     "[20x3 Mi/F] highPassComboWidgets [20x4 Mi/F] horizontalLayout_50 [20x4 Mi/F] horizontalLayout_51 [20x4 Mi/F] "
     "horizontalLayout_52"},
    {"verticalLayout_46", "QVBoxLayout", "0", "0 0 -1 0", "",
     "[20x3 Mi/F] horizontalLayout_9 [20x6 Mi/F] horizontalLayout_54 [20x6 Mi/F] horizontalLayout_55 [20x4 Mi/F] "
     "horizontalLayout_56 [20x0 Mi/F]"},
    {"horizontalLayout_49", "QHBoxLayout", "0", "0 0 0 0", "",
     "[10x20 F/Mi] label_20 [5x20 F/Mi] zeph_CS_HighPass [0x20 E/Mi]"},
    {"horizontalLayout_50", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "lowpassLabelWidget zeph_CS_LowPass [0x20 E/Mi]"},
    {"horizontalLayout_4", "QHBoxLayout", "0", "0 0 0 0", "", "[10x20 F/Mi] lowPassLabel [5x20 F/Mi]"},
    {"horizontalLayout_51", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "[20x20 E/Mi] label_22 [5x20 F/Mi]"},
    {"horizontalLayout_52", "QHBoxLayout", "0", "-1 -1 -1 0", "",
     "[9x20 F/Mi] vrskEnabledBtn [20x20 F/Mi] label_23 [5x20 F/Mi]"},
    {"horizontalLayout_9", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "highPassWidgets"},
    {"horizontalLayout_53", "QHBoxLayout", "0", "0 0 0 0", "",
     "[0x20 Ma/Mi] label_24 [13x20 F/Mi] zeph_CS_HighPassFrequency [12x20 F/Mi] zeph_CS_HighPassBypassed "
     "[0x20 E/Mi]"},
    {"horizontalLayout_54", "QHBoxLayout", "0", "-1 -1 -1 -1", "",
     "[0x20 Ma/Mi] label_39 [13x20 F/Mi] zeph_CS_LowPassFrequency [12x20 F/Mi] zeph_CS_LowPassBypassed [0x20 E/Mi]"},
    {"horizontalLayout_55", "QHBoxLayout", "0", "2 -1 -1 -1", "",
     "[0x20 Ma/Mi] zeph_CS_AtmosCorrectionMeters [3x20 F/Mi] label_4 [5x17 F/Mi] zeph_CS_AtmosCorrectionFeet "
     "[3x20 F/Mi] horizontalLayout_20 [2x20 F/Mi] zeph_CS_AtmosCorrectionBypassed [0x20 E/Mi]"},
    {"horizontalLayout_20", "QHBoxLayout", "-", "-1 3 -1 -1", "", "label_5"},
    {"horizontalLayout_56", "QHBoxLayout", "0", "1 -1 -1 8", "", "verticalLayout_43 [40x20 E/Mi]"},
    {"verticalLayout_43", "QVBoxLayout", "-", "-1 -1 -1 -1", "", "zeph_CS_AtmosGainFactor"},
    // Parametric tab.
    {"gridLayout_43", "QGridLayout", "0", "0 0 0 0", "", "widget_28@0,0"},
    {"gridLayout_2", "QGridLayout", "5/0", "5 10 5 8", "",
     "[0x40 F/Mi]@0,0 [5x20 F/Mi]@0,1 horizontalLayout_14@0,2,2,1 [10x20 F/Mi]@0,3 verticalLayout_2@0,4,2,2 "
     "[20x20 E/Mi]@0,6"},
    {"horizontalLayout_14", "QHBoxLayout", "-", "-1 -1 -1 -1", "", "verticalLayout_3"},
    {"verticalLayout_3", "QVBoxLayout", "0", "0 4 -1 0", "constraint=SetMaximumSize",
     "parametricSelectAllButton [20x17 Mi/F] parametricParametricEnabledButton [20x14 Mi/F] "
     "parametricEqualizationEnabledButton"},
    {"verticalLayout_2", "QVBoxLayout", "0", "-1 3 -1 -1", "",
     "horizontalLayout_58 [20x7 Mi/F] horizontalLayout [20x8 Mi/F] horizontalLayout_64 [7x8 Mi/F] "
     "horizontalLayout_65"},
    {"horizontalLayout_58", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "horizontalLayout_2"},
    {"horizontalLayout_2", "QHBoxLayout", "0", "-1 -1 -1 -1", "",
     "label [10x20 F/Mi] parameter1EnabledButton [10x20 F/Mi] parameter2EnabledButton [10x20 F/Mi] "
     "parameter3EnabledButton [10x20 F/Mi] parameter4EnabledButton [10x20 F/Mi] parameter5EnabledButton "
     "[10x20 F/Mi] parameter6EnabledButton [10x20 F/Mi] parameter7EnabledButton [10x20 F/Mi] "
     "parameter8EnabledButton [10x20 F/Mi] parameter9EnabledButton [10x20 F/Mi] parameter10EnabledButton"},
    {"horizontalLayout", "QHBoxLayout", "0", "-1 -1 0 -1", "",
     "horizontalLayout_18 [10x20 F/Mi] widget_29 [10x20 F/Mi] widget_68 [10x20 F/Mi] widget_33 [10x20 F/Mi] "
     "widget_35 [10x20 F/Mi] widget_37 [10x20 F/Mi] widget_55 [10x20 F/Mi] widget_58 [10x20 F/Mi] widget_62 "
     "[10x20 F/Mi] widget_60 [10x20 F/Mi] widget_64"},
    {"horizontalLayout_18", "QHBoxLayout", "-", "-1 3 -1 -1", "", "label_25"},
    {"gridLayout_67", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_61@0,0"},
    {"horizontalLayout_61", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_1"},
    {"gridLayout_82", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_83@0,0"},
    {"horizontalLayout_83", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_02"},
    {"gridLayout_49", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_62@0,0"},
    {"horizontalLayout_62", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_3"},
    {"gridLayout_51", "QGridLayout", "0/2", "0 0 0 0", "", "gridLayout_52@0,0"},
    {"gridLayout_52", "QGridLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_4@0,0"},
    {"gridLayout_54", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_63@0,0"},
    {"horizontalLayout_63", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_5"},
    {"gridLayout_69", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_74@0,0"},
    {"horizontalLayout_74", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_11"},
    {"gridLayout_71", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_75@0,0"},
    {"horizontalLayout_75", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_12"},
    {"gridLayout_75", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_77@0,0"},
    {"horizontalLayout_77", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_14"},
    {"gridLayout_73", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_76@0,0"},
    {"horizontalLayout_76", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_13"},
    {"gridLayout_78", "QGridLayout", "0/2", "0 0 0 0", "", "horizontalLayout_78@0,0"},
    {"horizontalLayout_78", "QHBoxLayout", "0", "-1 -1 -1 -1", "", "G_sliderDoubleSpinBox_15"},
    {"horizontalLayout_64", "QHBoxLayout", "0", "-1 -1 0 -1", "",
     "horizontalLayout_19 [10x20 F/Mi] bandwidthValue1 [10x20 F/Mi] bandwidthValue2 [10x20 F/Mi] bandwidthValue3 "
     "[10x20 F/Mi] bandwidthValue4 [10x20 F/Mi] bandwidthValue5 [10x20 F/Mi] bandwidthValue6 [10x20 F/Mi] "
     "bandwidthValue7 [10x20 F/Mi] bandwidthValue8 [10x20 F/Mi] bandwidthValue9 [10x20 F/Mi] bandwidthValue10"},
    {"horizontalLayout_19", "QHBoxLayout", "-", "-1 2 -1 -1", "", "label_29"},
    {"horizontalLayout_65", "QHBoxLayout", "0", "-1 -1 0 -1", "",
     "horizontalLayout_22 horizontalLayout_23 [10x20 F/Mi] gainValue1 [10x20 F/Mi] gainValue2 [10x20 F/Mi] "
     "gainValue3 [10x20 E/Mi] gainValue4 [10x20 F/Mi] gainValue5 [10x20 F/Mi] gainValue6 [10x20 F/Mi] gainValue7 "
     "[10x20 F/Mi] gainValue8 [10x20 F/Mi] gainValue9 [10x20 F/Mi] gainValue10"},
    {"horizontalLayout_22", "QHBoxLayout", "-", "-1 -1 -1 -1", "", ""},
    {"horizontalLayout_23", "QHBoxLayout", "-", "-1 2 -1 -1", "", "label_30"},
    // Shaping tab.
    {"gridLayout_56", "QGridLayout", "0", "0 0 0 0", "", "verticalLayout_52@0,0"},
    {"verticalLayout_52", "QVBoxLayout", "0", "-1 -1 -1 0", "", "[20x3 Mi/F] horizontalLayout_66"},
    {"horizontalLayout_66", "QHBoxLayout", "0", "0 -1 0 -1", "",
     "[8x20 F/Mi] verticalLayout_53 [10x0 F/Mi] verticalLayout_54 [0x20 E/Mi]"},
    {"verticalLayout_53", "QVBoxLayout", "0", "2 0 0 0", "constraint=SetDefaultConstraint",
     "[20x11 Mi/F] yStrelBtn [20x40 Mi/E] horizontalLayout_16 [20x40 Mi/E] yStrelEqualizationEnabled [20x10 Mi/F]"},
    {"horizontalLayout_16", "QHBoxLayout", "-", "-1 -1 -1 -1", "constraint=SetFixedSize", "[5x20 F/Mi] quorvelZR9Mode"},
    {"verticalLayout_54", "QVBoxLayout", "0", "-1 38 -1 20", "",
     "horizontalLayout_67 [20x8 Mi/F] horizontalLayout_68 [20x8 Mi/F] slopeWidget"},
    {"horizontalLayout_67", "QHBoxLayout", "0", "-1 -1 -1 -1", "",
     "[2x20 F/Mi] verticalLayout_36 shapeGain1 [10x20 F/Mi] shapeGain2 [10x20 F/Mi] shapeGain3 [10x20 F/Mi] "
     "shapeGain4 [10x20 F/Mi] shapeGain5 [40x20 E/Mi]"},
    {"verticalLayout_36", "QVBoxLayout", "-", "-1 3 -1 -1", "", "label_40"},
    {"horizontalLayout_68", "QHBoxLayout", "0", "-1 -1 0 -1", "",
     "[2x20 F/Mi] verticalLayout_37 [70x20 F/Mi] verticalLayout_55 [48x20 F/Mi] verticalLayout_56 [44x20 F/Mi] "
     "verticalLayout_57 [43x20 F/Mi] verticalLayout_58 [0x20 E/Mi]"},
    {"verticalLayout_37", "QVBoxLayout", "-", "-1 5 -1 -1", "", "label_26"},
    {"verticalLayout_55", "QVBoxLayout", "2", "-1 0 -1 0", "", "widget_39"},
    {"verticalLayout_56", "QVBoxLayout", "2", "-1 -1 -1 -1", "", "widget_41"},
    {"verticalLayout_57", "QVBoxLayout", "2", "-1 -1 -1 -1", "", "widget_43"},
    {"verticalLayout_58", "QVBoxLayout", "2", "-1 -1 -1 -1", "", "widget_45"},
    {"gridLayout_57", "QGridLayout", "0", "0 0 0 0", "", "shapeFreq1@0,0"},
    {"gridLayout_59", "QGridLayout", "0", "0 0 0 0", "", "shapeFreq2@0,0"},
    {"gridLayout_61", "QGridLayout", "0", "0 0 0 0", "", "shapeFreq3@0,0"},
    {"gridLayout_63", "QGridLayout", "0", "0 0 0 0", "", "shapeFreq4@0,0"},
    {"horizontalLayout_69", "QHBoxLayout", "0", "0 0 0 0", "",
     "horizontalLayout_15 label_31 [48x20 F/Mi] shapeSlope1 [13x20 F/Mi] shapeSlope2 [13x20 F/Mi] shapeSlope3 "
     "[13x20 F/Mi] shapeSlope4 [0x20 E/Mi]"},
    {"horizontalLayout_15", "QHBoxLayout", "-", "-1 -1 -1 -1", "", "horizontalLayout_17 [2x20 F/Mi]"},
    {"horizontalLayout_17", "QHBoxLayout", "-", "-1 -1 -1 -1", "", "midShapeQuorvelIndicationBtn verticalLayout_42"},
    {"verticalLayout_42", "QVBoxLayout", "-", "-1 3 -1 -1", "", "midShapeIndicationLabel"},
};

QString FormPolicyCode(QSizePolicy::Policy policy)
{
    switch (policy) {
    case QSizePolicy::Fixed: return QStringLiteral("F");
    case QSizePolicy::Minimum: return QStringLiteral("Mi");
    case QSizePolicy::Maximum: return QStringLiteral("Ma");
    case QSizePolicy::Preferred: return QStringLiteral("P");
    case QSizePolicy::Expanding: return QStringLiteral("E");
    case QSizePolicy::MinimumExpanding: return QStringLiteral("ME");
    default: return QStringLiteral("?");
    }
}

QString FormPolicyName(QSizePolicy::Policy policy)
{
    switch (policy) {
    case QSizePolicy::Fixed: return QStringLiteral("Fixed");
    case QSizePolicy::Minimum: return QStringLiteral("Minimum");
    case QSizePolicy::Maximum: return QStringLiteral("Maximum");
    case QSizePolicy::Preferred: return QStringLiteral("Preferred");
    case QSizePolicy::Expanding: return QStringLiteral("Expanding");
    case QSizePolicy::MinimumExpanding: return QStringLiteral("MinimumExpanding");
    default: return QStringLiteral("Ignored");
    }
}

// An item of a layout in the rows' notation.
QString FormLayoutItemText(QLayout *layout, int index)
{
    QLayoutItem *item = layout->itemAt(index);
    QString text;
    if (QSpacerItem *spacer = item->spacerItem()) {
        const QSizePolicy policy = spacer->sizePolicy();
        text = QStringLiteral("[%1x%2 %3/%4]")
                   .arg(spacer->sizeHint().width())
                   .arg(spacer->sizeHint().height())
                   .arg(FormPolicyCode(policy.horizontalPolicy()), FormPolicyCode(policy.verticalPolicy()));
    } else if (item->widget()) {
        text = item->widget()->objectName();
    } else if (item->layout()) {
        text = item->layout()->objectName();
    } else {
        text = QStringLiteral("?");
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        text += QStringLiteral("@%1,%2").arg(row).arg(column);
        if (rows != 1 || columns != 1)
            text += QStringLiteral(",%1,%2").arg(rows).arg(columns);
    }
    return text;
}

// The margin a side given as -1 takes: the style's for a widget's own layout, none for a nested one.
QMargins FormExpectedMargins(QLayout *layout, const QStringList &sides)
{
    int values[4];
    const QStyle::PixelMetric metrics[4] = {QStyle::PM_LayoutLeftMargin, QStyle::PM_LayoutTopMargin,
                                            QStyle::PM_LayoutRightMargin, QStyle::PM_LayoutBottomMargin};
    const bool own = layout->parentWidget() && layout->parentWidget()->layout() == layout;
    for (int side = 0; side < 4; ++side) {
        values[side] = sides.at(side).toInt();
        if (values[side] < 0) {
            values[side] = own ? layout->parentWidget()->style()->pixelMetric(metrics[side], nullptr,
                                                                              layout->parentWidget())
                               : 0;
        }
    }
    return QMargins(values[0], values[1], values[2], values[3]);
}

QSize FormParseSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    const auto value = [](const QString &part) { return part == QLatin1String("M") ? kFormMax : part.toInt(); };
    return QSize(value(parts.at(0)), value(parts.at(1)));
}

// ---------------------------------------------------------------- value boxes

// Decimals, range, step and first value; "-" where the form leaves the box's
// own value, "none" for a box that shows no value.
struct FormValueRow
{
    const char *name;
    int decimals;
    const char *minimum;
    const char *maximum;
    double step;
    const char *value;
    bool centred;
    bool buttons;
};

const FormValueRow kFormValues[] = {
    {"zeph_CS_Gain", 1, "-89", "10", 0.1, "0", false, false},
    {"zeph_CS_Delay", 2, "0", "192000", 0.01, "0", true, false},
    {"zeph_CS_HighPassFrequency", 1, "0", "10000", 1.0, "none", false, false},
    {"zeph_CS_LowPassFrequency", 1, "-", "20000", 1.0, "none", false, false},
    {"zeph_CS_AtmosCorrectionMeters", 1, "0", "150", 0.1, "0.1", true, false},
    {"zeph_CS_AtmosCorrectionFeet", 2, "0", "492.06", 1.0, "0", true, false},
    {"G_sliderDoubleSpinBox_1", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_02", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_3", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_4", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_5", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_11", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_12", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_14", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_13", 0, "10", "20000", 0.1, "none", true, false},
    {"G_sliderDoubleSpinBox_15", 0, "10", "20000", 0.1, "none", true, false},
    {"bandwidthValue1", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue2", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue3", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue4", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue5", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue6", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue7", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue8", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue9", 1, "0.1", "2", 0.01, "1", true, true},
    {"bandwidthValue10", 1, "0.1", "2", 0.01, "1", true, true},
    {"gainValue1", 1, "-18", "18", 0.1, "none", true, true},
    {"gainValue2", 1, "-18", "18", 0.1, "0", true, true},
    {"gainValue3", 1, "-18", "18", 0.1, "none", true, true},
    {"gainValue4", 1, "-18", "18", 0.1, "none", true, true},
    {"gainValue5", 1, "-18", "18", 0.1, "none", true, true},
    {"gainValue6", 1, "-18", "18", 0.1, "none", true, true},
    {"gainValue7", 1, "-18", "18", 0.1, "none", true, true},
    {"gainValue8", 1, "-18", "18", 0.1, "none", true, true},
    {"gainValue9", 1, "-18", "18", 0.1, "none", true, true},
    {"gainValue10", 1, "-18", "18", 0.1, "none", true, true},
    {"shapeGain1", 1, "-15", "15", 0.1, "none", true, false},
    {"shapeGain2", 1, "-15", "15", 0.1, "none", true, false},
    {"shapeGain3", 1, "-15", "15", 0.1, "none", true, false},
    {"shapeGain4", 1, "-15", "15", 0.1, "none", true, false},
    {"shapeGain5", 1, "-15", "15", 0.1, "none", true, false},
    {"shapeFreq1", 1, "20", "2500", 0.1, "20", true, false},
    {"shapeFreq2", 1, "40", "5000", 0.1, "250", true, false},
    {"shapeFreq3", 1, "80", "10000", 0.1, "1000", true, false},
    {"shapeFreq4", 1, "160", "20000", 0.1, "4000", true, false},
};

// ---------------------------------------------------------------- texts and states

// Caption, accessible name, and for buttons whether checkable and checked
// ("-" not a toggle, "0" unchecked, "1" checked).
struct FormTextRow
{
    const char *name;
    const char *text;
    const char *accessibleName;
    const char *check;
};

const FormTextRow kFormTexts[] = {
    {"deviceOverviewButton", "Device Overview", "", "-"},
    {"delayIntegrationButton", "Delay Integration", "", "-"},
    {"varskButton", "Varsk Control", "", "-"},
    {"opProcessingButton", "Output Processing", "", "-"},
    {"SnapshotButton", "Snapshot Library", "", "-"},
    {"beamControlButton", "Beam Control", "", "-"},
    {"beamProcessingButton", "Processing", "", "-"},
    {"renameBtn", "Rename", "renameBtn", "-"},
    {"deleteProcessorBtn", "Delete", "", "-"},
    {"exportBtn", "Export", "", "-"},
    {"processorNameLabel", "TextLabel", "", "-"},
    {"outputProcessingChannel1", "1", "OpEnabledButtons", "1"},
    {"outputProcessingChannel2", "2", "OpEnabledButtons", "0"},
    {"outputProcessingChannel9", "9", "OpEnabledButtons", "0"},
    {"outputProcessingChannel16", "16", "OpEnabledButtons", "0"},
    {"G_graphLabel_1", "Output 1", "", "-"},
    {"G_graphLabel_2", "Output 2", "", "-"},
    {"G_graphLabel_3", "Output 3", "", "-"},
    {"G_graphLabel_4", "Output 4", "", "-"},
    {"label_14", "Label   ", "labels", "-"},
    {"zeph_CS_MultipleChannelSelect", " Multiple Channel View", "deviceConfigCheckBoxes", "0"},
    {"label_18", "Gain (dB)", "labels", "-"},
    {"zeph_CS_Mute", "Mute", "", "0"},
    {"label_37", "    Polarity  ", "labels", "-"},
    {"zeph_CS_Polarity", "Normal", "", "1"},
    {"label_19", "Delay", "labels", "-"},
    {"zeph_CS_ParametricEnabled", "Parametric\n  Bypassed", "", "0"},
    {"zeph_CS_EqualizationEnabled", "Equalization\n   Enabled", "", "1"},
    {"delayLabel", "Delay Integration", "labels", "-"},
    {"settingBtn", "Edit", "processorSettings_editBtn", "-"},
    {"zeph_CS_DelayIntegration", "Off", "processorSettings_delayIntBtn", "-"},
    {"zeph_CS_YstrelEnabled", "Ystrel\n  Bypassed", "", "0"},
    {"zeph_CS_allPassEnabled", "All Pass\n  Bypassed", "", "0"},
    {"SeperatorLabel_2", "", "processorSettings_csSeperatorLabel", "-"},
    {"label_20", "High Pass", "labels", "-"},
    {"lowPassLabel", "<html><head/><body><p>Low Pass</p></body></html>", "labels", "-"},
    {"label_22", "Atmos Correction Distance", "labels", "-"},
    {"vrskEnabledBtn", "VRSK Bypassed", "", "0"},
    {"label_23", "<html><head/><body><p>Atmos Gain Factor</p></body></html>", "labels", "-"},
    {"label_24", "Freq (Hz)", "labels", "-"},
    {"zeph_CS_HighPassBypassed", "Bypassed", "", "0"},
    {"label_39", "Freq (Hz)", "labels", "-"},
    {"zeph_CS_LowPassBypassed", "Bypassed", "", "0"},
    {"label_4", "m", "", "-"},
    {"label_5", "ft", "", "-"},
    {"zeph_CS_AtmosCorrectionBypassed", "ByPassed", "", "0"},
    {"label", "", "labels", "-"},
    {"parameter1EnabledButton", "1 Enabled", "", "1"},
    {"parameter5EnabledButton", "5 Enabled", "", "1"},
    {"parameter10EnabledButton", "10 Enabled", "", "1"},
    {"label_25", "Freq (Hz)", "labels", "-"},
    {"label_29", "B/W ", "labels", "-"},
    {"label_30", "Gain (dB)", "labels", "-"},
    {"parametricSelectAllButton", "Enabled", "", "1"},
    {"parametricParametricEnabledButton", "Parametric Bypassed", "", "0"},
    {"parametricEqualizationEnabledButton", "Equalization \n    Enabled", "", "1"},
    {"yStrelBtn", "Parametric Bypassed", "", "0"},
    {"quorvelZR9Mode", "ZR-9 Mode", "deviceConfigCheckBoxes", "0"},
    {"yStrelEqualizationEnabled", "Equalization Enabled", "", "1"},
    {"label_40", "Gain (dB)  ", "labels", "-"},
    {"label_26", "Freq (Hz) ", "labels", "-"},
    {"midShapeQuorvelIndicationBtn", "PushButton", "", "-"},
    {"midShapeIndicationLabel", "TextLabel", "", "-"},
    {"label_31", "Slope  ", "labels", "-"},
};

QString FormWidgetText(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    return QString();
}

const char *const kFormChannelUnits[] = {"milliseconds", "feet", "meters", "frames (24fps)", "frames (25fps)",
                                     "frames (30fps)", "samples (96kHz)"};
const char *const kFormHighPassTypes[] = {"2nd Order", "Elliptical", "Butterworth 6 dB/oct", "Butterworth 12 dB/oct",
                                      "Butterworth 18 dB/oct", "Butterworth 24 dB/oct", "Butterworth 48 dB/oct",
                                      "Linkwitz-Riley 12 dB/oct", "Linkwitz-Riley 24 dB/oct"};
const char *const kFormLowPassTypes[] = {"Low Pass", "Butterworth 6 dB/oct", "Butterworth 12 dB/oct",
                                     "Butterworth 18 dB/oct", "Butterworth 24 dB/oct", "Butterworth 48 dB/oct",
                                     "Linkwitz-Riley 12 dB/oct", "Linkwitz-Riley 24 dB/oct"};
const char *const kFormGainFactors[] = {"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"};
const char *const kFormSlopes[] = {"6 dB/oct", "12 dB/oct", "18 dB/oct", "24 dB/oct", "30 dB/oct", "36 dB/oct",
                               "48 dB/oct"};

template <int N> QStringList FormList(const char *const (&texts)[N], int count = N)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromUtf8(texts[i]);
    return list;
}

QStringList FormComboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// ---------------------------------------------------------------- style kinds

// The sheets without blank space, as each kind reads.
const char kFormYellowSheet[] =
    "QPushButton{border:1pxsolid#404040;border-radius:3px;background:yellow;color:#222222;font-size:11px;"
    "height:28px;}QPushButton:checked{background-color:#5a85d6;color:#ffffff;border:1pxsolid#404040;"
    "border-radius:3px;font-size:11px;}";
const char kFormMuteSheet[] =
    "QPushButton:checked{background-color:#ff3b30;color:#ffffff;border:1pxsolid#404040;border-radius:3px;"
    "font-size:11px;}QPushButton{background-color:#6a6a6a;border:1pxsolid#404040;color:#dedede;border-radius:3px;"
    "font-size:10px;}";
const char kFormHeaderSheet[] =
    "background:#6a6a6a;border:1pxsolid#404040;color:#dedede;border-radius:3px;font-size:13px;";
const char kFormDarkASheet[] =
    "QelDoubleSpinBox{background-color:#222222;color:#dedede;border:1pxsolid#000000;}"
    "QelDoubleSpinBox::up-button{width:0px;}QelDoubleSpinBox::down-button{width:0px;}";
const char kFormDarkBSheet[] =
    "QDoubleSpinBox{background-color:#222222;color:#dedede;border:1pxsolid#000000;}"
    "QelDoubleSpinBox::up-button{width:0px;}QelDoubleSpinBox::down-button{width:0px;}";
const char kFormDarkBDisabledSheet[] =
    "QDoubleSpinBox{background-color:#222222;color:#dedede;border:1pxsolid#000000;}"
    "QelDoubleSpinBox::up-button{width:0px;}QelDoubleSpinBox::down-button{width:0px;}"
    "QelDoubleSpinBox:disabled{background-color:#404040;font-size:11px;color:#dedede;border:1pxsolid#222222;}";
const char kFormDarkCSheet[] =
    "QDoubleSpinBox{background-color:#222222;color:#dedede;border:1pxsolid#000000;}"
    "QDoubleSpinBox::up-button{width:0px;}QDoubleSpinBox::down-button{width:0px;}";
const char kFormProcessorComboSheet[] =
    "QComboBox{background:#6a6a6a;color:#dedede;padding-left:10px;border:1pxsolid#404040;font-size:11px;}"
    "QComboBox::drop-down{image:url(:/Images/drop_down_arrow.png);border:0px;}QListView{color:#dedede;}";

struct FormStyleRow
{
    const char *sheet;
    const char *names;
};

const FormStyleRow kFormStyles[] = {
    {kFormYellowSheet,
     "zeph_CS_ParametricEnabled zeph_CS_EqualizationEnabled zeph_CS_YstrelEnabled zeph_CS_allPassEnabled "
     "vrskEnabledBtn zeph_CS_HighPassBypassed zeph_CS_LowPassBypassed zeph_CS_AtmosCorrectionBypassed "
     "parametricSelectAllButton parametricParametricEnabledButton parametricEqualizationEnabledButton "
     "parameter1EnabledButton parameter2EnabledButton parameter3EnabledButton parameter4EnabledButton "
     "parameter5EnabledButton parameter6EnabledButton parameter7EnabledButton parameter8EnabledButton "
     "parameter9EnabledButton parameter10EnabledButton yStrelBtn yStrelEqualizationEnabled"},
    {kFormMuteSheet, "zeph_CS_Mute"},
    {kFormHeaderSheet, "renameBtn deleteProcessorBtn exportBtn"},
    {kFormProcessorComboSheet, "deviceNameComboBox"},
    {kFormDarkASheet,
     "G_sliderDoubleSpinBox_1 G_sliderDoubleSpinBox_02 G_sliderDoubleSpinBox_3 G_sliderDoubleSpinBox_4 "
     "G_sliderDoubleSpinBox_5 G_sliderDoubleSpinBox_11 G_sliderDoubleSpinBox_12 G_sliderDoubleSpinBox_14 "
     "G_sliderDoubleSpinBox_13 G_sliderDoubleSpinBox_15"},
    {kFormDarkBSheet,
     "zeph_CS_Gain zeph_CS_HighPassFrequency zeph_CS_LowPassFrequency bandwidthValue1 bandwidthValue2 "
     "bandwidthValue3 bandwidthValue4 bandwidthValue5 bandwidthValue6 bandwidthValue7 bandwidthValue8 "
     "bandwidthValue9 bandwidthValue10 gainValue1 gainValue2 gainValue3 gainValue4 gainValue5 gainValue6 gainValue7 "
     "gainValue8 gainValue9 gainValue10"},
    {kFormDarkBDisabledSheet,
     "shapeGain1 shapeGain2 shapeGain3 shapeGain4 shapeGain5 shapeFreq1 shapeFreq2 shapeFreq3 shapeFreq4"},
    {kFormDarkCSheet, "zeph_CS_Delay zeph_CS_AtmosCorrectionMeters zeph_CS_AtmosCorrectionFeet"},
};

// Sheets set to the character.
struct FormVerbatimSheet
{
    const char *name;
    const char *sheet;
};

const FormVerbatimSheet kFormVerbatimSheets[] = {
    {"zeph_CS_Polarity",
     "QPushButton{background-color:#5a85d6;\ncolor:#ffffff;\nborder:1px solid #404040;\nborder-radius:3px;\n"
     "font-size:11px;}\n\nQPushButton:checked{background-color:#6a6a6a;\nborder:1px solid #404040;\ncolor:#dedede;\n"
     "border-radius:3px;\nfont-size:10px;}"},
    {"settingBtn", "QPushButton{\nfont-size:12px;\n}\n\nQPushButton:checked{\nfont-size: 12 px;}"},
    {"zeph_CS_DelayIntegration", "QPushButton{\nfont-size:13px;\n}\n\nQPushButton:checked{\nfont-size: 13 px;\n}\n"},
    {"SeperatorLabel_2", "QLabel{\nbackground-color:#222222;\n}"},
    {"processorNameLabel", "font-size:14px;"},
    {"outpu1n2", "border:none;"},
    {"outpu3n4_2", "border: none;"},
    {"op1Container_2", "border: none;"},
    {"G_graphLabel_1", "border: none;"},
    {"output1_2", "border: none;"},
    {"op2Container_2", "border: none;"},
    {"G_graphLabel_2", "border: none;"},
    {"output2_2", "border:none;"},
};

QString FormCompactSheet(QString sheet)
{
    return sheet.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The colour most of the pixels of the image's middle third show.
QColor FormMiddleColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    for (int y = picture.height() / 3; y < picture.height() * 2 / 3; ++y) {
        for (int x = picture.width() / 3; x < picture.width() * 2 / 3; ++x)
            ++counts[picture.pixel(x, y)];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor(best);
}

} // namespace

class TestProcessorSettingsForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorFormHost> host;
    std::unique_ptr<Ui::QelProcessorSettings> ui;

    bool sharedForm = false;

    static bool ReadOnlyCase()
    {
        static const QSet<QByteArray> readOnly{"objects", "layouts", "valueBoxes", "textsAndStates",
                                               "labelAlignments", "comboItems", "styleKinds"};
        return readOnly.contains(QByteArray(QTest::currentTestFunction()));
    }

    template <typename T = QObject> T *Find(const QString &name) const
    {
        if (host->objectName() == name)
            return qobject_cast<T *>(host.get());
        const QList<T *> found = host->findChildren<T *>(name);
        return found.size() == 1 ? found.first() : nullptr;
    }

    // Shows the host at a size and lets its layouts settle.
    void ShowAt(int width, int height)
    {
        host->resize(width, height);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        QApplication::processEvents();
        host->centralWidget()->layout()->activate();
        QApplication::processEvents();
    }

    // Brings the tab or page that holds a widget into view, as the page bar and the sub-tab bar do.
    void Reveal(QWidget *widget)
    {
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            QWidget *stack = w->parentWidget();
            if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr)) {
                const int index = tabs->indexOf(w);
                if (index >= 0)
                    tabs->setCurrentIndex(index);
            }
        }
        QApplication::processEvents();
        host->centralWidget()->layout()->activate();
        QApplication::processEvents();
    }

    QRect Global(QWidget *widget) const
    {
        return QRect(widget->mapTo(host.get(), QPoint(0, 0)), widget->size());
    }

private slots:
    void initTestCase()
    {
        previousFormHandler = qInstallMessageHandler(RecordFormWarnings);
        // The pictures compare against the form's own colours alone.
        qApp->setStyleSheet(QString());
    }

    void cleanupTestCase() { qInstallMessageHandler(previousFormHandler); }

    // A fresh form for every case that clicks, resizes or writes; the table
    // cases only read, and their rows share one form.
    void init()
    {
        if (ReadOnlyCase() && sharedForm && host)
            return;
        formWarnings.clear();
        host.reset(new ProcessorFormHost);
        ui.reset(new Ui::QelProcessorSettings);
        ui->setupUi(host.get());
        sharedForm = ReadOnlyCase();
        QVERIFY2(formWarnings.isEmpty(), qPrintable(formWarnings.join(QLatin1Char('\n'))));
    }

    void cleanup()
    {
        QVERIFY2(formWarnings.isEmpty(), qPrintable(formWarnings.join(QLatin1Char('\n'))));
        if (!ReadOnlyCase()) {
            ui.reset();
            host.reset();
            sharedForm = false;
        }
    }

    // ------------------------------------------------------------ objects

    void objects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("settings");
        for (const FormObjectRow &row : kFormObjects)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.className)
                                    << QString::fromUtf8(row.settings);
    }

    void objects()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, settings);
        QWidget *widget = Find<QWidget>(name);
        QVERIFY2(widget, qPrintable(name));
        if (className == QLatin1String("QelCustomComboBox"))
            QVERIFY(dynamic_cast<QelCustomComboBox *>(widget));
        else
            QCOMPARE(QString::fromUtf8(widget->metaObject()->className()), className);
        // Everything the form builds lives under the window.
        QVERIFY(widget == host.get() || host->isAncestorOf(widget));

        QSize minimum(0, 0);
        QSize maximum(kFormMax, kFormMax);
        for (const QString &setting : settings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString key = setting.section(QLatin1Char('='), 0, 0);
            const QString value = setting.section(QLatin1Char('='), 1);
            if (key == QLatin1String("size")) {
                minimum = maximum = FormParseSize(value);
            } else if (key == QLatin1String("min")) {
                minimum = FormParseSize(value);
            } else if (key == QLatin1String("max")) {
                maximum = FormParseSize(value);
            } else if (key == QLatin1String("h")) {
                minimum = QSize(0, value.toInt());
                maximum = QSize(kFormMax, value.toInt());
            } else if (key == QLatin1String("w")) {
                minimum = QSize(value.toInt(), 0);
                maximum = QSize(value.toInt(), kFormMax);
            } else if (key == QLatin1String("pol")) {
                const QString policy = FormPolicyName(widget->sizePolicy().horizontalPolicy()) + QLatin1Char('/')
                                       + FormPolicyName(widget->sizePolicy().verticalPolicy());
                QCOMPARE(policy, value);
            } else if (key == QLatin1String("parent")) {
                QVERIFY(widget->parentWidget());
                QCOMPARE(widget->parentWidget()->objectName(), value);
            } else if (key == QLatin1String("page")) {
                // A page of a tab widget lives in the widget's page stack.
                auto *tabs = Find<QTabWidget>(value);
                QVERIFY(tabs);
                QVERIFY(tabs->indexOf(widget) >= 0);
                QCOMPARE(widget->parentWidget()->parentWidget(), tabs);
            } else if (key == QLatin1String("lay")) {
                QVERIFY(widget->layout());
                QCOMPARE(widget->layout()->objectName(), value);
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown setting ") + setting));
            }
        }
        QCOMPARE(widget->minimumSize(), minimum);
        QCOMPARE(widget->maximumSize(), maximum);
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("margins");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("items");
        for (const FormLayoutRow &row : kFormLayouts)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.className)
                                    << QString::fromUtf8(row.spacing) << QString::fromUtf8(row.margins)
                                    << QString::fromUtf8(row.extra) << QString::fromUtf8(row.items);
    }

    void layouts()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, spacing);
        QFETCH(QString, margins);
        QFETCH(QString, extra);
        QFETCH(QString, items);
        QLayout *layout = Find<QLayout>(name);
        QVERIFY2(layout, qPrintable(name));
        QCOMPARE(QString::fromUtf8(layout->metaObject()->className()), className);

        QStringList found;
        for (int i = 0; i < layout->count(); ++i)
            found << FormLayoutItemText(layout, i);
        // Spacers are written with their blank between size and policy.
        QCOMPARE(found.join(QLatin1Char(' ')), items);

        if (spacing.contains(QLatin1Char('/'))) {
            auto *grid = qobject_cast<QGridLayout *>(layout);
            QVERIFY(grid);
            QCOMPARE(grid->horizontalSpacing(), spacing.section(QLatin1Char('/'), 0, 0).toInt());
            QCOMPARE(grid->verticalSpacing(), spacing.section(QLatin1Char('/'), 1).toInt());
        } else if (spacing != QLatin1String("-")) {
            QCOMPARE(layout->spacing(), spacing.toInt());
        }
        QCOMPARE(layout->contentsMargins(), FormExpectedMargins(layout, margins.split(QLatin1Char(' '))));

        const QString stretch = extra.startsWith(QLatin1String("stretch=")) ? extra.mid(8) : QString();
        if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            QStringList factors;
            for (int i = 0; i < box->count(); ++i)
                factors << QString::number(box->stretch(i));
            QString expected = stretch;
            if (expected.isEmpty()) {
                QStringList zeros;
                for (int i = 0; i < box->count(); ++i)
                    zeros << QStringLiteral("0");
                expected = zeros.join(QLatin1Char(','));
            }
            QCOMPARE(factors.join(QLatin1Char(',')), expected);
        }
        QString constraint = QStringLiteral("SetDefaultConstraint");
        if (extra.startsWith(QLatin1String("constraint=")))
            constraint = extra.mid(11);
        const QMetaEnum constraints = QMetaEnum::fromType<QLayout::SizeConstraint>();
        QCOMPARE(QString::fromUtf8(constraints.valueToKey(layout->sizeConstraint())), constraint);
    }

    void valueBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("buttons");
        for (const FormValueRow &row : kFormValues)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << row.decimals << QString::fromUtf8(row.minimum)
                                    << QString::fromUtf8(row.maximum) << row.step << QString::fromUtf8(row.value)
                                    << row.centred << row.buttons;
    }

    void valueBoxes()
    {
        QFETCH(QString, name);
        QFETCH(int, decimals);
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(double, step);
        QFETCH(QString, value);
        QFETCH(bool, centred);
        QFETCH(bool, buttons);
        auto *box = Find<QAbstractSpinBox>(name);
        QVERIFY(box);
        QCOMPARE(box->alignment() == Qt::AlignCenter, centred);
        QCOMPARE(box->buttonSymbols(), buttons ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
        const auto close = [](double a, double b) { return std::fabs(a - b) < 1e-4 * std::max(1.0, std::fabs(b)); };
        if (auto *own = qobject_cast<QelDoubleSpinBox *>(box)) {
            QCOMPARE(own->decimals(), decimals);
            if (minimum != QLatin1String("-"))
                QVERIFY2(close(own->minimum(), minimum.toDouble()), qPrintable(QString::number(own->minimum())));
            QVERIFY2(close(own->maximum(), maximum.toDouble()), qPrintable(QString::number(own->maximum())));
            QVERIFY2(close(own->singleStep(), step), qPrintable(QString::number(own->singleStep())));
            if (value == QLatin1String("none")) {
                const QString shown = own->findChild<QLineEdit *>()->text();
                QVERIFY2(shown.isEmpty(), qPrintable(shown));
            } else {
                QVERIFY2(close(own->value(), value.toDouble()), qPrintable(QString::number(own->value())));
                QVERIFY(!own->findChild<QLineEdit *>()->text().isEmpty());
            }
        } else {
            auto *custom = qobject_cast<QelCustomDoubleSpinBox *>(box);
            QVERIFY(custom);
            QCOMPARE(custom->decimals(), decimals);
            QVERIFY(close(custom->minimum(), minimum.toDouble()));
            QVERIFY(close(custom->maximum(), maximum.toDouble()));
            QVERIFY(close(custom->singleStep(), step));
            QVERIFY(close(custom->value(), value.toDouble()));
            // Typing reports a value only when the entry ends.
            QVERIFY(!custom->keyboardTracking());
        }
    }

    void textsAndStates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("check");
        for (const FormTextRow &row : kFormTexts)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.text)
                                    << QString::fromUtf8(row.accessibleName) << QString::fromUtf8(row.check);
    }

    void textsAndStates()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, accessibleName);
        QFETCH(QString, check);
        QWidget *widget = Find<QWidget>(name);
        QVERIFY(widget);
        QCOMPARE(FormWidgetText(widget), text);
        QCOMPARE(widget->accessibleName(), accessibleName);
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (check == QLatin1String("-")) {
            QVERIFY(!button || !button->isCheckable());
        } else {
            QVERIFY(button && button->isCheckable());
            QCOMPARE(button->isChecked(), check == QLatin1String("1"));
        }
    }

    void labelAlignments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("alignment");
        const int leftMiddle = Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter;
        const int rightMiddle = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter;
        const int leftTop = Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop;
        QTest::newRow("label_14") << "label_14" << int(Qt::AlignCenter);
        QTest::newRow("label_18") << "label_18" << leftMiddle;
        QTest::newRow("label_37") << "label_37" << int(Qt::AlignCenter);
        QTest::newRow("label_19") << "label_19" << leftMiddle;
        QTest::newRow("delayLabel") << "delayLabel" << leftMiddle;
        QTest::newRow("label_22") << "label_22" << rightMiddle;
        QTest::newRow("label_23") << "label_23" << rightMiddle;
        QTest::newRow("label_24") << "label_24" << int(Qt::AlignCenter);
        QTest::newRow("label_39") << "label_39" << int(Qt::AlignCenter);
        QTest::newRow("label_25") << "label_25" << leftTop;
        QTest::newRow("label_26") << "label_26" << leftTop;
        QTest::newRow("processorNameLabel") << "processorNameLabel" << int(Qt::AlignCenter);
    }

    void labelAlignments()
    {
        QFETCH(QString, name);
        QFETCH(int, alignment);
        auto *label = Find<QLabel>(name);
        QVERIFY(label);
        QCOMPARE(int(label->alignment()), alignment);
    }

    void everyToggleAndSelector()
    {
        // All sixteen selectors toggle, and only the first starts checked.
        int checkedSelectors = 0;
        for (int n = 1; n <= 16; ++n) {
            auto *selector = Find<QPushButton>(QStringLiteral("outputProcessingChannel%1").arg(n));
            QVERIFY(selector);
            QVERIFY(selector->isCheckable());
            QCOMPARE(selector->text(), QString::number(n));
            QCOMPARE(selector->accessibleName(), QStringLiteral("OpEnabledButtons"));
            checkedSelectors += selector->isChecked() ? 1 : 0;
            // The last three carry an empty sheet of their own.
            QVERIFY(selector->styleSheet().isEmpty());
        }
        QCOMPARE(checkedSelectors, 1);
        QVERIFY(ui->outputProcessingChannel1->isChecked());
        for (int n = 1; n <= 10; ++n) {
            auto *band = Find<QPushButton>(QStringLiteral("parameter%1EnabledButton").arg(n));
            QVERIFY(band && band->isCheckable() && band->isChecked());
            QCOMPARE(band->text(), QStringLiteral("%1 Enabled").arg(n));
            QVERIFY(band->accessibleName().isEmpty());
            // Bandwidths and gains of bands 6 to 10 are the smaller fields.
            const QString smaller = n >= 6 ? QStringLiteral("SmallerDoubleSpinBox") : QString();
            QCOMPARE(Find<QWidget>(QStringLiteral("bandwidthValue%1").arg(n))->accessibleName(), smaller);
            QCOMPARE(Find<QWidget>(QStringLiteral("gainValue%1").arg(n))->accessibleName(), smaller);
        }
        for (QWidget *box : {static_cast<QWidget *>(ui->shapeFreq1), static_cast<QWidget *>(ui->shapeFreq4)})
            QVERIFY(box->accessibleName().isEmpty());
        for (QWidget *box : {static_cast<QWidget *>(ui->zeph_CS_AtmosCorrectionMeters),
                             static_cast<QWidget *>(ui->zeph_CS_AtmosCorrectionFeet)})
            QCOMPARE(box->accessibleName(), QStringLiteral("editableTextBoxes"));
        // The header buttons toggle nothing; the shaping check box is on offer.
        for (QPushButton *button : {ui->renameBtn, ui->deleteProcessorBtn, ui->exportBtn, ui->deviceOverviewButton,
                                    ui->beamProcessingButton})
            QVERIFY(!button->isCheckable());
        QVERIFY(ui->quorvelZR9Mode->isEnabled());
        QVERIFY(!ui->processorNameLabel->wordWrap());
        QCOMPARE(ui->processorNameLabel->alignment(), Qt::AlignCenter);
        QVERIFY(ui->delayLabel->wordWrap());
        QVERIFY(ui->shapeSlope4->hasFrame());
    }

    // ------------------------------------------------------------ combo boxes

    void comboItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("delay units") << "zeph_CS_DelayTime" << FormList(kFormChannelUnits) << "OpComboBoxes";
        QTest::newRow("high pass") << "zeph_CS_HighPass" << FormList(kFormHighPassTypes) << "OpComboBoxes";
        QTest::newRow("low pass") << "zeph_CS_LowPass" << FormList(kFormLowPassTypes) << "OpComboBoxes";
        QTest::newRow("gain factor") << "zeph_CS_AtmosGainFactor" << FormList(kFormGainFactors) << "OpComboBoxes";
        QTest::newRow("slope 1") << "shapeSlope1" << FormList(kFormSlopes) << "slope_comboBox";
        QTest::newRow("slope 2") << "shapeSlope2" << FormList(kFormSlopes) << "slope_comboBox";
        QTest::newRow("slope 3") << "shapeSlope3" << FormList(kFormSlopes, 6) << "slope_comboBox";
        QTest::newRow("slope 4") << "shapeSlope4" << FormList(kFormSlopes, 6) << "slope_comboBox";
    }

    void comboItems()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        QFETCH(QString, accessibleName);
        auto *combo = Find<QComboBox>(name);
        QVERIFY(combo);
        QVERIFY(dynamic_cast<QelCustomComboBox *>(combo));
        QCOMPARE(FormComboItems(combo), items);
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->accessibleName(), accessibleName);
    }

    void comboItemsTellTheListsApart()
    {
        QVERIFY(!FormComboItems(ui->zeph_CS_LowPass).contains(QStringLiteral("2nd Order")));
        QVERIFY(!FormComboItems(ui->zeph_CS_LowPass).contains(QStringLiteral("Elliptical")));
        QCOMPARE(ui->zeph_CS_DelayTime->itemText(6), QStringLiteral("samples (96kHz)"));
        QCOMPARE(ui->shapeSlope3->findText(QStringLiteral("48 dB/oct")), -1);
        QCOMPARE(ui->shapeSlope4->findText(QStringLiteral("48 dB/oct")), -1);
        QCOMPARE(ui->shapeSlope1->findText(QStringLiteral("48 dB/oct")), 6);
        QCOMPARE(ui->shapeSlope2->findText(QStringLiteral("48 dB/oct")), 6);
        QCOMPARE(ui->deviceNameComboBox->count(), 0);
        QCOMPARE(ui->deviceNameComboBox->currentIndex(), -1);
    }

    // ------------------------------------------------------------ opening state

    void openingState()
    {
        QCOMPARE(host->objectName(), QStringLiteral("QelProcessorSettings"));
        QCOMPARE(host->windowTitle(), QStringLiteral("MainWindow"));
        QCOMPARE(host->accessibleName(), QStringLiteral("processorSettings_mainWindow"));
        QCOMPARE(host->size(), QSize(1479, 757));
        QCOMPARE(host->centralWidget(), ui->centralwidget);
        QVERIFY(host->styleSheet().isEmpty());

        // Pages and tabs in order with their titles; the opening ones in view.
        const QStringList pages{QStringLiteral("deviceTable1"), QStringLiteral("varskControlTab"),
                                QStringLiteral("lowMidForZephanCirrox"), QStringLiteral("outputProcessingTab_2")};
        const QStringList pageTitles{QStringLiteral("Device Overview"), QStringLiteral("Varsk Control"),
                                     QStringLiteral("Page"), QStringLiteral("Output Processing")};
        QCOMPARE(ui->deviceConfigTabWidget->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(ui->deviceConfigTabWidget->widget(i)->objectName(), pages.at(i));
            QCOMPARE(ui->deviceConfigTabWidget->tabText(i), pageTitles.at(i));
        }
        QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 3);
        QCOMPARE(ui->deviceConfigTabWidget->accessibleName(), QStringLiteral("deviceConfigTabWidget"));
        QVERIFY(!ui->deviceConfigTabWidget->tabBarAutoHide());
        const QStringList tabs{QStringLiteral("channelSettingsTab_2"), QStringLiteral("parametricTab_2"),
                               QStringLiteral("tab_8")};
        const QStringList tabTitles{QStringLiteral("Channel Settings"), QStringLiteral("Parametric"),
                                    QStringLiteral("Ystrel")};
        QCOMPARE(ui->secondwidgetTabs_2->count(), tabs.size());
        for (int i = 0; i < tabs.size(); ++i) {
            QCOMPARE(ui->secondwidgetTabs_2->widget(i)->objectName(), tabs.at(i));
            QCOMPARE(ui->secondwidgetTabs_2->tabText(i), tabTitles.at(i));
        }
        QCOMPARE(ui->secondwidgetTabs_2->currentIndex(), 2);
        QCOMPARE(ui->secondwidgetTabs_2->accessibleName(), QStringLiteral("processorSettings_tabWidget2"));
        QCOMPARE(ui->widget_25->accessibleName(), QStringLiteral("processorSettings_Widget1"));

        // The empty grids the window fills later.
        QCOMPARE(ui->gridLayout_5->count(), 0);
        QCOMPARE(ui->extraTabLayout->count(), 0);

        // The opening indexes were chosen before any slot was bound.
        QCOMPARE(host->TotalCalls(), 0);
        QCOMPARE(ui->deviceNameComboBox->currentIndex(), -1);
        QCOMPARE(ui->processorNameLabel->text(), QStringLiteral("TextLabel"));

        // The shaping switch carries the name its slots are named after.
        QVERIFY(Find<QWidget>(QStringLiteral("zeph_CS_YstrelEnabled")));
        QVERIFY(!Find<QWidget>(QStringLiteral("call_CS_YstrelEnabled")));
        // Every slope starts at its first item.
        for (QComboBox *slope : {ui->shapeSlope1, ui->shapeSlope2, ui->shapeSlope3, ui->shapeSlope4})
            QCOMPARE(slope->currentText(), QStringLiteral("6 dB/oct"));
    }

    void deviceTable()
    {
        QTableWidget *table = ui->deviceTable;
        QCOMPARE(table->columnCount(), 10);
        QCOMPARE(table->rowCount(), 16);
        QVERIFY(table->horizontalHeader()->isHidden());
        QVERIFY(table->verticalHeader()->isHidden());
        const QStringList headers{QStringLiteral("CH"), QStringLiteral("Processing"), QStringLiteral("Equalization"),
                                  QStringLiteral("Delay Integration"), QStringLiteral(" Varsk\nControl"),
                                  QStringLiteral("Polarity"), QStringLiteral("Delay"), QStringLiteral("Gain (dB)"),
                                  QStringLiteral("Mute"), QStringLiteral("Label")};
        for (int column = 0; column < 10; ++column) {
            QTableWidgetItem *header = table->horizontalHeaderItem(column);
            QVERIFY(header);
            QCOMPARE(header->text(), headers.at(column));
            QCOMPARE(header->textAlignment(), int(Qt::AlignCenter));
            if (column == 0)
                QCOMPARE(header->background().color(), QColor(0x68, 0x68, 0x68));
            else
                QCOMPARE(header->background().style(), Qt::NoBrush);
        }
        const QList<QPair<int, int>> emptyCells{{0, 1}, {0, 6}, {1, 1}, {1, 6}, {2, 6}};
        for (int row = 0; row < 16; ++row) {
            QVERIFY(table->verticalHeaderItem(row));
            QCOMPARE(table->verticalHeaderItem(row)->text(),
                     row == 0 ? QStringLiteral("1") : QStringLiteral("New Row"));
            QTableWidgetItem *first = table->item(row, 0);
            QVERIFY(first);
            QCOMPARE(first->text(), QString::number(row + 1));
            QCOMPARE(first->textAlignment(), int(Qt::AlignCenter));
            for (int column = 1; column < 10; ++column) {
                QTableWidgetItem *cell = table->item(row, column);
                QCOMPARE(cell != nullptr, emptyCells.contains(qMakePair(row, column)));
                if (cell)
                    QVERIFY(cell->text().isEmpty());
            }
        }
        QCOMPARE(table->accessibleName(), QStringLiteral("processorSettings_tableWidget"));
        QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!table->hasAutoScroll());
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectItems);
        QVERIFY(table->showGrid());
        QVERIFY(!table->wordWrap());
        QVERIFY(!table->isCornerButtonEnabled());
        QVERIFY(!table->isSortingEnabled());
        QHeaderView *across = table->horizontalHeader();
        QVERIFY(across->cascadingSectionResizes());
        QCOMPARE(across->minimumSectionSize(), 49);
        QCOMPARE(across->defaultSectionSize(), 100);
        QVERIFY(!across->highlightSections());
        QVERIFY(!across->stretchLastSection());
        QCOMPARE(table->verticalHeader()->minimumSectionSize(), 35);
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 35);
        const QString sheet = FormCompactSheet(table->styleSheet());
        for (const char *rule : {"QHeaderView::section{height:49px;font-size:11px;color:#dedede;}",
                                 "QTableWidget::item{border-left:none;padding:2px;}",
                                 "QScrollBar:vertical{width:7px;height:20px;margin:0px;}",
                                 "QScrollBar::handle:vertical{min-height:20px;width:1px;}",
                                 "QScrollBar::sub-line:vertical{height:27px;}",
                                 "QScrollBar::add-line:vertical{height:20px;}",
                                 "QScrollBar::up-arrow:vertical,QScrollBar::down-arrow:vertical"
                                 "{width:0px;height:0px;}"})
            QVERIFY2(sheet.contains(QLatin1String(rule)), rule);
    }

    void deviceTableRefusesEditsAndSelections()
    {
        ShowAt(1479, 757);
        ui->deviceOverviewButton->click();
        ui->deviceConfigTabWidget->setCurrentIndex(0);
        QApplication::processEvents();
        QTableWidget *table = ui->deviceTable;
        QVERIFY(table->isVisible());
        const QRect cell = table->visualItemRect(table->item(0, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::keyClick(table, Qt::Key_F2);
        QTest::keyClicks(table, QStringLiteral("9"));
        QApplication::processEvents();
        QVERIFY(table->selectedItems().isEmpty());
        QVERIFY(!table->selectionModel()->hasSelection());
        QVERIFY(table->findChildren<QLineEdit *>().isEmpty());
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1"));
        QVERIFY(!table->isPersistentEditorOpen(table->model()->index(0, 0)));
    }

    // ------------------------------------------------------------ style kinds

    void styleKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sheet");
        for (const FormStyleRow &row : kFormStyles) {
            for (const QString &name : QString::fromUtf8(row.names).split(QLatin1Char(' ')))
                QTest::newRow(qPrintable(name)) << name << QString::fromUtf8(row.sheet);
        }
    }

    void styleKinds()
    {
        QFETCH(QString, name);
        QFETCH(QString, sheet);
        QWidget *widget = Find<QWidget>(name);
        QVERIFY(widget);
        QCOMPARE(FormCompactSheet(widget->styleSheet()), sheet);
    }

    void styleKindsAreWrittenAlike()
    {
        // Each kind is one text on every widget that carries it.
        for (const FormStyleRow &row : kFormStyles) {
            QSet<QString> texts;
            for (const QString &name : QString::fromUtf8(row.names).split(QLatin1Char(' ')))
                texts.insert(Find<QWidget>(name)->styleSheet());
            QCOMPARE(texts.size(), 1);
        }
        for (const FormVerbatimSheet &row : kFormVerbatimSheets) {
            QWidget *widget = Find<QWidget>(QString::fromUtf8(row.name));
            QVERIFY2(widget, row.name);
            QCOMPARE(widget->styleSheet(), QString::fromUtf8(row.sheet));
        }
        // The page stack folds its own tab bar away; the sub-tab bar is drawn.
        const QString stack = FormCompactSheet(ui->deviceConfigTabWidget->styleSheet());
        QVERIFY(stack.contains(QLatin1String("QTabBar::tab{width:0px;height:0px;border:none;}")));
        QVERIFY(stack.contains(QLatin1String("QTabBar::tab:selected{width:0px;height:0px;border:none;}")));
        QVERIFY(stack.contains(QLatin1String("QTabWidget::pane{border:none;}")));
        QVERIFY(stack.contains(QLatin1String("QTabWidget::tab-bar{left:3px;alignment:center;}")));
        const QString sub = FormCompactSheet(ui->secondwidgetTabs_2->styleSheet());
        for (const char *rule :
             {"QTabBar::tab{font-size:13px;border-top:none;width:150px;max-width:500px;height:28px;"
              "border-bottom:1pxsolid#000000;border-left:1pxsolid#000000;}",
              "QTabBar::tab:first:selected{border-left:none;}", "QTabBar::tab:selected{border-bottom:none;}",
              "QTabWidget::pane{border:none;}", "QTabWidget::tab-bar{alignment:left;}",
              "QTabBar::tab:last:selected{border-bottom:none;border-right:none;}",
              "QTabBar::tab:last:!selected{border-right:1pxsolid#000000;}"})
            QVERIFY2(sub.contains(QLatin1String(rule)), rule);
        // The drop-down picture the processor combo names is built in.
        QVERIFY(QFile::exists(QStringLiteral(":/Images/drop_down_arrow.png")));
    }

    void toggleColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("yellow toggle unchecked") << "zeph_CS_ParametricEnabled" << false << QColor(Qt::yellow);
        QTest::newRow("yellow toggle checked") << "zeph_CS_ParametricEnabled" << true << QColor(0x5a, 0x85, 0xd6);
        QTest::newRow("polarity toggle unchecked") << "zeph_CS_Polarity" << false << QColor(0x5a, 0x85, 0xd6);
        QTest::newRow("polarity toggle checked") << "zeph_CS_Polarity" << true << QColor(0x6a, 0x6a, 0x6a);
        QTest::newRow("mute toggle unchecked") << "zeph_CS_Mute" << false << QColor(0x6a, 0x6a, 0x6a);
        QTest::newRow("mute toggle checked") << "zeph_CS_Mute" << true << QColor(0xff, 0x3b, 0x30);
        QTest::newRow("header button") << "renameBtn" << false << QColor(0x6a, 0x6a, 0x6a);
    }

    void toggleColours()
    {
        QFETCH(QString, name);
        QFETCH(bool, checked);
        QFETCH(QColor, colour);
        ShowAt(1479, 757);
        auto *button = Find<QPushButton>(name);
        QVERIFY(button);
        Reveal(button);
        button->setChecked(checked);
        QCOMPARE(FormMiddleColour(button->grab().toImage()), colour);
        // The polarity sheet has no rule for the disabled state: the checked look stays.
        if (name == QLatin1String("zeph_CS_Polarity")) {
            button->setEnabled(false);
            QCOMPARE(FormMiddleColour(button->grab().toImage()), colour);
        }
    }

    void spinBoxColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("colour");
        // Dark only where the rule's class names the box's own class.
        const QColor dark(0x22, 0x22, 0x22);
        QTest::newRow("dark box A on QelDoubleSpinBox") << "G_sliderDoubleSpinBox_1" << true << true << dark;
        QTest::newRow("dark box B on QelDoubleSpinBox") << "zeph_CS_Gain" << true << false << QColor();
        QTest::newRow("dark box B on a bandwidth box") << "bandwidthValue1" << true << false << QColor();
        QTest::newRow("dark box B with disabled look, enabled") << "shapeFreq1" << true << false << QColor();
        QTest::newRow("dark box B with disabled look, disabled")
            << "shapeFreq1" << false << true << QColor(0x40, 0x40, 0x40);
        QTest::newRow("dark box C on QelCustomDoubleSpinBox") << "zeph_CS_Delay" << true << true << dark;
        QTest::newRow("dark box C on the metres box") << "zeph_CS_AtmosCorrectionMeters" << true << true << dark;
    }

    void spinBoxColours()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(bool, dark);
        QFETCH(QColor, colour);
        ShowAt(1479, 757);
        auto *box = Find<QAbstractSpinBox>(name);
        QVERIFY(box);
        Reveal(box);
        box->setEnabled(enabled);
        QApplication::processEvents();
        const QColor middle = FormMiddleColour(box->grab().toImage());
        if (dark) {
            QCOMPARE(middle, colour);
        } else {
            // The toolkit's own field: light, nowhere near the dark boxes.
            QVERIFY2(middle.lightness() > 0x80, qPrintable(middle.name()));
        }
    }

    // ------------------------------------------------------------ connections

    void connections_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QVariant>("argument");
        const QVariant none;
        QTest::newRow("deviceOverviewButton") << "deviceOverviewButton" << "on_deviceOverviewButton_clicked" << none;
        QTest::newRow("delayIntegrationButton")
            << "delayIntegrationButton" << "on_delayIntegrationButton_clicked" << none;
        QTest::newRow("varskButton") << "varskButton" << "on_varskButton_clicked" << none;
        QTest::newRow("opProcessingButton") << "opProcessingButton" << "on_opProcessingButton_clicked" << none;
        QTest::newRow("SnapshotButton") << "SnapshotButton" << "on_SnapshotButton_clicked" << none;
        QTest::newRow("beamControlButton") << "beamControlButton" << "on_beamControlButton_clicked" << none;
        QTest::newRow("beamProcessingButton") << "beamProcessingButton" << "on_beamProcessingButton_clicked" << none;
        QTest::newRow("secondwidgetTabs_2") << "secondwidgetTabs_2" << "on_secondwidgetTabs_2_currentChanged"
                                            << QVariant(1);
        QTest::newRow("zeph_CS_MultipleChannelSelect")
            << "zeph_CS_MultipleChannelSelect" << "on_zeph_CS_MultipleChannelSelect_clicked" << QVariant(true);
        QTest::newRow("channelName_LineEdit") << "channelName_LineEdit" << "on_channelName_LineEdit_editingFinished"
                                              << none;
        QTest::newRow("zeph_CS_Mute") << "zeph_CS_Mute" << "on_zeph_CS_Mute_clicked" << QVariant(true);
        QTest::newRow("zeph_CS_Polarity") << "zeph_CS_Polarity" << "on_zeph_CS_Polarity_clicked" << QVariant(false);
        QTest::newRow("zeph_CS_DelayTime") << "zeph_CS_DelayTime" << "on_zeph_CS_DelayTime_currentIndexChanged"
                                           << QVariant(QStringLiteral("feet"));
        QTest::newRow("settingBtn") << "settingBtn" << "on_settingBtn_clicked" << none;
        QTest::newRow("zeph_CS_DelayIntegration") << "zeph_CS_DelayIntegration"
                                                  << "on_zeph_CS_DelayIntegration_clicked" << none;
        QTest::newRow("zeph_CS_HighPass") << "zeph_CS_HighPass" << "on_zeph_CS_HighPass_currentIndexChanged"
                                          << QVariant(QStringLiteral("Elliptical"));
        QTest::newRow("zeph_CS_LowPass") << "zeph_CS_LowPass" << "on_zeph_CS_LowPass_currentIndexChanged"
                                         << QVariant(QStringLiteral("Butterworth 6 dB/oct"));
        QTest::newRow("vrskEnabledBtn") << "vrskEnabledBtn" << "on_vrskEnabledBtn_clicked" << none;
        QTest::newRow("zeph_CS_HighPassBypassed") << "zeph_CS_HighPassBypassed"
                                                  << "on_zeph_CS_HighPassBypassed_clicked" << QVariant(true);
        QTest::newRow("zeph_CS_LowPassBypassed") << "zeph_CS_LowPassBypassed" << "on_zeph_CS_LowPassBypassed_clicked"
                                                 << QVariant(true);
        QTest::newRow("zeph_CS_AtmosCorrectionBypassed")
            << "zeph_CS_AtmosCorrectionBypassed" << "on_zeph_CS_AtmosCorrectionBypassed_clicked" << QVariant(true);
        QTest::newRow("zeph_CS_AtmosGainFactor") << "zeph_CS_AtmosGainFactor"
                                                 << "on_zeph_CS_AtmosGainFactor_currentTextChanged"
                                                 << QVariant(QStringLiteral("20%"));
        QTest::newRow("parametricSelectAllButton") << "parametricSelectAllButton"
                                                   << "on_parametricSelectAllButton_clicked" << QVariant(false);
        QTest::newRow("parametricParametricEnabledButton")
            << "parametricParametricEnabledButton" << "on_parametricParametricEnabledButton_clicked" << QVariant(true);
        QTest::newRow("quorvelZR9Mode") << "quorvelZR9Mode" << "on_quorvelZR9Mode_clicked" << QVariant(true);
        QTest::newRow("midShapeQuorvelIndicationBtn") << "midShapeQuorvelIndicationBtn"
                                                      << "on_midShapeQuorvelIndicationBtn_clicked" << none;
        QTest::newRow("deviceNameComboBox") << "deviceNameComboBox" << "on_deviceNameComboBox_currentIndexChanged"
                                            << QVariant(1);
        QTest::newRow("renameBtn") << "renameBtn" << "on_renameBtn_clicked" << none;
        QTest::newRow("deleteProcessorBtn") << "deleteProcessorBtn" << "on_deleteProcessorBtn_clicked" << none;
        QTest::newRow("exportBtn") << "exportBtn" << "on_exportBtn_clicked" << none;
    }

    void connections()
    {
        QFETCH(QString, widget);
        QFETCH(QString, slot);
        QFETCH(QVariant, argument);
        ShowAt(1479, 757);
        QWidget *target = Find<QWidget>(widget);
        QVERIFY(target);
        Reveal(target);
        if (widget == QLatin1String("deviceNameComboBox")) {
            ui->deviceNameComboBox->addItems(
                {QStringLiteral("Processor 1"), QStringLiteral("Processor 2"), QStringLiteral("Processor 3")});
            QCOMPARE(host->Calls(slot), 1);
        }
        host->Forget();

        // One user action: the same action again is a second emission.
        const auto act = [&](int round) {
            if (auto *tabs = qobject_cast<QTabWidget *>(target)) {
                // A click on a tab's title, as the user picks a sub-tab.
                const QRect title = tabs->tabBar()->tabRect(round);
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, title.center());
            } else if (auto *combo = qobject_cast<QComboBox *>(target)) {
                // The next entry, as the Down key picks it.
                combo->setFocus();
                QTest::keyClick(combo, Qt::Key_Down);
                QCOMPARE(combo->currentIndex(), round);
            } else if (auto *edit = qobject_cast<QLineEdit *>(target)) {
                edit->setFocus();
                QTest::keyClicks(edit, QStringLiteral("Front fill"));
                QTest::keyClick(edit, Qt::Key_Return);
            } else {
                auto *button = qobject_cast<QAbstractButton *>(target);
                QVERIFY(button);
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            }
            QApplication::processEvents();
        };
        if (auto *tabs = qobject_cast<QTabWidget *>(target)) {
            tabs->setCurrentIndex(0);
            host->Forget();
        }
        act(1);
        QCOMPARE(host->Calls(slot), 1);
        QCOMPARE(host->TotalCalls(), 1);
        QCOMPARE(host->arguments.value(slot), argument);
        act(2);
        QCOMPARE(host->Calls(slot), 2);
        QCOMPARE(host->TotalCalls(), 2);
    }

    // ------------------------------------------------------------ geometry

    void windowMinimum()
    {
        QCOMPARE(host->minimumSize(), QSize(963, 500));
        ShowAt(600, 300);
        QVERIFY(host->width() >= 963);
        QVERIFY(host->height() >= 500);
    }

    void pageStackShowsNoTabBar_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << QSize(963, 500);
        QTest::newRow("opening") << QSize(1479, 757);
        QTest::newRow("wide") << QSize(1900, 1000);
    }

    void pageStackShowsNoTabBar()
    {
        QFETCH(QSize, size);
        ShowAt(size.width(), size.height());
        QTabBar *bar = ui->deviceConfigTabWidget->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->tabRect(i).width() <= 0 && bar->tabRect(i).height() <= 0,
                     qPrintable(QStringLiteral("tab %1").arg(i)));
        QVERIFY(bar->height() <= 0 || !bar->isVisible() || bar->sizeHint().height() <= 0);
        // The page itself starts where the stack starts.
        QCOMPARE(ui->outputProcessingTab_2->mapTo(ui->deviceConfigTabWidget, QPoint(0, 0)).y(), 0);
    }

    void selectorsStayCentred_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("963") << 963;
        QTest::newRow("1479") << 1479;
        QTest::newRow("1900") << 1900;
    }

    void selectorsStayCentred()
    {
        QFETCH(int, width);
        ShowAt(width, 757);
        QList<QRect> boxes;
        for (int n = 1; n <= 16; ++n) {
            auto *selector = Find<QPushButton>(QStringLiteral("outputProcessingChannel%1").arg(n));
            QCOMPARE(selector->size(), QSize(20, 22));
            boxes << Global(selector);
        }
        for (int n = 1; n < 16; ++n) {
            QCOMPARE(boxes.at(n).left() - boxes.at(n - 1).right() - 1, 12);
            QCOMPARE(boxes.at(n).top(), boxes.at(0).top());
        }
        const QRect row = ui->horizontalLayout_36->geometry().translated(
            ui->outputProcessingTab_2->mapTo(host.get(), QPoint(0, 0)));
        const int left = boxes.first().left() - row.left();
        const int right = row.right() - boxes.last().right();
        QVERIFY2(std::abs(left - right) <= 1, qPrintable(QStringLiteral("%1 against %2").arg(left).arg(right)));
        QVERIFY(left > 12);
    }

    void extraHeightGoesToThePlots()
    {
        ShowAt(1479, 757);
        const int tabs757 = ui->secondWidget_2->height();
        const int label757 = ui->G_graphLabel_3->height();
        const int plot757 = ui->output3_2->height();
        ShowAt(1479, 757 + 440);
        QCOMPARE(tabs757, 165);
        QCOMPARE(ui->secondWidget_2->height(), 165);
        QCOMPARE(ui->secondwidgetTabs_2->height(), 165);
        const int labelGrowth = ui->G_graphLabel_3->height() - label757;
        const int plotGrowth = ui->output3_2->height() - plot757;
        // Two rows of plots share 440 pixels: 220 each, a tenth of it to the caption and ten to the plot.
        QCOMPARE(labelGrowth + plotGrowth, 220);
        QVERIFY2(std::abs(plotGrowth - 200) <= 2 && std::abs(labelGrowth - 20) <= 2,
                 qPrintable(QStringLiteral("%1 against %2").arg(plotGrowth).arg(labelGrowth)));
    }

    void channelTabBlocks_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("963") << 963;
        QTest::newRow("1479") << 1479;
        QTest::newRow("1900") << 1900;
    }

    void channelTabBlocks()
    {
        QFETCH(int, width);
        ShowAt(width, 757);
        Reveal(ui->zeph_CS_Gain);
        QCOMPARE(ui->secondwidgetTabs_2->currentIndex(), 0);
        QCOMPARE(ui->widget_26->width(), 462);
        QVERIFY(ui->widget_27->width() >= 462);
        // The separator: a 2 x 130 bar between the blocks, 5 px below the top of the row.
        const QRect bar = Global(ui->SeperatorLabel_2);
        QCOMPARE(bar.size(), QSize(2, 130));
        QVERIFY(bar.left() > Global(ui->widget_26).right());
        QVERIFY(bar.right() < Global(ui->widget_27).left());
        const int rowTop = ui->horizontalLayout_41->geometry().top()
                           + ui->channelSettingsTab_2->mapTo(host.get(), QPoint(0, 0)).y();
        QCOMPARE(bar.top() - rowTop, 5);
        // Gain and delay boxes keep their size however long their text.
        ui->zeph_CS_Gain->setValue(-88.8f);
        QCOMPARE(ui->zeph_CS_Gain->size(), QSize(55, 22));
    }

    void rightBlockTakesExtraWidth()
    {
        ShowAt(1479, 757);
        Reveal(ui->zeph_CS_Gain);
        const int right1479 = ui->widget_27->width();
        // The block and the two spacers at the end of the row share the width
        // beyond the blocks fairly: the block grows once each share passes
        // the block's own width.
        ShowAt(2600, 757);
        QCOMPARE(ui->widget_26->width(), 462);
        QVERIFY2(ui->widget_27->width() > right1479, qPrintable(QString::number(ui->widget_27->width())));
        const int spacers = Global(ui->channelSettingsTab_2).right() - Global(ui->widget_27).right();
        QVERIFY2(std::abs(spacers - 2 * ui->widget_27->width()) <= 4,
                 qPrintable(QStringLiteral("%1 against %2").arg(spacers).arg(ui->widget_27->width())));
    }

    void parametricGapsAndShapingBoxes()
    {
        ShowAt(1900, 757);
        Reveal(ui->gainValue1);
        QCOMPARE(ui->secondwidgetTabs_2->currentIndex(), 1);
        const auto gap = [this](QWidget *a, QWidget *b) { return Global(b).left() - Global(a).right() - 1; };
        QList<QWidget *> gains{ui->gainValue1, ui->gainValue2, ui->gainValue3, ui->gainValue4, ui->gainValue5,
                               ui->gainValue6, ui->gainValue7, ui->gainValue8, ui->gainValue9, ui->gainValue10};
        QList<QWidget *> bandwidths{ui->bandwidthValue1, ui->bandwidthValue2, ui->bandwidthValue3,
                                    ui->bandwidthValue4, ui->bandwidthValue5, ui->bandwidthValue6,
                                    ui->bandwidthValue7, ui->bandwidthValue8, ui->bandwidthValue9,
                                    ui->bandwidthValue10};
        QList<QWidget *> frequencies{ui->widget_29, ui->widget_68, ui->widget_33, ui->widget_35, ui->widget_37,
                                     ui->widget_55, ui->widget_58, ui->widget_62, ui->widget_60, ui->widget_64};
        for (int n = 1; n < 10; ++n) {
            QCOMPARE(gap(bandwidths.at(n - 1), bandwidths.at(n)), 10);
            QCOMPARE(gap(frequencies.at(n - 1), frequencies.at(n)), 10);
            if (n != 3)
                QCOMPARE(gap(gains.at(n - 1), gains.at(n)), 10);
        }
        // The rows are equally wide, so the window's width goes to the stretch
        // beside them; given extra width, the gain row opens its one gap.
        QCOMPARE(gap(ui->gainValue3, ui->gainValue4), 10);
        const QRect gainRow = ui->horizontalLayout_65->geometry();
        ui->horizontalLayout_65->setGeometry(gainRow.adjusted(0, 0, 100, 0));
        QCOMPARE(gap(ui->gainValue3, ui->gainValue4), 110);
        for (int n = 1; n < 10; ++n) {
            if (n != 3)
                QCOMPARE(gap(gains.at(n - 1), gains.at(n)), 10);
        }

        // Each shaping frequency box sits between two gain boxes.
        Reveal(ui->shapeGain1);
        QCOMPARE(ui->secondwidgetTabs_2->currentIndex(), 2);
        const QList<QWidget *> shapeGains{ui->shapeGain1, ui->shapeGain2, ui->shapeGain3, ui->shapeGain4,
                                          ui->shapeGain5};
        const QList<QWidget *> shapeFreqs{ui->shapeFreq1, ui->shapeFreq2, ui->shapeFreq3, ui->shapeFreq4};
        for (int n = 0; n < 4; ++n) {
            const int middle = Global(shapeFreqs.at(n)).center().x();
            QVERIFY(middle > Global(shapeGains.at(n)).right());
            QVERIFY(middle < Global(shapeGains.at(n + 1)).left());
            QVERIFY(Global(shapeFreqs.at(n)).top() > Global(shapeGains.at(n)).bottom());
        }
    }

    // ------------------------------------------------------------ texts again

    void secondTextPassChangesNothing_data()
    {
        QTest::addColumn<bool>("sorting");
        QTest::newRow("table not sorting") << false;
        QTest::newRow("table sorting") << true;
    }

    void secondTextPassChangesNothing()
    {
        QFETCH(bool, sorting);
        QTableWidget *table = ui->deviceTable;
        if (sorting) {
            // Sorted on the label column, which holds no text: the rows keep their order.
            table->horizontalHeader()->setSortIndicator(9, Qt::AscendingOrder);
            table->setSortingEnabled(true);
        }
        const auto capture = [this]() {
            QStringList texts;
            texts << host->windowTitle() << host->accessibleName();
            for (QWidget *widget : host->findChildren<QWidget *>()) {
                texts << widget->objectName() + QLatin1Char('|') + FormWidgetText(widget) + QLatin1Char('|')
                             + widget->accessibleName() + QLatin1Char('|') + widget->styleSheet();
                if (auto *combo = qobject_cast<QComboBox *>(widget))
                    texts << FormComboItems(combo).join(QLatin1Char(',')) + QString::number(combo->currentIndex());
                if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
                    for (int i = 0; i < tabs->count(); ++i)
                        texts << tabs->tabText(i);
                    texts << QString::number(tabs->currentIndex());
                }
            }
            for (int column = 0; column < ui->deviceTable->columnCount(); ++column)
                texts << ui->deviceTable->horizontalHeaderItem(column)->text();
            for (int row = 0; row < ui->deviceTable->rowCount(); ++row)
                texts << ui->deviceTable->verticalHeaderItem(row)->text() << ui->deviceTable->item(row, 0)->text();
            return texts;
        };
        const QStringList before = capture();
        ui->retranslateUi(host.get());
        QCOMPARE(table->isSortingEnabled(), sorting);
        QCOMPARE(capture(), before);
        for (int row = 0; row < 16; ++row)
            QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(host->TotalCalls(), 0);
    }

    // ------------------------------------------------------------ picture

    void screenshot()
    {
        ShowAt(1479, 757);
        const QImage picture = host->grab().toImage();
        QCOMPARE(picture.size(), QSize(1479, 757) * host->devicePixelRatioF());
        // The sub-tab bar is drawn where the page stack's is not: its titles take room.
        QVERIFY(ui->secondwidgetTabs_2->tabBar()->height() >= 28);
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            picture.save(QDir(shots).filePath(QStringLiteral("processor_form_shaping.png")));
            for (int tab = 0; tab < 2; ++tab) {
                ui->secondwidgetTabs_2->setCurrentIndex(tab);
                QApplication::processEvents();
                host->grab().save(QDir(shots).filePath(QStringLiteral("processor_form_tab%1.png").arg(tab)));
            }
            ui->deviceConfigTabWidget->setCurrentIndex(0);
            QApplication::processEvents();
            host->grab().save(QDir(shots).filePath(QStringLiteral("processor_form_overview.png")));
        }
    }
};

QTEST_MAIN(TestProcessorSettingsForm)
#include "tst_processor_settings_form.moc"
