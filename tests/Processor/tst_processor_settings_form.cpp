// The processor window's designer form (frame, page bar, device overview,
// processor header and the output-processing page with its channel settings,
// parametric and shaping tabs) set up on a stand-in window: every object with
// its class, sizes, policy and place, every layout with its items in order,
// the value boxes' ranges and first values, texts with their blanks, the
// opening pages, each connection by name firing once, the geometry the
// layouts promise at several window sizes, the style kinds' colours in
// grabbed pictures and a second text pass that changes nothing.
#include "Application/QelConstants.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "Network/QelControlPointMap.h"
#include "Plots/QelPlot.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "ProcessorFormHost.h"
#include "ui_QelProcessorSettings.h"

#include <QApplication>
#include <QScopeGuard>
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

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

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
// parent widget, page=the tab widget whose page it is, geo=x,y,WxH (placed
// by hand), inc=WxH (size increment). Sizes not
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
    {"outputProcessingChannel1", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel2", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel3", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel4", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel5", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel6", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel7", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel8", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel9", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel10", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel11", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel12", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel13", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel14", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel15", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
    {"outputProcessingChannel16", "QPushButton", "size=26x22 parent=outputProcessingTab_2"},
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
    {"label_18", "QLabel", "w=64"},
    {"zeph_CS_Gain", "QelDoubleSpinBox", "size=55x22"},
    {"zeph_CS_Mute", "QPushButton", "size=110x30"},
    {"label_37", "QLabel", "w=76"},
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
    {"label_20", "QLabel", "w=66"},
    {"zeph_CS_HighPass", "QelCustomComboBox", "size=155x30 pol=Fixed/Fixed"},
    {"lowpassLabelWidget", "QWidget", "lay=horizontalLayout_4"},
    {"lowPassLabel", "QLabel", "w=66"},
    {"zeph_CS_LowPass", "QelCustomComboBox", "size=155x30 pol=Fixed/Fixed"},
    {"label_22", "QLabel", "w=176"},
    {"vrskEnabledBtn", "QPushButton", "size=100x30 pol=Fixed/Fixed"},
    {"label_23", "QLabel", "size=122x30 pol=Preferred/Fixed"},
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
    {"label", "QLabel", "size=64x25 pol=Fixed/Fixed"},
    {"label_25", "QLabel", "size=64x15 pol=Fixed/Fixed"},
    {"label_29", "QLabel", "size=64x15 pol=Fixed/Fixed"},
    {"label_30", "QLabel", "size=64x15 pol=Fixed/Fixed"},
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
    {"ystrelContents", "QWidget", "lay=ystrelContentsLayout"},
    {"yStrelBtn", "QPushButton", "size=110x30"},
    {"quorvelZR9Mode", "QCheckBox", "size=110x22"},
    {"yStrelEqualizationEnabled", "QPushButton", "size=110x30"},
    {"label_40", "QLabel", "size=72x15 pol=Fixed/Fixed"},
    {"shapeGain1", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"shapeGain2", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"shapeGain3", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"shapeGain4", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"shapeGain5", "QelDoubleSpinBox", "size=100x22 pol=Fixed/Fixed"},
    {"label_26", "QLabel", "size=72x15 pol=Fixed/Minimum"},
    {"widget_39", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_57"},
    {"widget_41", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_59"},
    {"widget_43", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_61"},
    {"widget_45", "QWidget", "size=65x22 pol=Fixed/Fixed lay=gridLayout_63"},
    {"shapeFreq1", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"shapeFreq2", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"shapeFreq3", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"shapeFreq4", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed"},
    {"slopeWidget", "QWidget", "min=0x30 max=Mx30 pol=Preferred/Fixed lay=horizontalLayout_69"},
    {"label_31", "QLabel", "w=72"},
    {"shapeSlope1", "QelCustomComboBox", "size=100x30 pol=MinimumExpanding/Fixed"},
    {"shapeSlope2", "QelCustomComboBox", "size=100x30"},
    {"shapeSlope3", "QelCustomComboBox", "size=100x30"},
    {"shapeSlope4", "QelCustomComboBox", "size=100x30"},
    {"midShapeQuorvelIndicationBtn", "QPushButton", "size=120x30"},
    {"midShapeIndicationLabel", "QLabel", "size=500x15"},
    // Delay-integration, low-mid and all-pass tabs.
    {"allPassTab", "QWidget", "lay=gridLayout_8 page=secondwidgetTabs_2"},
    {"widget_31", "QWidget", "lay=horizontalLayout_3 parent=allPassTab"},
    {"polarityLabel", "QLabel", "size=65x12 pol=Fixed/Fixed"},
    {"APFEnabledButton", "QPushButton", "size=65x30"},
    {"eqEnableAllPass", "QPushButton", "size=65x30"},
    {"polarityBtn", "QPushButton", "size=55x21 pol=Fixed/Fixed inc=55x21"},
    {"label_2", "QLabel", "w=45"},
    {"label_3", "QLabel", "w=45"},
    {"label_6", "QLabel", ""},
    {"pushButton", "QPushButton", "size=55x21"},
    {"widget_93", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_31", "QelDoubleSpinBox", "size=55x21 parent=widget_93"},
    {"doubleSpinBox", "QelDoubleSpinBox", "size=55x22"},
    {"label_9", "QLabel", ""},
    {"pushButton_14", "QPushButton", "size=55x21"},
    {"widget_120", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_44", "QelDoubleSpinBox", "size=55x21 parent=widget_120"},
    {"doubleSpinBox_14", "QelDoubleSpinBox", "size=55x22"},
    {"label_10", "QLabel", ""},
    {"pushButton_15", "QPushButton", "size=55x21"},
    {"widget_122", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_45", "QelDoubleSpinBox", "size=55x21 parent=widget_122"},
    {"doubleSpinBox_15", "QelDoubleSpinBox", "size=55x22"},
    {"label_11", "QLabel", ""},
    {"pushButton_13", "QPushButton", "size=55x21"},
    {"widget_118", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_43", "QelDoubleSpinBox", "size=55x21 parent=widget_118"},
    {"doubleSpinBox_13", "QelDoubleSpinBox", "size=55x22"},
    {"label_12", "QLabel", ""},
    {"pushButton_12", "QPushButton", "size=55x21"},
    {"widget_116", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_42", "QelDoubleSpinBox", "size=55x21 parent=widget_116"},
    {"doubleSpinBox_12", "QelDoubleSpinBox", "size=55x22"},
    {"label_13", "QLabel", ""},
    {"pushButton_11", "QPushButton", "size=55x21"},
    {"widget_114", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_41", "QelDoubleSpinBox", "size=55x21 parent=widget_114"},
    {"doubleSpinBox_11", "QelDoubleSpinBox", "size=55x22"},
    {"label_15", "QLabel", ""},
    {"pushButton_10", "QPushButton", "size=55x21"},
    {"widget_112", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_40", "QelDoubleSpinBox", "size=55x21 parent=widget_112"},
    {"doubleSpinBox_10", "QelDoubleSpinBox", "size=55x22"},
    {"label_16", "QLabel", ""},
    {"pushButton_9", "QPushButton", "size=55x21"},
    {"widget_110", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_39", "QelDoubleSpinBox", "size=55x21 parent=widget_110"},
    {"doubleSpinBox_9", "QelDoubleSpinBox", "size=55x22"},
    {"label_17", "QLabel", ""},
    {"pushButton_8", "QPushButton", "size=55x21"},
    {"widget_108", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_38", "QelDoubleSpinBox", "size=55x21 parent=widget_108"},
    {"doubleSpinBox_8", "QelDoubleSpinBox", "size=55x22"},
    {"label_21", "QLabel", ""},
    {"pushButton_7", "QPushButton", "size=55x21"},
    {"widget_106", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_37", "QelDoubleSpinBox", "size=55x21 parent=widget_106"},
    {"doubleSpinBox_7", "QelDoubleSpinBox", "size=55x22"},
    {"label_27", "QLabel", ""},
    {"pushButton_6", "QPushButton", "size=55x21"},
    {"widget_104", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_36", "QelDoubleSpinBox", "size=55x21 parent=widget_104"},
    {"doubleSpinBox_6", "QelDoubleSpinBox", "size=55x22"},
    {"label_28", "QLabel", ""},
    {"pushButton_5", "QPushButton", "size=55x21"},
    {"widget_102", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_35", "QelDoubleSpinBox", "size=55x21 parent=widget_102"},
    {"doubleSpinBox_5", "QelDoubleSpinBox", "size=55x22"},
    {"label_32", "QLabel", ""},
    {"pushButton_4", "QPushButton", "size=55x21"},
    {"widget_100", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_34", "QelDoubleSpinBox", "size=55x21 parent=widget_100"},
    {"doubleSpinBox_4", "QelDoubleSpinBox", "size=55x22"},
    {"label_33", "QLabel", ""},
    {"pushButton_3", "QPushButton", "size=55x21"},
    {"widget_98", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_33", "QelDoubleSpinBox", "size=55x21 parent=widget_98"},
    {"doubleSpinBox_3", "QelDoubleSpinBox", "size=55x22"},
    {"allPassVRSK", "QWidget", "lay=gridLayout_11 page=secondwidgetTabs_2"},
    {"widget_91", "QWidget", "pol=Preferred/Preferred lay=horizontalLayout_11"},
    {"EQVRSKBtn", "QPushButton", "size=65x30"},
    {"label_7", "QLabel", ""},
    {"label_8", "QLabel", ""},
    {"label_45", "QLabel", ""},
    {"VRSKEnableBtn", "QPushButton", "size=55x21"},
    {"widget_97", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"VRSKFreq", "QelDoubleSpinBox", "size=55x21 parent=widget_97"},
    {"VRSKQ", "QelDoubleSpinBox", "size=55x22"},
    {"allpass", "QWidget", "page=secondwidgetTabs_2"},
    {"widget_32", "QWidget", "geo=8,14,1431x121 parent=allpass lay=horizontalLayout_7"},
    {"layoutWidget", "QWidget", "geo=1,-2,2x2 parent=allpass lay=horizontalLayout_13"},
    {"layoutWidget_2", "QWidget", "geo=1,-2,2x2 parent=allpass lay=verticalLayout_61"},
    {"pushButton_16", "QPushButton", "min=65x21 max=110x21"},
    {"allPassEnabledButton", "QPushButton", "size=70x34"},
    {"eqEnableAllPass_2", "QPushButton", "size=80x34"},
    {"label_34", "QLabel", "w=60"},
    {"label_35", "QLabel", "w=28"},
    {"label_36", "QLabel", ""},
    {"pushButton_17", "QPushButton", "size=65x21"},
    {"widget_94", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_32", "QelDoubleSpinBox", "size=55x21 parent=widget_94"},
    {"doubleSpinBox_2", "QelDoubleSpinBox", "size=55x22"},
    {"label_38", "QLabel", ""},
    {"pushButton_18", "QPushButton", "size=65x21"},
    {"widget_124", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_46", "QelDoubleSpinBox", "size=55x21 parent=widget_124"},
    {"doubleSpinBox_16", "QelDoubleSpinBox", "size=55x22"},
    {"label_41", "QLabel", ""},
    {"pushButton_19", "QPushButton", "size=65x21"},
    {"widget_126", "QWidget", "size=55x21 pol=Fixed/Fixed"},
    {"G_sliderDoubleSpinBox_47", "QelDoubleSpinBox", "size=55x21 parent=widget_126"},
    {"doubleSpinBox_17", "QelDoubleSpinBox", "size=55x22"},
    // Snapshot library page.
    {"snapshotLibraryTab_2", "QWidget", "lay=snapshotPageLayout page=deviceConfigTabWidget"},
    {"snapshotContents", "QWidget", "lay=verticalLayout_59"},
    {"deleteBtn", "QPushButton", "size=160x28 pol=Fixed/Fixed parent=snapshotContents"},
    {"updateBtn", "QPushButton", "size=160x28 pol=Fixed/Fixed parent=snapshotContents"},
    {"recallBtn", "QPushButton", "size=160x28 pol=Fixed/Fixed parent=snapshotContents"},
    {"saveOutputChannels", "QPushButton", "size=160x28 pol=Fixed/Fixed parent=snapshotContents"},
    {"createNew", "QPushButton", "size=160x28 pol=Fixed/Fixed parent=snapshotContents"},
    {"snapShotLib_2", "QWidget", "lay=horizontalLayout_70"},
    {"snapShotTable", "QTableWidget", "min=920x399 pol=Expanding/Expanding parent=snapShotLib_2"},
    // Beam control page.
    {"beamControlTab", "QWidget", "page=deviceConfigTabWidget"},
    {"label_209", "QLabel", "geo=0,10,140x20 parent=beamControlTab"},
    {"singleBeamBtn", "QPushButton", "geo=0,30,81x131 parent=beamControlTab"},
    {"topSplitBtn", "QPushButton", "geo=80,30,81x131 parent=beamControlTab"},
    {"bottomSplitBtn", "QPushButton", "geo=160,30,81x131 parent=beamControlTab"},
    {"widget_384", "QWidget", "geo=340,50,55x40 size=55x40 pol=Fixed/Fixed lay=gridLayout_409 parent=beamControlTab"},
    {"lowerBeamLabel", "QLabel", "geo=370,10,100x16 parent=beamControlTab"},
    {"layoutWidget_8", "QWidget", "geo=0,190,1451x461 lay=modelSpaceLayout parent=beamControlTab"},
    {"verticalLayoutWidget_4", "QWidget", "geo=490,40,131x141 lay=verticalLayout_63 parent=beamControlTab"},
    {"verticalLayoutWidget_3", "QWidget", "geo=250,40,121x141 lay=verticalLayout_50 parent=beamControlTab"},
    {"singleBeamLabel", "QLabel", "geo=250,10,100x16 min=100x0 parent=beamControlTab"},
    {"verticalLayoutWidget", "QWidget", "geo=370,40,114x141 lay=verticalLayout_30 parent=beamControlTab"},
    {"masterControl", "QLabel", "geo=490,10,130x16 parent=beamControlTab"},
    {"refresh", "QPushButton", "size=22x22 parent=layoutWidget_8"},
    {"previewLabel", "QLabel", "max=Mx22"},
    {"singleBeamAngleLabel", "QLabel", "w=55"},
    {"lowerBeamAngleLabel", "QLabel", "w=55"},
    {"singleBeamSpreadLabel", "QLabel", "w=55"},
    {"lowerBeamSpreadLabel", "QLabel", "w=55"},
    {"singleBeamAngle", "QelCustomDoubleSpinBox", "size=55x22"},
    {"lowerBeamAngle", "QelCustomDoubleSpinBox", "size=55x22"},
    {"singleBeamSpread", "QelCustomDoubleSpinBox", "size=55x22"},
    {"lowerBeamSpread", "QelCustomDoubleSpinBox", "size=55x22"},
    {"singleBeamPlotPreview", "QelPlot", "size=110x45 parent=verticalLayoutWidget_3"},
    {"dualBeamPlotPreview", "QelPlot", "size=110x45 parent=verticalLayoutWidget"},
    {"label_42", "QLabel", "w=68"},
    {"beamMasterGain", "QelDoubleSpinBox", "size=55x22"},
    {"label_43", "QLabel", "w=68"},
    {"beamPolarity", "QPushButton", "size=60x22"},
    {"beamMasterMute", "QPushButton", "size=56x45"},
    {"BeamControlUpperMute", "QPushButton", "max=60x20 inc=60x20"},
    {"BeamControlLowerMute", "QPushButton", "max=60x20 inc=60x20"},
    // Beam processing page.
    {"beamControlProcessingTab_1", "QWidget", "lay=gridLayout_371 page=deviceConfigTabWidget"},
    {"outputProcessingChannel1_2", "QPushButton", "size=92x22"},
    {"outputProcessingChannel2_2", "QPushButton", "size=92x22"},
    {"outputProcessingChannel3_2", "QPushButton", "size=92x22"},
    {"label_46", "QLabel", "h=22 pol=Minimum/Fixed"},
    {"beam_channel_gain", "QelDoubleSpinBox", "size=65x22"},
    {"label_44", "QLabel", "h=22 pol=Minimum/Fixed"},
    {"beam_channel_delay", "QelCustomDoubleSpinBox", "size=65x22"},
    {"BeamDelayTime", "QComboBox", "size=110x22"},
    {"beamParametricMute", "QPushButton", "size=110x22"},
    {"label_49", "QLabel", "max=Mx22 inc=0x22"},
    {"beam_channel_gain_2", "QelDoubleSpinBox", "size=65x22"},
    {"label_50", "QLabel", "h=22 pol=Preferred/Fixed"},
    {"beam_channel_delay_2", "QelCustomDoubleSpinBox", "size=65x22 inc=0x0"},
    {"BeamDelayTime2", "QComboBox", "size=110x22"},
    {"beamParametricMute2", "QPushButton", "size=110x22 inc=110x22"},
    {"widget_251", "QWidget", "lay=gridLayout_381"},
    {"outpu1n21", "QWidget", "lay=horizontalLayout_391"},
    {"op1Container_21", "QWidget", "lay=verticalLayout_341"},
    {"BeamOutput1", "QWidget", "lay=verticalLayout_51"},
    {"BeamOutput2", "QWidget", "lay=verticalLayout_62"},
    {"G_beamGraphLabel", "QLabel", "min=0x13 pol=Preferred/Fixed"},
    {"label_47", "QLabel", "min=0x13 pol=Preferred/Fixed"},
    {"beamOutput_1", "QelPlot", "pol=Preferred/Preferred parent=BeamOutput1"},
    {"beamOutput_2", "QelPlot", "pol=Preferred/Preferred parent=BeamOutput2"},
    {"line", "QFrame", "min=0x2 max=Mx2 parent=beamControlProcessingTab_1"},
    {"secondWidget_21", "QWidget", "min=165x0 max=Mx165 lay=gridLayout_391"},
    {"secondwidgetTabs_5", "QTabWidget", "min=65x165 max=Mx165 pol=Expanding/Expanding"},
    {"parametricTab_21", "QWidget", "lay=gridLayout_431 page=secondwidgetTabs_5"},
    {"widget_281", "QWidget", "lay=gridLayout_21"},
    {"beamParametricSelectAllButton_4", "QPushButton", "size=110x22"},
    {"beamParametricParametricEnabledButton_2", "QPushButton", "size=110x26"},
    {"label1", "QLabel", "size=60x25 pol=Fixed/Fixed"},
    {"label_251", "QLabel", "size=60x25"},
    {"label_291", "QLabel", "size=60x15"},
    {"label_301", "QLabel", "size=60x15"},
    {"beamParameter1EnabledButton_4", "QPushButton", "size=65x21"},
    {"widget_291", "QWidget", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderBeamDoubleSpinBox_1", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed parent=widget_291"},
    {"beamBandwidthValue1", "QelDoubleSpinBox", "size=65x22"},
    {"beamGainValue1", "QelDoubleSpinBox", "size=65x22"},
    {"beamParameter2EnabledButton_4", "QPushButton", "size=65x21"},
    {"widget_681", "QWidget", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderBeamDoubleSpinBox_02", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed parent=widget_681"},
    {"beamBandwidthValue2", "QelDoubleSpinBox", "size=65x22"},
    {"beamGainValue2", "QelDoubleSpinBox", "size=65x22"},
    {"beamParameter3EnabledButton_4", "QPushButton", "size=65x21"},
    {"widget_331", "QWidget", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderBeamDoubleSpinBox_3", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed parent=widget_331"},
    {"beamBandwidthValue3", "QelDoubleSpinBox", "size=65x22"},
    {"beamGainValue3", "QelDoubleSpinBox", "size=65x22"},
    {"beamParameter4EnabledButton_4", "QPushButton", "size=65x21"},
    {"widget_351", "QWidget", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderBeamDoubleSpinBox_4", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed parent=widget_351"},
    {"beamBandwidthValue4", "QelDoubleSpinBox", "size=65x22"},
    {"beamGainValue4", "QelDoubleSpinBox", "size=65x22"},
    {"beamParameter5EnabledButton_4", "QPushButton", "size=65x21"},
    {"widget_371", "QWidget", "size=65x22 pol=Fixed/Fixed"},
    {"G_sliderBeamDoubleSpinBox_5", "QelDoubleSpinBox", "size=65x22 pol=Fixed/Fixed parent=widget_371"},
    {"beamBandwidthValue5", "QelDoubleSpinBox", "size=65x22"},
    {"beamGainValue5", "QelDoubleSpinBox", "size=65x22"},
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
     "deviceNameComboBox [6x20 F/Mi] renameBtn [6x20 F/Mi] deleteProcessorBtn [6x20 F/Mi] exportBtn [20x20 ME/Mi] "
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
     "[9x20 F/Mi] vrskEnabledBtn [0x20 F/Mi] label_23 [5x20 F/Mi]"},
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
    {"gridLayout_56", "QGridLayout", "0", "0 0 0 0", "", "ystrelContents@0,0"},
    {"ystrelContentsLayout", "QGridLayout", "0", "0 0 0 0", "", "verticalLayout_52@0,0"},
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
    // Delay-integration, low-mid and all-pass tabs.
    {"gridLayout_8", "QGridLayout", "0", "9 18 -1 5", "",
     "horizontalLayout_10@0,0 verticalLayout_24@0,1 widget_31@1,1 [40x20 E/Mi]@1,2 [40x20 E/Mi]@1,3"},
    {"horizontalLayout_10", "QHBoxLayout", "6", "0 0 0 0", "",
     ""},
    {"verticalLayout_24", "QVBoxLayout", "-", "0 0 0 0", "",
     ""},
    {"horizontalLayout_3", "QHBoxLayout", "0", "0 0 0 0", "stretch=0,0,100",
     "verticalLayout_4 [10x20 F/Mi] verticalLayout_7"},
    {"verticalLayout_4", "QVBoxLayout", "0", "1 4 0 0", "",
     "polarityLabel [20x17 Mi/F] APFEnabledButton [20x18 Mi/F] eqEnableAllPass [20x9 Mi/F]"},
    {"verticalLayout_7", "QVBoxLayout", "0", "0 0 0 0", "",
     "horizontalLayout_5"},
    {"horizontalLayout_5", "QHBoxLayout", "0", "0 0 0 0", "",
     "verticalLayout_10 [10x20 F/Mi] verticalLayout_9 [10x20 E/Mi] verticalLayout_22 [10x20 E/Mi] "
     "verticalLayout_23 [10x20 E/Mi] verticalLayout_21 [10x20 E/Mi] verticalLayout_20 [10x20 E/Mi] "
     "verticalLayout_19 [10x20 E/Mi] verticalLayout_18 [10x20 E/Mi] verticalLayout_17 [10x20 E/Mi] "
     "verticalLayout_16 [10x20 E/Mi] verticalLayout_15 [10x20 E/Mi] verticalLayout_14 [10x20 E/Mi] "
     "verticalLayout_13 [10x20 E/Mi] verticalLayout_12 [10x20 E/Mi] verticalLayout_11 [40x20 E/Mi]"},
    {"verticalLayout_10", "QVBoxLayout", "0", "0 0 0 0", "",
     "polarityBtn [20x35 Mi/F] label_2 [20x8 Mi/F] label_3 [20x6 Mi/F]"},
    {"verticalLayout_9", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_6 [20x8 Mi/F] pushButton [20x7 Mi/F] widget_93 [20x8 Mi/F] doubleSpinBox [20x6 Mi/F]"},
    {"verticalLayout_22", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_9 [20x8 Mi/F] pushButton_14 [20x7 Mi/F] widget_120 [20x8 Mi/F] doubleSpinBox_14 [20x6 Mi/F]"},
    {"verticalLayout_23", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_10 [20x8 Mi/F] pushButton_15 [20x7 Mi/F] widget_122 [20x8 Mi/F] doubleSpinBox_15 [20x6 Mi/F]"},
    {"verticalLayout_21", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_11 [20x8 Mi/F] pushButton_13 [20x7 Mi/F] widget_118 [20x8 Mi/F] doubleSpinBox_13 [20x6 Mi/F]"},
    {"verticalLayout_20", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_12 [20x8 Mi/F] pushButton_12 [20x7 Mi/F] widget_116 [20x8 Mi/F] doubleSpinBox_12 [20x6 Mi/F]"},
    {"verticalLayout_19", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_13 [20x8 Mi/F] pushButton_11 [20x7 Mi/F] widget_114 [20x8 Mi/F] doubleSpinBox_11 [20x6 Mi/F]"},
    {"verticalLayout_18", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_15 [20x8 Mi/F] pushButton_10 [20x7 Mi/F] widget_112 [20x8 Mi/F] doubleSpinBox_10 [20x6 Mi/F]"},
    {"verticalLayout_17", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_16 [20x8 Mi/F] pushButton_9 [20x7 Mi/F] widget_110 [20x8 Mi/F] doubleSpinBox_9 [20x6 Mi/F]"},
    {"verticalLayout_16", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_17 [20x8 Mi/F] pushButton_8 [20x7 Mi/F] widget_108 [20x8 Mi/F] doubleSpinBox_8 [20x6 Mi/F]"},
    {"verticalLayout_15", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_21 [20x8 Mi/F] pushButton_7 [20x7 Mi/F] widget_106 [20x8 Mi/F] doubleSpinBox_7 [20x6 Mi/F]"},
    {"verticalLayout_14", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_27 [20x8 Mi/F] pushButton_6 [20x7 Mi/F] widget_104 [20x8 Mi/F] doubleSpinBox_6 [20x6 Mi/F]"},
    {"verticalLayout_13", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_28 [20x8 Mi/F] pushButton_5 [20x7 Mi/F] widget_102 [20x8 Mi/F] doubleSpinBox_5 [20x6 Mi/F]"},
    {"verticalLayout_12", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_32 [20x8 Mi/F] pushButton_4 [20x7 Mi/F] widget_100 [20x8 Mi/F] doubleSpinBox_4 [20x6 Mi/F]"},
    {"verticalLayout_11", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_33 [20x8 Mi/F] pushButton_3 [20x7 Mi/F] widget_98 [20x8 Mi/F] doubleSpinBox_3 [20x6 Mi/F]"},
    {"gridLayout_11", "QGridLayout", "-", "10 14 -1 0", "",
     "widget_91@0,0 [40x20 E/Mi]@0,1"},
    {"horizontalLayout_11", "QHBoxLayout", "0", "0 0 0 0", "stretch=0,0,100",
     "verticalLayout_107 [10x20 F/Mi] verticalLayout_108"},
    {"verticalLayout_107", "QVBoxLayout", "0", "0 2 0 0", "",
     "[20x40 Mi/E] EQVRSKBtn [20x10 Mi/F]"},
    {"verticalLayout_108", "QVBoxLayout", "0", "0 0 0 0", "stretch=100",
     "horizontalLayout_12"},
    {"horizontalLayout_12", "QHBoxLayout", "0", "0 0 0 0", "",
     "verticalLayout_109 [20x20 F/Mi] verticalLayout_110 [740x20 E/Mi]"},
    {"verticalLayout_109", "QVBoxLayout", "0", "0 0 0 0", "",
     "[20x58 Mi/F] label_7 [20x4 Mi/F] label_8 [20x9 Mi/F]"},
    {"verticalLayout_110", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_45 [20x4 Mi/F] VRSKEnableBtn [20x7 Mi/F] widget_97 [20x8 Mi/F] VRSKQ [20x11 Mi/F]"},
    {"horizontalLayout_7", "QHBoxLayout", "0", "0 0 0 0", "stretch=0,0,100",
     "verticalLayout_8 [10x20 F/Mi] verticalLayout_25"},
    {"verticalLayout_8", "QVBoxLayout", "0", "2 0 0 0", "",
     "pushButton_16 [20x13 Mi/F] allPassEnabledButton [20x15 Mi/F] eqEnableAllPass_2 [20x6 Mi/F]"},
    {"verticalLayout_25", "QVBoxLayout", "0", "0 0 0 0", "stretch=100",
     "horizontalLayout_8"},
    {"horizontalLayout_8", "QHBoxLayout", "0", "0 0 0 0", "",
     "verticalLayout_26 [20x20 Mi/Mi] verticalLayout_27 [10x20 F/Mi] verticalLayout_28 [10x20 F/Mi] "
     "verticalLayout_29 [40x20 E/Mi]"},
    {"verticalLayout_26", "QVBoxLayout", "0", "0 0 0 0", "",
     "[20x60 Mi/F] label_34 [20x8 Mi/F] label_35 [20x10 Mi/F] [20x0 Mi/F]"},
    {"verticalLayout_27", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_36 [20x4 Mi/F] pushButton_17 [20x7 Mi/F] widget_94 [20x8 Mi/F] doubleSpinBox_2 [20x10 Mi/F]"},
    {"verticalLayout_28", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_38 [20x4 Mi/F] pushButton_18 [20x7 Mi/F] widget_124 [20x8 Mi/F] doubleSpinBox_16 [20x10 Mi/F]"},
    {"verticalLayout_29", "QVBoxLayout", "0", "0 0 0 0", "",
     "label_41 [20x4 Mi/F] pushButton_19 [20x7 Mi/F] widget_126 [20x8 Mi/F] doubleSpinBox_17 [20x10 Mi/F]"},
    {"horizontalLayout_13", "QHBoxLayout", "0", "0 0 0 0", "",
     ""},
    {"verticalLayout_61", "QVBoxLayout", "0", "0 0 0 0", "",
     ""},
    // Snapshot library page.
    {"snapshotPageLayout", "QGridLayout", "0", "0 0 0 0", "", "snapshotContents@0,0"},
    {"verticalLayout_59", "QVBoxLayout", "0", "0 0 0 0", "",
     "gridLayout_65 snapShotLib_2"},
    {"gridLayout_65", "QGridLayout", "0", "0 0 0 6", "",
     "deleteBtn@0,8 updateBtn@0,4 recallBtn@0,6 saveOutputChannels@0,2 createNew@0,0 [6x20 F/Mi]@0,1 [6x20 "
     "F/Mi]@0,3 [6x20 F/Mi]@0,5 [6x20 F/Mi]@0,7 [800x20 E/Mi]@0,9"},
    {"horizontalLayout_70", "QHBoxLayout", "0", "0 0 0 0", "",
     "snapShotTable"},
    // Beam control page.
    {"gridLayout_409", "QGridLayout", "0", "0 0 0 0", "",
     ""},
    {"modelSpaceLayout", "QVBoxLayout", "0", "0 0 0 0", "",
     "previewLabelLayout"},
    {"previewLabelLayout", "QHBoxLayout", "-", "0 0 0 0", "",
     "refresh previewLabel"},
    {"verticalLayout_50", "QVBoxLayout", "5", "0 0 0 0", "",
     "horizontalLayout_27 horizontalLayout_32 singleBeamPlotPreview [20x27 Mi/F]"},
    {"horizontalLayout_27", "QHBoxLayout", "0", "0 0 0 0", "",
     "singleBeamAngleLabel singleBeamAngle [40x20 E/Mi]"},
    {"horizontalLayout_32", "QHBoxLayout", "0", "0 0 0 0", "",
     "singleBeamSpreadLabel singleBeamSpread [40x20 E/Mi]"},
    {"verticalLayout_30", "QVBoxLayout", "5", "0 0 0 0", "",
     "horizontalLayout_34 horizontalLayout_35 dualBeamPlotPreview [20x27 Mi/F]"},
    {"horizontalLayout_34", "QHBoxLayout", "0", "0 0 0 0", "",
     "lowerBeamAngleLabel lowerBeamAngle [40x20 E/Mi]"},
    {"horizontalLayout_35", "QHBoxLayout", "0", "0 0 0 0", "",
     "lowerBeamSpreadLabel lowerBeamSpread [40x20 E/Mi]"},
    {"verticalLayout_63", "QVBoxLayout", "5", "0 0 0 0", "",
     "horizontalLayout_28 horizontalLayout_29 horizontalLayout_30 [20x27 Mi/F]"},
    {"horizontalLayout_28", "QHBoxLayout", "0", "0 0 0 0", "",
     "label_42 beamMasterGain"},
    {"horizontalLayout_29", "QHBoxLayout", "0", "0 0 0 0", "",
     "label_43 beamPolarity"},
    {"horizontalLayout_30", "QHBoxLayout", "-", "0 0 0 0", "",
     "beamMasterMute verticalLayout_48"},
    {"verticalLayout_48", "QVBoxLayout", "0", "0 0 0 0", "",
     "BeamControlUpperMute [20x1 Mi/F] BeamControlLowerMute"},
    // Beam processing page.
    {"gridLayout_371", "QGridLayout", "0", "0 0 0 0", "",
     "verticalLayout_321@0,0"},
    {"verticalLayout_321", "QVBoxLayout", "0", "0 0 0 0", "",
     "verticalLayout_331 verticalLayout_391"},
    {"verticalLayout_331", "QVBoxLayout", "0", "0 0 0 0", "",
     "horizontalLayout_37 horizontalLayout_381 line"},
    {"verticalLayout_391", "QVBoxLayout", "0", "0 0 0 0", "",
     "secondWidget_21"},
    {"horizontalLayout_37", "QHBoxLayout", "12", "0 6 0 6", "",
     "[40x20 E/Mi] outputProcessingChannel1_2 outputProcessingChannel2_2 outputProcessingChannel3_2 [40x20 E/Mi]"},
    {"horizontalLayout_381", "QHBoxLayout", "0", "0 0 0 0", "",
     "[6x20 F/Mi] verticalLayout_64 widget_251"},
    {"verticalLayout_64", "QVBoxLayout", "0", "0 0 0 0", "",
     "verticalLayout_47 verticalLayout_49"},
    {"verticalLayout_47", "QVBoxLayout", "0", "0 0 0 0", "",
     "[20x35 Mi/F] horizontalLayout_24 [20x5 Mi/F] horizontalLayout_25 [20x5 Mi/F] BeamDelayTime [20x5 Mi/F] "
     "beamParametricMute [20x40 Mi/E]"},
    {"verticalLayout_49", "QVBoxLayout", "-", "0 0 0 0", "",
     "[20x32 Mi/F] horizontalLayout_31 [20x5 Mi/F] horizontalLayout_46 [20x5 Mi/F] BeamDelayTime2 [20x5 Mi/F] "
     "beamParametricMute2 [20x40 Mi/E]"},
    {"horizontalLayout_24", "QHBoxLayout", "0", "0 0 0 0", "",
     "label_46 beam_channel_gain"},
    {"horizontalLayout_25", "QHBoxLayout", "0", "0 0 0 0", "",
     "label_44 beam_channel_delay"},
    {"horizontalLayout_31", "QHBoxLayout", "0", "0 0 0 0", "",
     "label_49 beam_channel_gain_2"},
    {"horizontalLayout_46", "QHBoxLayout", "-", "0 0 0 0", "",
     "label_50 beam_channel_delay_2"},
    {"gridLayout_381", "QGridLayout", "6", "0 0 0 2", "",
     "graphsLayout_2@0,0"},
    {"graphsLayout_2", "QVBoxLayout", "0", "0 0 0 0", "",
     "outpu1n21"},
    {"horizontalLayout_391", "QHBoxLayout", "0", "0 0 0 0", "",
     "op1Container_21"},
    {"verticalLayout_341", "QVBoxLayout", "2", "6 0 0 6", "",
     "BeamOutput1 BeamOutput2"},
    {"verticalLayout_51", "QVBoxLayout", "-", "-1 -1 12 -1", "",
     "G_beamGraphLabel beamOutput_1"},
    {"verticalLayout_62", "QVBoxLayout", "-", "-1 -1 12 -1", "",
     "label_47 beamOutput_2"},
    {"gridLayout_391", "QGridLayout", "0", "0 0 0 0", "",
     "secondwidgetTabs_5@0,0"},
    {"gridLayout_431", "QGridLayout", "0", "0 0 0 0", "",
     "widget_281@0,0"},
    {"gridLayout_21", "QGridLayout", "5/0", "5 10 5 8", "",
     "[0x40 F/Mi]@0,0 [0x20 F/Mi]@0,1 [128x20 F/Mi]@0,2 verticalLayout_31@0,3,2,1 [10x20 F/Mi]@0,6 "
     "verticalLayout_210@0,7,2,3 [0x20 E/Mi]@0,10"},
    {"verticalLayout_31", "QVBoxLayout", "0", "0 0 0 0", "",
     "[20x35 Mi/F] beamParametricSelectAllButton_4 [20x40 Mi/E] beamParametricParametricEnabledButton_2"},
    {"verticalLayout_210", "QVBoxLayout", "0", "0 0 0 0", "",
     "[20x40 Mi/F] horizontalLayout_581 [20x7 Mi/F] horizontalLayout1 [20x7 Mi/F] horizontalLayout_641 [20x7 "
     "Mi/F] horizontalLayout_651"},
    {"horizontalLayout_581", "QHBoxLayout", "0", "0 0 0 0", "",
     "horizontalLayout_21"},
    {"horizontalLayout_21", "QHBoxLayout", "0", "0 0 0 0", "",
     "label1 [12x20 F/Mi] beamParameter1EnabledButton_4 [15x20 F/Mi] beamParameter2EnabledButton_4 [15x20 F/Mi] "
     "beamParameter3EnabledButton_4 [15x20 F/Mi] beamParameter4EnabledButton_4 [15x20 F/Mi] "
     "beamParameter5EnabledButton_4 [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] "
     "[40x20 E/Mi]"},
    {"horizontalLayout1", "QHBoxLayout", "0", "0 0 0 0", "",
     "label_251 [12x20 F/Mi] widget_291 [15x20 F/Mi] widget_681 [15x20 F/Mi] widget_331 [15x20 F/Mi] widget_351 "
     "[15x20 F/Mi] widget_371 [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [47x20 E/Mi] "
     "[15x20 F/Mi]"},
    {"horizontalLayout_641", "QHBoxLayout", "0", "0 0 0 0", "",
     "label_291 [12x20 F/Mi] beamBandwidthValue1 [15x20 F/Mi] beamBandwidthValue2 [15x20 F/Mi] "
     "beamBandwidthValue3 [15x20 F/Mi] beamBandwidthValue4 [15x20 F/Mi] beamBandwidthValue5 [15x20 F/Mi] [15x20 "
     "F/Mi] [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [40x20 E/Mi] [15x20 F/Mi]"},
    {"horizontalLayout_651", "QHBoxLayout", "0", "0 0 0 0", "",
     "label_301 [12x20 F/Mi] beamGainValue1 [15x20 F/Mi] beamGainValue2 [15x20 F/Mi] beamGainValue3 [15x20 F/Mi] "
     "beamGainValue4 [15x20 F/Mi] beamGainValue5 [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] [15x20 F/Mi] "
     "[40x20 E/Mi] [15x20 F/Mi]"},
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
    {"G_sliderDoubleSpinBox_31", 2, "10", "20000", 0.1, "32", true, false},
    {"doubleSpinBox", 1, "-", "99.99", 1.0, "1", true, false},
    {"G_sliderDoubleSpinBox_44", 2, "10", "20000", 0.1, "64", true, false},
    {"doubleSpinBox_14", 1, "-", "99.99", 1.0, "1", true, false},
    {"G_sliderDoubleSpinBox_45", 2, "10", "20000", 0.1, "128", true, false},
    {"doubleSpinBox_15", 1, "-", "99.99", 1.0, "1", true, false},
    {"G_sliderDoubleSpinBox_43", 2, "10", "20000", 0.1, "256", true, false},
    {"doubleSpinBox_13", 1, "-", "99.99", 1.0, "1", true, false},
    {"G_sliderDoubleSpinBox_42", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_12", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_41", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_11", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_40", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_10", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_39", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_9", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_38", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_8", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_37", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_7", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_36", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_6", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_35", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_5", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_34", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_4", 1, "-", "99.99", 1.0, "1", false, false},
    {"G_sliderDoubleSpinBox_33", 0, "10", "20000", 0.1, "none", true, false},
    {"doubleSpinBox_3", 1, "-", "99.99", 1.0, "1", false, false},
    {"VRSKFreq", 2, "10", "20000", 0.1, "32", true, false},
    {"VRSKQ", 1, "-", "99.99", 1.0, "0.64", false, false},
    {"G_sliderDoubleSpinBox_32", 2, "10", "20000", 0.1, "32", true, false},
    {"doubleSpinBox_2", 1, "-", "99.99", 1.0, "1", true, false},
    {"G_sliderDoubleSpinBox_46", 2, "10", "20000", 0.1, "64", true, false},
    {"doubleSpinBox_16", 1, "-", "99.99", 1.0, "1", true, false},
    {"G_sliderDoubleSpinBox_47", 2, "10", "20000", 0.1, "128", true, false},
    {"doubleSpinBox_17", 1, "-", "99.99", 1.0, "1", true, false},
    // The field's value setter gives a box with a lower bound the distance unit's decimals (metres: 3).
    {"singleBeamAngle", 3, "-30", "30", 1.0, "0", true, false},
    {"lowerBeamAngle", 3, "-30", "30", 1.0, "0", true, false},
    {"singleBeamSpread", 3, "5", "30", 5.0, "5", true, false},
    {"lowerBeamSpread", 3, "5", "30", 5.0, "5", true, false},
    {"beamMasterGain", 1, "-89", "99.99", 0.1, "0", true, false},
    {"G_sliderBeamDoubleSpinBox_1", 2, "10", "20000", 0.1, "125", true, false},
    {"beamBandwidthValue1", 1, "0.1", "2", 0.01, "1", true, false},
    {"beamGainValue1", 1, "-18", "18", 0.1, "none", true, false},
    {"G_sliderBeamDoubleSpinBox_02", 0, "10", "20000", 0.1, "none", true, false},
    {"beamBandwidthValue2", 1, "0.1", "2", 0.01, "1", true, false},
    {"beamGainValue2", 1, "-18", "18", 0.1, "0", true, false},
    {"G_sliderBeamDoubleSpinBox_3", 0, "10", "20000", 0.1, "none", true, false},
    {"beamBandwidthValue3", 1, "0.1", "2", 0.01, "1", true, false},
    {"beamGainValue3", 1, "-18", "18", 0.1, "none", true, false},
    {"G_sliderBeamDoubleSpinBox_4", 0, "10", "20000", 0.1, "none", true, false},
    {"beamBandwidthValue4", 1, "0.1", "2", 0.01, "1", true, false},
    {"beamGainValue4", 1, "-18", "18", 0.1, "none", true, false},
    {"G_sliderBeamDoubleSpinBox_5", 0, "10", "20000", 0.1, "none", true, false},
    {"beamBandwidthValue5", 1, "0.1", "2", 0.01, "1", true, false},
    {"beamGainValue5", 1, "-18", "18", 0.1, "none", true, false},
    {"beam_channel_gain", 1, "-89", "10", 0.1, "none", true, false},
    {"beam_channel_gain_2", 1, "-", "99.99", 1.0, "none", true, false},
    {"beam_channel_delay", 2, "0", "192000", 0.01, "0", true, false},
    {"beam_channel_delay_2", 2, "0", "192000", 0.01, "0", true, false},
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
    // Delay-integration, low-mid and all-pass tabs.
    {"polarityLabel", "        Polarity", "", "-"},
    {"APFEnabledButton", "APF\n Bypassed", "", "1"},
    {"eqEnableAllPass", "Equalization\n  Enabled", "", "1"},
    {"polarityBtn", "Normal", "", "1"},
    {"label_2", "Freq (Hz)", "", "-"},
    {"label_3", "Q", "", "-"},
    {"label_6", "1", "", "-"},
    {"pushButton", "1 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_31", "", "", "-"},
    {"doubleSpinBox", "", "", "-"},
    {"label_9", "2", "", "-"},
    {"pushButton_14", "2 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_44", "", "", "-"},
    {"doubleSpinBox_14", "", "", "-"},
    {"label_10", "3", "", "-"},
    {"pushButton_15", "3 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_45", "", "", "-"},
    {"doubleSpinBox_15", "", "", "-"},
    {"label_11", "4", "", "-"},
    {"pushButton_13", "4 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_43", "", "", "-"},
    {"doubleSpinBox_13", "", "", "-"},
    {"label_12", "5", "", "-"},
    {"pushButton_12", "5 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_42", "", "", "-"},
    {"doubleSpinBox_12", "", "", "-"},
    {"label_13", "6", "", "-"},
    {"pushButton_11", "6 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_41", "", "", "-"},
    {"doubleSpinBox_11", "", "", "-"},
    {"label_15", "7", "", "-"},
    {"pushButton_10", "7 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_40", "", "", "-"},
    {"doubleSpinBox_10", "", "", "-"},
    {"label_16", "8", "", "-"},
    {"pushButton_9", "8 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_39", "", "", "-"},
    {"doubleSpinBox_9", "", "", "-"},
    {"label_17", "9", "", "-"},
    {"pushButton_8", "9 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_38", "", "", "-"},
    {"doubleSpinBox_8", "", "", "-"},
    {"label_21", "10", "", "-"},
    {"pushButton_7", "10 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_37", "", "", "-"},
    {"doubleSpinBox_7", "", "", "-"},
    {"label_27", "11", "", "-"},
    {"pushButton_6", "11 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_36", "", "", "-"},
    {"doubleSpinBox_6", "", "", "-"},
    {"label_28", "12", "", "-"},
    {"pushButton_5", "12 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_35", "", "freqSpinBox", "-"},
    {"doubleSpinBox_5", "", "", "-"},
    {"label_32", "13", "", "-"},
    {"pushButton_4", "13 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_34", "", "freqSpinBox", "-"},
    {"doubleSpinBox_4", "", "", "-"},
    {"label_33", "14", "", "-"},
    {"pushButton_3", "14 Enabled", "", "0"},
    {"G_sliderDoubleSpinBox_33", "", "freqSpinBox", "-"},
    {"doubleSpinBox_3", "", "", "-"},
    {"EQVRSKBtn", "Equalization\n  Enabled", "", "0"},
    {"label_7", "Freq (Hz)", "", "-"},
    {"label_8", "Q", "", "-"},
    {"label_45", "1", "", "-"},
    {"VRSKEnableBtn", "Enabled", "", "0"},
    {"VRSKFreq", "", "freqSpinBox", "-"},
    {"VRSKQ", "", "", "-"},
    {"pushButton_16", "<<<", "", "0"},
    {"allPassEnabledButton", "All Pass\n Bypassed", "", "0"},
    {"eqEnableAllPass_2", "Equalization\n Enabled", "", "1"},
    {"label_34", "Freq (Hz)", "", "-"},
    {"label_35", "Q", "", "-"},
    {"label_36", "1", "", "-"},
    {"pushButton_17", "1 Enabled", "", "0"},
    {"label_38", "2", "", "-"},
    {"pushButton_18", "2 Enabled", "", "0"},
    {"label_41", "3", "", "-"},
    {"pushButton_19", "3 Enabled", "", "0"},
    // Snapshot library page.
    {"deleteBtn", "Delete", "Push_Btn", "0"},
    {"updateBtn", "Update", "Push_Btn", "0"},
    {"recallBtn", "Recall", "Push_Btn", "0"},
    {"saveOutputChannels", "Save Output Channels", "Push_Btn", "0"},
    {"createNew", "Create New", "Push_Btn", "0"},
    {"snapShotTable", "", "snapShot_tableWidget", "-"},
    // Beam control page.
    {"label_209", "Beam Steering", "", "-"},
    {"singleBeamBtn", "", "", "-"},
    {"topSplitBtn", "", "", "-"},
    {"bottomSplitBtn", "", "", "-"},
    {"lowerBeamLabel", "Lower Beam", "", "-"},
    {"refresh", "", "refresh_access", "-"},
    {"previewLabel", "Beam View", "", "-"},
    {"label_42", "Gain (dB):", "labels", "-"},
    {"label_43", "Polarity:  ", "labels", "-"},
    {"beamPolarity", "Normal", "OpEnabledButtons", "1"},
    {"beamMasterMute", "Mute", "", "0"},
    {"BeamControlUpperMute", "Upper", "OpEnabledButtons", "0"},
    {"BeamControlLowerMute", "Lower", "OpEnabledButtons", "0"},
    {"singleBeamAngleLabel", "Angle:", "", "-"},
    {"lowerBeamAngleLabel", "Angle:", "", "-"},
    {"singleBeamSpreadLabel", "Spread:", "", "-"},
    {"lowerBeamSpreadLabel", "Spread:", "", "-"},
    {"singleBeamAngle", "", "beam_doubleSpinBox", "-"},
    {"singleBeamSpread", "", "beam_doubleSpinBox", "-"},
    {"lowerBeamAngle", "", "beam_doubleSpinBox", "-"},
    {"lowerBeamSpread", "", "beam_doubleSpinBox", "-"},
    {"singleBeamLabel", "Single Beam", "", "-"},
    {"masterControl", "  Master Control", "", "-"},
    {"beamMasterGain", "", "", "-"},
    // Beam processing page.
    {"outputProcessingChannel1_2", "Single Beam", "OpEnabledButtons", "1"},
    {"outputProcessingChannel2_2", "Upper Beam", "OpEnabledButtons", "0"},
    {"outputProcessingChannel3_2", "Lower Beam", "OpEnabledButtons", "0"},
    {"label_46", "Gain", "", "-"},
    {"label_49", "Gain", "", "-"},
    {"label_44", "Delay", "", "-"},
    {"label_50", "Delay", "", "-"},
    {"BeamDelayTime", "", "toolBar_comboBox", "-"},
    {"BeamDelayTime2", "", "toolBar_comboBox", "-"},
    {"beamParametricMute", "Mute", "", "0"},
    {"beamParametricMute2", "Mute", "", "0"},
    {"widget_251", "", "", "-"},
    {"G_beamGraphLabel", "Output 1", "", "-"},
    {"label_47", "Lower Beam", "", "-"},
    {"secondwidgetTabs_5", "", "beam_tabWidget1", "-"},
    {"label1", "", "labels", "-"},
    {"beamParameter1EnabledButton_4", "1 Enabled", "", "1"},
    {"beamParameter2EnabledButton_4", "2 Enabled", "", "1"},
    {"beamParameter3EnabledButton_4", "3 Enabled", "", "1"},
    {"beamParameter4EnabledButton_4", "4 Enabled", "", "1"},
    {"beamParameter5EnabledButton_4", "5 Enabled", "", "1"},
    {"label_251", "Freq (Hz)", "labels", "-"},
    {"label_291", "B/W ", "labels", "-"},
    {"label_301", "Gain(dB)", "labels", "-"},
    {"beamParametricSelectAllButton_4", "Enabled", "", "1"},
    {"beamParametricParametricEnabledButton_2", "Parametric Bypassed", "", "0"},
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
// The band buttons: the yellow kind with a narrow padding and a smaller font
// (the parametric page's ten smaller still), so that "10 Bypassed" fits the
// width of the boxes under it.
const char kFormYellowBandSheet[] =
    "QPushButton{border:1pxsolid#404040;border-radius:3px;background:yellow;color:#222222;font-size:10px;"
    "padding:0px1px;height:28px;}QPushButton:checked{background-color:#5a85d6;color:#ffffff;border:1pxsolid#404040;"
    "border-radius:3px;font-size:10px;padding:0px1px;}";
const char kFormYellowSmallBandSheet[] =
    "QPushButton{border:1pxsolid#404040;border-radius:3px;background:yellow;color:#222222;font-size:9px;"
    "padding:0px1px;height:28px;}QPushButton:checked{background-color:#5a85d6;color:#ffffff;border:1pxsolid#404040;"
    "border-radius:3px;font-size:9px;padding:0px1px;}";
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

const char kFormYellowDisabledSheet[] =
    "QPushButton{border:1pxsolid#404040;border-radius:3px;background:yellow;color:#222222;font-size:11px;"
    "height:28px;}QPushButton:checked{background-color:#5a85d6;color:#ffffff;border:1pxsolid#404040;"
    "border-radius:3px;font-size:11px;}QPushButton:Disabled{background-color:#404040;color:#dedede;"
    "border:1pxsolid#222222;border-radius:3px;font-size:11px;}";
const char kFormPolarityDisabledSheet[] =
    "QPushButton{background-color:#5a85d6;color:#ffffff;border:1pxsolid#404040;border-radius:3px;font-size:11px;}"
    "QPushButton:checked{background-color:#6a6a6a;border:1pxsolid#404040;color:#dedede;border-radius:3px;"
    "font-size:10px;}QPushButton:Disabled{background-color:#404040;color:#dedede;border:1pxsolid#222222;"
    "border-radius:3px;font-size:11px;}";
const char kFormDarkADisabledSheet[] =
    "QelDoubleSpinBox{background-color:#222222;color:#dedede;border:1pxsolid#000000;}"
    "QelDoubleSpinBox::up-button{width:0px;}QelDoubleSpinBox::down-button{width:0px;}"
    "QelDoubleSpinBox:disabled{background-color:#404040;font-size:11px;color:#dedede;border:1pxsolid#222222;}";
const char kFormPlainSheet[] = "QPushButton{font-size:11px;border:1pxsolid#404040;border-radius:3px;}";
const char kFormFlatSheet[] = "QPushButton{border:none;}";
const char kFormUnitComboSheet[] =
    "QComboBox{border:1pxsolid#404040;font-size:11px;}"
    "QComboBox::drop-down{image:url(:/Images/drop_down_arrow.png);border:0px;}";
const char kFormSnapshotSheet[] =
    "QHeaderView::section{height:35px;font-size:11px;}QHeaderView::section:first{height:35px;font-size:11px;}"
    "QScrollBar:vertical{width:7px;height:20px;margin:0px;}QScrollBar::handle:vertical{min-height:20px;width:1px;}"
    "QScrollBar::sub-line:vertical{height:27px;}QScrollBar::add-line:vertical{height:20px;}"
    "QScrollBar::up-arrow:vertical,QScrollBar::down-arrow:vertical{width:0px;height:0px;}";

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
     "yStrelBtn yStrelEqualizationEnabled"},
    {kFormYellowSmallBandSheet,
     "parameter1EnabledButton parameter2EnabledButton parameter3EnabledButton parameter4EnabledButton "
     "parameter5EnabledButton parameter6EnabledButton parameter7EnabledButton parameter8EnabledButton "
     "parameter9EnabledButton parameter10EnabledButton"},
    {kFormMuteSheet,
     "zeph_CS_Mute beamMasterMute BeamControlUpperMute BeamControlLowerMute beamParametricMute beamParametricMute2"},
    // The pages of the beam and all-pass equalisers.
    {kFormYellowSheet,
     "eqEnableAllPass EQVRSKBtn VRSKEnableBtn pushButton_16 allPassEnabledButton eqEnableAllPass_2 pushButton_17 "
     "pushButton_18 pushButton_19 beamParametricSelectAllButton_4 beamParametricParametricEnabledButton_2"},
    {kFormYellowBandSheet,
     "beamParameter1EnabledButton_4 beamParameter2EnabledButton_4 beamParameter3EnabledButton_4 "
     "beamParameter4EnabledButton_4 beamParameter5EnabledButton_4"},
    {kFormYellowDisabledSheet,
     "APFEnabledButton pushButton pushButton_14 pushButton_15 pushButton_13 pushButton_12 pushButton_11 pushButton_10 "
     "pushButton_9 pushButton_8 pushButton_7 pushButton_6 pushButton_5 pushButton_4 pushButton_3"},
    {kFormPolarityDisabledSheet, "polarityBtn"},
    {kFormDarkADisabledSheet,
     "G_sliderDoubleSpinBox_31 G_sliderDoubleSpinBox_44 G_sliderDoubleSpinBox_45 G_sliderDoubleSpinBox_43 "
     "G_sliderDoubleSpinBox_42 G_sliderDoubleSpinBox_41 G_sliderDoubleSpinBox_40 G_sliderDoubleSpinBox_39 "
     "G_sliderDoubleSpinBox_38 G_sliderDoubleSpinBox_37 G_sliderDoubleSpinBox_36 G_sliderDoubleSpinBox_35 "
     "G_sliderDoubleSpinBox_34 G_sliderDoubleSpinBox_33"},
    {kFormDarkBDisabledSheet,
     "doubleSpinBox doubleSpinBox_14 doubleSpinBox_15 doubleSpinBox_13 doubleSpinBox_12 doubleSpinBox_11 "
     "doubleSpinBox_10 doubleSpinBox_9 doubleSpinBox_8 doubleSpinBox_7 doubleSpinBox_6 doubleSpinBox_5 "
     "doubleSpinBox_4 doubleSpinBox_3"},
    {kFormDarkASheet,
     "VRSKFreq G_sliderDoubleSpinBox_32 G_sliderDoubleSpinBox_46 G_sliderDoubleSpinBox_47 G_sliderBeamDoubleSpinBox_1 "
     "G_sliderBeamDoubleSpinBox_02 G_sliderBeamDoubleSpinBox_3 G_sliderBeamDoubleSpinBox_4 "
     "G_sliderBeamDoubleSpinBox_5"},
    {kFormDarkBSheet,
     "VRSKQ doubleSpinBox_2 doubleSpinBox_16 doubleSpinBox_17 beamMasterGain beam_channel_gain beam_channel_gain_2 "
     "beamBandwidthValue1 beamBandwidthValue2 beamBandwidthValue3 beamBandwidthValue4 beamBandwidthValue5 "
     "beamGainValue1 beamGainValue2 beamGainValue3 beamGainValue4 beamGainValue5"},
    {kFormDarkCSheet,
     "singleBeamAngle singleBeamSpread lowerBeamAngle lowerBeamSpread beam_channel_delay beam_channel_delay_2"},
    {kFormPlainSheet, "deleteBtn updateBtn recallBtn saveOutputChannels createNew"},
    {kFormFlatSheet, "singleBeamBtn topSplitBtn bottomSplitBtn"},
    {kFormUnitComboSheet, "BeamDelayTime BeamDelayTime2"},
    {kFormSnapshotSheet, "snapShotTable"},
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
    {"outpu1n21", "border:none;"},
    {"op1Container_21", "border: none;"},
    {"G_beamGraphLabel", "border: none;"},
    {"beamOutput_1", "border: none;"},
    {"beamOutput_2", "border:none;"},
    {"line", "background-color: rgb(0, 0, 0);"},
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

// The widgets a page held when it first joined a parent, by the page's name.
class PageJoinRecorder : public QObject
{
public:
    QHash<QString, int> widgetsAtJoin;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange && watched->isWidgetType() &&
            !widgetsAtJoin.contains(watched->objectName()))
            widgetsAtJoin.insert(watched->objectName(), watched->findChildren<QWidget *>().size());
        return false;
    }
};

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

    // The pages the form keeps apart join their tab widgets where the form's
    // file places them, as the window inserts them for a processor that
    // shows them, and the contents apart their pages, as the window joins
    // them when their page shows: the cases see the whole form.
    static void JoinApartPages(Ui::QelProcessorSettings &form)
    {
        for (const auto &apart : QelProcessorSettings::FormApartContents(form))
            form.joinApartContents(apart.contents);
        form.deviceConfigTabWidget->insertTab(5, form.beamControlTab, QStringLiteral("Page"));
        form.deviceConfigTabWidget->insertTab(6, form.beamControlProcessingTab_1, QStringLiteral("Beam 1 Processing"));
        form.secondwidgetTabs_2->insertTab(3, form.allPassTab, QStringLiteral("Delay Int (APF)"));
        form.secondwidgetTabs_2->insertTab(4, form.allPassVRSK, QStringLiteral("Low-Mid(APF)"));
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
        QelProcessorSettings::FinishFormLooks(*ui);
        JoinApartPages(*ui);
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
            } else if (key == QLatin1String("geo")) {
                // Placed by hand on a page without layout: x,y,WxH.
                const QStringList corner = value.section(QLatin1Char(','), 0, 1).split(QLatin1Char(','));
                const QSize extent = FormParseSize(value.section(QLatin1Char(','), 2));
                QCOMPARE(widget->geometry(), QRect(QPoint(corner.at(0).toInt(), corner.at(1).toInt()), extent));
            } else if (key == QLatin1String("inc")) {
                QCOMPARE(widget->sizeIncrement(), FormParseSize(value));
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
        const QStringList pages{QStringLiteral("deviceTable1"),          QStringLiteral("varskControlTab"),
                                QStringLiteral("lowMidForZephanCirrox"), QStringLiteral("outputProcessingTab_2"),
                                QStringLiteral("snapshotLibraryTab_2"),  QStringLiteral("beamControlTab"),
                                QStringLiteral("beamControlProcessingTab_1")};
        const QStringList pageTitles{QStringLiteral("Device Overview"),   QStringLiteral("Varsk Control"),
                                     QStringLiteral("Page"),              QStringLiteral("Output Processing"),
                                     QStringLiteral("Snapshot Library"),  QStringLiteral("Page"),
                                     QStringLiteral("Beam 1 Processing")};
        QCOMPARE(ui->deviceConfigTabWidget->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(ui->deviceConfigTabWidget->widget(i)->objectName(), pages.at(i));
            QCOMPARE(ui->deviceConfigTabWidget->tabText(i), pageTitles.at(i));
        }
        QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 0);
        QCOMPARE(ui->deviceConfigTabWidget->accessibleName(), QStringLiteral("deviceConfigTabWidget"));
        QVERIFY(!ui->deviceConfigTabWidget->tabBarAutoHide());
        // "Low-Mid(APF)" without a blank: the window gives the tab its shown title per processor.
        const QStringList tabs{QStringLiteral("channelSettingsTab_2"), QStringLiteral("parametricTab_2"),
                               QStringLiteral("tab_8"),                QStringLiteral("allPassTab"),
                               QStringLiteral("allPassVRSK"),          QStringLiteral("allpass")};
        const QStringList tabTitles{QStringLiteral("Channel Settings"), QStringLiteral("Parametric"),
                                    QStringLiteral("Ystrel"),           QStringLiteral("Delay Int (APF)"),
                                    QStringLiteral("Low-Mid(APF)"),     QStringLiteral("All Pass")};
        QCOMPARE(ui->secondwidgetTabs_2->count(), tabs.size());
        for (int i = 0; i < tabs.size(); ++i) {
            QCOMPARE(ui->secondwidgetTabs_2->widget(i)->objectName(), tabs.at(i));
            QCOMPARE(ui->secondwidgetTabs_2->tabText(i), tabTitles.at(i));
        }
        QCOMPARE(ui->secondwidgetTabs_2->currentIndex(), 2);
        QCOMPARE(ui->secondwidgetTabs_2->accessibleName(), QStringLiteral("processorSettings_tabWidget2"));
        QCOMPARE(ui->widget_25->accessibleName(), QStringLiteral("processorSettings_Widget1"));
        // The beam equaliser's one tab, in view.
        QCOMPARE(ui->secondwidgetTabs_5->count(), 1);
        QCOMPARE(ui->secondwidgetTabs_5->widget(0), ui->parametricTab_21);
        QCOMPARE(ui->secondwidgetTabs_5->tabText(0), QStringLiteral("Parametric"));
        QCOMPARE(ui->secondwidgetTabs_5->currentIndex(), 0);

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
        QVERIFY(stack.contains(QLatin1String("QTabBar::tab{width:0px;height:0px;padding:0px;border:none;}")));
        QVERIFY(stack.contains(QLatin1String("QTabBar::tab:selected{width:0px;height:0px;padding:0px;border:none;}")));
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

    // The disabled looks of the all-pass tabs, and the dark boxes of the new pages.
    void newPageColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("colour");
        const QColor dark(0x22, 0x22, 0x22);
        const QColor disabled(0x40, 0x40, 0x40);
        QTest::newRow("band toggle, disabled") << "pushButton_3" << false << disabled;
        QTest::newRow("band toggle, enabled") << "pushButton_3" << true << QColor(Qt::yellow);
        QTest::newRow("delay-integration polarity, disabled") << "polarityBtn" << false << disabled;
        QTest::newRow("dark box A with disabled look, disabled") << "G_sliderDoubleSpinBox_31" << false << disabled;
        QTest::newRow("dark box A with disabled look, enabled") << "G_sliderDoubleSpinBox_31" << true << dark;
        QTest::newRow("low-mid frequency") << "VRSKFreq" << true << dark;
        QTest::newRow("beam frequency") << "G_sliderBeamDoubleSpinBox_1" << true << dark;
        QTest::newRow("beam delay") << "beam_channel_delay" << true << dark;
        QTest::newRow("beam angle") << "singleBeamAngle" << true << dark;
        QTest::newRow("beam mute") << "beamParametricMute" << true << QColor(0x6a, 0x6a, 0x6a);
    }

    void newPageColours()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(QColor, colour);
        ShowAt(1479, 757);
        auto *widget = Find<QWidget>(name);
        QVERIFY(widget);
        for (QWidget *page : {static_cast<QWidget *>(ui->beamControlTab),
                              static_cast<QWidget *>(ui->beamControlProcessingTab_1)}) {
            if (page->isAncestorOf(widget))
                ui->deviceConfigTabWidget->setCurrentWidget(page);
        }
        Reveal(widget);
        widget->setEnabled(enabled);
        QApplication::processEvents();
        QVERIFY(widget->isVisible());
        QCOMPARE(FormMiddleColour(widget->grab().toImage()), colour);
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
        // All-pass tabs.
        QTest::newRow("eqEnableAllPass") << "eqEnableAllPass" << "on_eqEnableAllPass_clicked" << QVariant(false);
        QTest::newRow("polarityBtn") << "polarityBtn" << "on_polarityBtn_clicked" << none;
        QTest::newRow("EQVRSKBtn") << "EQVRSKBtn" << "on_EQVRSKBtn_clicked" << QVariant(true);
        QTest::newRow("VRSKEnableBtn") << "VRSKEnableBtn" << "on_VRSKEnableBtn_clicked" << QVariant(true);
        QTest::newRow("eqEnableAllPass_2") << "eqEnableAllPass_2" << "on_eqEnableAllPass_2_clicked" << QVariant(false);
        // Snapshot buttons (the table's own rows are driven in snapshotTableSlots).
        QTest::newRow("createNew") << "createNew" << "on_createNew_clicked" << none;
        QTest::newRow("saveOutputChannels") << "saveOutputChannels" << "on_saveOutputChannels_clicked" << none;
        QTest::newRow("updateBtn") << "updateBtn" << "on_updateBtn_clicked" << none;
        QTest::newRow("recallBtn") << "recallBtn" << "on_recallBtn_clicked" << none;
        QTest::newRow("deleteBtn") << "deleteBtn" << "on_deleteBtn_clicked" << none;
        // Beam control.
        QTest::newRow("singleBeamBtn") << "singleBeamBtn" << "on_singleBeamBtn_clicked" << none;
        QTest::newRow("topSplitBtn") << "topSplitBtn" << "on_topSplitBtn_clicked" << none;
        QTest::newRow("bottomSplitBtn") << "bottomSplitBtn" << "on_bottomSplitBtn_clicked" << none;
        QTest::newRow("refresh") << "refresh" << "on_refresh_clicked" << none;
        QTest::newRow("beamPolarity") << "beamPolarity" << "on_beamPolarity_clicked" << QVariant(false);
        QTest::newRow("beamMasterMute") << "beamMasterMute" << "on_beamMasterMute_clicked" << QVariant(true);
        // Beam processing.
        QTest::newRow("BeamDelayTime") << "BeamDelayTime" << "on_BeamDelayTime_currentIndexChanged"
                                       << QVariant(QStringLiteral("feet"));
        QTest::newRow("BeamDelayTime2") << "BeamDelayTime2" << "on_BeamDelayTime2_currentIndexChanged"
                                        << QVariant(QStringLiteral("feet"));
        QTest::newRow("beam_channel_delay") << "beam_channel_delay" << "on_beam_channel_delay_valueChanged"
                                            << QVariant(0.01);
        QTest::newRow("beam_channel_delay_2") << "beam_channel_delay_2" << "on_beam_channel_delay_2_valueChanged"
                                              << QVariant(0.01);
        QTest::newRow("beamParametricSelectAllButton_4") << "beamParametricSelectAllButton_4"
                                                         << "on_beamParametricSelectAllButton_4_clicked"
                                                         << QVariant(false);
        QTest::newRow("beamParametricParametricEnabledButton_2")
            << "beamParametricParametricEnabledButton_2" << "on_beamParametricParametricEnabledButton_2_clicked"
            << QVariant(true);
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
            } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(target)) {
                // One step up, as the Up key gives it.
                spin->setFocus();
                QTest::keyClick(spin, Qt::Key_Up);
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
        Reveal(ui->outputProcessingTab_2);
        ShowAt(width, 757);
        QList<QRect> boxes;
        for (int n = 1; n <= 16; ++n) {
            auto *selector = Find<QPushButton>(QStringLiteral("outputProcessingChannel%1").arg(n));
            QCOMPARE(selector->size(), QSize(26, 22));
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
        Reveal(ui->outputProcessingTab_2);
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


    // ------------------------------------------------------------ all-pass, snapshot and beam pages

    void delayIntegrationBandsInBandOrder()
    {
        ShowAt(1900, 757);
        Reveal(ui->pushButton);
        QCOMPARE(ui->secondwidgetTabs_2->currentIndex(), 3);
        // The columns' numbers read 1 to 14 from left to right, whatever their object names.
        QList<QLabel *> numbers;
        for (int i = 0; i < ui->horizontalLayout_5->count(); ++i) {
            QLayout *column = ui->horizontalLayout_5->itemAt(i)->layout();
            if (!column || column == ui->verticalLayout_10)
                continue;
            auto *number = qobject_cast<QLabel *>(column->itemAt(0)->widget());
            QVERIFY(number);
            numbers << number;
            auto *toggle = qobject_cast<QPushButton *>(column->itemAt(2)->widget());
            QVERIFY(toggle);
            QCOMPARE(toggle->text(), QStringLiteral("%1 Enabled").arg(numbers.size()));
        }
        QCOMPARE(numbers.size(), 14);
        for (int n = 0; n < 14; ++n) {
            QCOMPARE(numbers.at(n)->text(), QString::number(n + 1));
            QVERIFY(numbers.at(n)->isVisible());
            if (n > 0)
                QVERIFY(Global(numbers.at(n)).left() > Global(numbers.at(n - 1)).right());
        }
        // The fourteen frequency boxes stand in the same order, each below its toggle.
        const QList<QWidget *> boxes{
            ui->G_sliderDoubleSpinBox_31, ui->G_sliderDoubleSpinBox_44, ui->G_sliderDoubleSpinBox_45,
            ui->G_sliderDoubleSpinBox_43, ui->G_sliderDoubleSpinBox_42, ui->G_sliderDoubleSpinBox_41,
            ui->G_sliderDoubleSpinBox_40, ui->G_sliderDoubleSpinBox_39, ui->G_sliderDoubleSpinBox_38,
            ui->G_sliderDoubleSpinBox_37, ui->G_sliderDoubleSpinBox_36, ui->G_sliderDoubleSpinBox_35,
            ui->G_sliderDoubleSpinBox_34, ui->G_sliderDoubleSpinBox_33};
        for (int n = 0; n < 14; ++n) {
            QCOMPARE(Global(boxes.at(n)).center().x(), Global(numbers.at(n)).center().x());
            QVERIFY(Global(boxes.at(n)).top() > Global(numbers.at(n)).bottom());
        }
        // Bands 1 to 4 show their first value; 5 to 14 wait for the window's decimals.
        const QList<double> shown{32, 64, 128, 256};
        for (int n = 0; n < 14; ++n) {
            const QString text = boxes.at(n)->findChild<QLineEdit *>()->text();
            if (n < 4)
                QCOMPARE(text.toDouble(), shown.at(n));
            else
                QVERIFY2(text.isEmpty(), qPrintable(text));
        }
        // Given a decimal, a band 5 box takes its value as the window gives it.
        ui->G_sliderDoubleSpinBox_42->setDecimals(1);
        ui->G_sliderDoubleSpinBox_42->setValue(362);
        QCOMPARE(ui->G_sliderDoubleSpinBox_42->value(), 362.0f);
    }

    void allPassTogglesStartAsTheyShould()
    {
        for (QPushButton *on : {ui->APFEnabledButton, ui->eqEnableAllPass, ui->polarityBtn, ui->eqEnableAllPass_2})
            QVERIFY2(on->isCheckable() && on->isChecked(), qPrintable(on->objectName()));
        for (QPushButton *off : {ui->EQVRSKBtn, ui->VRSKEnableBtn, ui->pushButton_16, ui->allPassEnabledButton,
                                 ui->pushButton_17, ui->pushButton_18, ui->pushButton_19})
            QVERIFY2(off->isCheckable() && !off->isChecked(), qPrintable(off->objectName()));
        // The all-pass page lays out nothing itself: its strip sits where it was put.
        QVERIFY(!ui->allpass->layout());
        QCOMPARE(ui->horizontalLayout_13->count(), 0);
        QCOMPARE(ui->verticalLayout_61->count(), 0);
    }

    void snapshotButtonsToggle()
    {
        ShowAt(1479, 757);
        ui->SnapshotButton->click();
        ui->deviceConfigTabWidget->setCurrentIndex(4);
        QApplication::processEvents();
        const QList<QPushButton *> buttons{ui->createNew, ui->saveOutputChannels, ui->updateBtn, ui->recallBtn,
                                           ui->deleteBtn};
        host->Forget();
        for (QPushButton *button : buttons) {
            QVERIFY(button->isVisible());
            QVERIFY(!button->isChecked());
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            QVERIFY2(button->isChecked(), qPrintable(button->objectName()));
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            QVERIFY(!button->isChecked());
            QCOMPARE(host->Calls(QStringLiteral("on_%1_clicked").arg(button->objectName())), 2);
        }
        QCOMPARE(host->TotalCalls(), 10);
        QVERIFY(!ui->updateBtn->autoDefault());
        // Left to right as the row shows them; the focus goes in the order they were made.
        for (int n = 1; n < buttons.size(); ++n)
            QCOMPARE(Global(buttons.at(n)).left() - Global(buttons.at(n - 1)).right() - 1, 6);
        QCOMPARE(ui->deleteBtn->nextInFocusChain(), static_cast<QWidget *>(ui->updateBtn));
        QCOMPARE(ui->updateBtn->nextInFocusChain(), static_cast<QWidget *>(ui->recallBtn));
        QCOMPARE(ui->recallBtn->nextInFocusChain(), static_cast<QWidget *>(ui->saveOutputChannels));
        QCOMPARE(ui->saveOutputChannels->nextInFocusChain(), static_cast<QWidget *>(ui->createNew));
    }

    void snapshotTableStartsEmpty()
    {
        QTableWidget *table = ui->snapShotTable;
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->rowCount(), 0);
        const QStringList headers{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Comments")};
        for (int column = 0; column < 3; ++column) {
            QVERIFY(table->horizontalHeaderItem(column));
            QCOMPARE(table->horizontalHeaderItem(column)->text(), headers.at(column));
            QCOMPARE(table->horizontalHeaderItem(column)->textAlignment(), int(Qt::AlignCenter));
        }
        QVERIFY(table->verticalHeader()->isHidden());
        QVERIFY(!table->horizontalHeader()->isHidden());
        QCOMPARE(table->editTriggers(), QAbstractItemView::DoubleClicked);
        QVERIFY(!table->tabKeyNavigation());
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->textElideMode(), Qt::ElideRight);
        QVERIFY(table->showGrid());
        QCOMPARE(table->gridStyle(), Qt::SolidLine);
        QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(table->horizontalHeader()->cascadingSectionResizes());
        QCOMPARE(table->horizontalHeader()->minimumSectionSize(), 30);
        QVERIFY(table->horizontalHeader()->stretchLastSection());
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 32);
        QVERIFY(!table->verticalHeader()->highlightSections());
        QVERIFY(!table->verticalHeader()->isSortIndicatorShown());
    }

    void snapshotTableEditsOnDoubleClickOnly()
    {
        ShowAt(1479, 757);
        ui->deviceConfigTabWidget->setCurrentIndex(4);
        QApplication::processEvents();
        QTableWidget *table = ui->snapShotTable;
        // One snapshot row, as the window adds it.
        table->setRowCount(1);
        for (int column = 0; column < 3; ++column)
            table->setItem(0, column, new QTableWidgetItem(QStringLiteral("Cell %1").arg(column)));
        host->Forget();
        const QPoint cell = table->visualItemRect(table->item(0, 1)).center();
        // An edit shows its line editor on the table's viewport.
        const auto editing = [table]() {
            for (QLineEdit *editor : table->viewport()->findChildren<QLineEdit *>())
                if (editor->isVisible())
                    return true;
            return false;
        };

        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QApplication::processEvents();
        QVERIFY(!editing());
        QCOMPARE(host->Calls(QStringLiteral("on_snapShotTable_clicked")), 1);
        QCOMPARE(host->arguments.value(QStringLiteral("on_snapShotTable_clicked")), QVariant(0));
        QCOMPARE(host->Calls(QStringLiteral("on_snapShotTable_itemSelectionChanged")), 1);
        // The whole row is chosen.
        QCOMPARE(table->selectedItems().size(), 3);
        for (int key : {int(Qt::Key_F2), int(Qt::Key_Return), int(Qt::Key_A)}) {
            QTest::keyClick(table, Qt::Key(key));
            QApplication::processEvents();
            QVERIFY2(!editing(), qPrintable(QString::number(key)));
        }
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Cell 1"));

        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QApplication::processEvents();
        QVERIFY(editing());
        QCOMPARE(host->Calls(QStringLiteral("on_snapShotTable_itemDoubleClicked")), 1);
        QCOMPARE(host->arguments.value(QStringLiteral("on_snapShotTable_itemDoubleClicked")),
                 QVariant(QStringLiteral("Cell 1")));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Stage left"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Stage left"));
        QCOMPARE(host->Calls(QStringLiteral("on_snapShotTable_itemChanged")), 1);
        QCOMPARE(host->arguments.value(QStringLiteral("on_snapShotTable_itemChanged")),
                 QVariant(QStringLiteral("Stage left")));
    }

    void beamControlKeepsItsGeometry_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << QSize(963, 500);
        QTest::newRow("opening") << QSize(1479, 757);
        QTest::newRow("large") << QSize(2400, 1400);
    }

    void beamControlKeepsItsGeometry()
    {
        QFETCH(QSize, size);
        const QStringList children{QStringLiteral("label_209"),
                                   QStringLiteral("singleBeamBtn"),
                                   QStringLiteral("topSplitBtn"),
                                   QStringLiteral("bottomSplitBtn"),
                                   QStringLiteral("widget_384"),
                                   QStringLiteral("lowerBeamLabel"),
                                   QStringLiteral("layoutWidget_8"),
                                   QStringLiteral("verticalLayoutWidget_4"),
                                   QStringLiteral("verticalLayoutWidget_3"),
                                   QStringLiteral("singleBeamLabel"),
                                   QStringLiteral("verticalLayoutWidget"),
                                   QStringLiteral("masterControl")};
        // The twelve children of the page, in the order they were made.
        QStringList made;
        for (QObject *child : ui->beamControlTab->children()) {
            if (child->isWidgetType())
                made << child->objectName();
        }
        QCOMPARE(made, children);
        QVERIFY(!ui->beamControlTab->layout());
        // Laid out once at the smallest size, then shown at the size under test.
        ShowAt(963, 500);
        ui->deviceConfigTabWidget->setCurrentIndex(5);
        QApplication::processEvents();
        QList<QRect> before;
        for (const QString &name : children)
            before << Find<QWidget>(name)->geometry();
        const QRect gain = ui->beamMasterGain->geometry();
        const QRect spread = ui->singleBeamSpread->geometry();
        const QRect preview = ui->previewLabel->geometry();
        ShowAt(size.width(), size.height());
        ui->beamControlButton->click();
        ui->deviceConfigTabWidget->setCurrentIndex(5);
        QApplication::processEvents();
        QVERIFY(ui->beamControlTab->isVisible());
        for (int i = 0; i < children.size(); ++i)
            QCOMPARE(Find<QWidget>(children.at(i))->geometry(), before.at(i));
        QCOMPARE(ui->beamMasterGain->geometry(), gain);
        QCOMPARE(ui->singleBeamSpread->geometry(), spread);
        QCOMPARE(ui->refresh->size(), QSize(22, 22));
        QCOMPARE(ui->previewLabel->geometry(), preview);
        QVERIFY(ui->previewLabel->height() <= 22);
        // The beam view takes only the refresh row until the window adds its view.
        QCOMPARE(ui->modelSpaceLayout->count(), 1);
        QCOMPARE(ui->modelSpaceLayout->itemAt(0)->layout(), ui->previewLabelLayout);
        QCOMPARE(ui->gridLayout_409->count(), 0);
    }

    void beamBoxesStepWithinTheirRanges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("upKeys");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("downKeys");
        QTest::addColumn<double>("bottom");
        // Steps stay inside the range: a step past it asks the user, which no test can answer.
        QTest::newRow("single spread") << "singleBeamSpread" << 3 << 20.0 << 3 << 5.0;
        QTest::newRow("lower spread to the top") << "lowerBeamSpread" << 5 << 30.0 << 2 << 20.0;
        QTest::newRow("single angle end to end") << "singleBeamAngle" << 30 << 30.0 << 60 << -30.0;
        QTest::newRow("lower angle") << "lowerBeamAngle" << 3 << 3.0 << 4 << -1.0;
    }

    void beamBoxesStepWithinTheirRanges()
    {
        QFETCH(QString, name);
        QFETCH(int, upKeys);
        QFETCH(double, top);
        QFETCH(int, downKeys);
        QFETCH(double, bottom);
        ShowAt(1479, 757);
        ui->deviceConfigTabWidget->setCurrentIndex(5);
        QApplication::processEvents();
        auto *box = Find<QelCustomDoubleSpinBox>(name);
        QVERIFY(box);
        box->setFocus();
        for (int i = 0; i < upKeys; ++i)
            QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->value(), top);
        for (int i = 0; i < downKeys; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->value(), bottom);
    }

    void beamProcessingStartsAsItShould()
    {
        QVERIFY(ui->outputProcessingChannel1_2->isChecked());
        QVERIFY(!ui->outputProcessingChannel2_2->isChecked());
        QVERIFY(!ui->outputProcessingChannel3_2->isChecked());
        for (QPushButton *button : {ui->outputProcessingChannel1_2, ui->outputProcessingChannel2_2,
                                    ui->outputProcessingChannel3_2})
            QVERIFY(button->styleSheet().isEmpty());
        QCOMPARE(ui->line->frameShape(), QFrame::HLine);
        QCOMPARE(ui->line->frameShadow(), QFrame::Sunken);
        // The delay boxes keep the field's own lower end: 0.
        for (QelCustomDoubleSpinBox *delay : {ui->beam_channel_delay, ui->beam_channel_delay_2}) {
            QCOMPARE(delay->value(), 0.0);
            QCOMPARE(delay->minimum(), 0.0);
        }
        QCOMPARE(ui->label_209->font().pointSize(), 13);
        QVERIFY(!ui->label_209->font().bold());
        QCOMPARE(ui->refresh->focusPolicy(), Qt::NoFocus);
        for (QPushButton *button : {ui->singleBeamBtn, ui->topSplitBtn, ui->bottomSplitBtn}) {
            QVERIFY(!button->isCheckable());
            QCOMPARE(button->iconSize(), QSize(72, 117));
        }
    }

    void beamDelayLists()
    {
        const QStringList units{QStringLiteral("milliseconds"),   QStringLiteral("feet"),
                                QStringLiteral("meters"),         QStringLiteral("frames (24fps)"),
                                QStringLiteral("frames (25fps)"), QStringLiteral("frames (30fps)"),
                                QStringLiteral("samples (48kHz)")};
        for (QComboBox *combo : {ui->BeamDelayTime, ui->BeamDelayTime2}) {
            QCOMPARE(QString::fromUtf8(combo->metaObject()->className()), QStringLiteral("QComboBox"));
            QVERIFY(!dynamic_cast<QelCustomComboBox *>(combo));
            QCOMPARE(FormComboItems(combo), units);
            QCOMPARE(combo->currentIndex(), 0);
            QCOMPARE(combo->currentText(), QStringLiteral("milliseconds"));
            QVERIFY(!combo->isEditable());
        }
        // The channel list ends on the other sample rate.
        QCOMPARE(ui->zeph_CS_DelayTime->itemText(6), QStringLiteral("samples (96kHz)"));
        QCOMPARE(FormComboItems(ui->zeph_CS_DelayTime).mid(0, 6), units.mid(0, 6));
    }

    void equaliserAreaStaysLow_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("500") << 500;
        QTest::newRow("757") << 757;
        QTest::newRow("1400") << 1400;
    }

    void equaliserAreaStaysLow()
    {
        QFETCH(int, height);
        ShowAt(1479, height);
        ui->beamProcessingButton->click();
        ui->deviceConfigTabWidget->setCurrentIndex(6);
        QApplication::processEvents();
        host->centralWidget()->layout()->activate();
        QApplication::processEvents();
        QVERIFY(ui->secondwidgetTabs_5->isVisible());
        QVERIFY2(ui->secondWidget_21->height() <= 165, qPrintable(QString::number(ui->secondWidget_21->height())));
        QVERIFY(ui->secondwidgetTabs_5->height() <= 165);
        // One tab: clicking its title or asking for another keeps it.
        QTabBar *bar = ui->secondwidgetTabs_5->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
        ui->secondwidgetTabs_5->setCurrentIndex(1);
        QCOMPARE(ui->secondwidgetTabs_5->currentIndex(), 0);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(ui->secondwidgetTabs_5->currentIndex(), 0);
        // The five band cells stand 15 apart in every row, the equaliser's boxes in their columns.
        const QList<QWidget *> toggles{ui->beamParameter1EnabledButton_4, ui->beamParameter2EnabledButton_4,
                                       ui->beamParameter3EnabledButton_4, ui->beamParameter4EnabledButton_4,
                                       ui->beamParameter5EnabledButton_4};
        const QList<QWidget *> gains{ui->beamGainValue1, ui->beamGainValue2, ui->beamGainValue3, ui->beamGainValue4,
                                     ui->beamGainValue5};
        for (int n = 0; n < 5; ++n) {
            QCOMPARE(Global(gains.at(n)).left(), Global(toggles.at(n)).left());
            if (n > 0)
                QCOMPARE(Global(toggles.at(n)).left() - Global(toggles.at(n - 1)).right() - 1, 15);
        }
    }

    void iconsResolve_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("singleBeamBtn") << "singleBeamBtn" << ":/Images/singleBeam.png";
        QTest::newRow("topSplitBtn") << "topSplitBtn" << ":/Images/topSplitNotSelected.png";
        QTest::newRow("bottomSplitBtn") << "bottomSplitBtn" << ":/Images/bottomSplitNotSelected.png";
        QTest::newRow("refresh") << "refresh" << ":/Images/refresh.png";
    }

    void iconsResolve()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        // Built in, whatever the working directory holds.
        QDir::setCurrent(QDir::tempPath());
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file));
        auto *button = Find<QPushButton>(name);
        QVERIFY(button);
        QVERIFY(!button->icon().isNull());
        const QImage drawn = button->icon().pixmap(image.size()).toImage();
        QVERIFY(!drawn.isNull());
        // Compared premultiplied, as the icon's pixmap holds it: taking the premultiplication
        // back rounds a half-transparent pixel's colour by one on some machines.
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // The pictures are not blank.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        QVERIFY(inked > image.width() * image.height() / 20);
    }


    // ------------------------------------------------------------ stored values

    // The lists whose item texts are stored as settings: every item has its
    // code in the device link's map of its kind.
    void vocabularyHasCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("channel delay units") << "zeph_CS_DelayTime" << "delay";
        QTest::newRow("high pass") << "zeph_CS_HighPass" << "high";
        QTest::newRow("low pass") << "zeph_CS_LowPass" << "low";
        QTest::newRow("slope 1") << "shapeSlope1" << "slope";
        QTest::newRow("slope 2") << "shapeSlope2" << "slope";
        QTest::newRow("slope 3") << "shapeSlope3" << "slope";
        QTest::newRow("slope 4") << "shapeSlope4" << "slope";
    }

    void vocabularyHasCodes()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QelControlPointMap *codes = QelControlPointMap::GetControlPointMap();
        QVERIFY(codes);
        const QMap<QString, int> &table = kind == QLatin1String("delay")  ? codes->delayTypeMap
                                          : kind == QLatin1String("high") ? codes->highPassFilterMap
                                          : kind == QLatin1String("low")  ? codes->lowPassFilterMap
                                                                          : codes->shapingSlopeMap;
        auto *combo = Find<QComboBox>(name);
        QVERIFY(combo);
        QVERIFY(combo->count() > 0);
        QSet<int> seen;
        for (const QString &item : FormComboItems(combo)) {
            QVERIFY2(table.contains(item), qPrintable(item));
            // No two items share a code.
            QVERIFY2(!seen.contains(table.value(item)), qPrintable(item));
            seen.insert(table.value(item));
        }
    }

    void vocabularyMatchesTheConstants()
    {
        using namespace QelConst;
        QelControlPointMap *codes = QelControlPointMap::GetControlPointMap();
        const QStringList channel{DELAY_MILLISECONDS, DELAY_FEET,      DELAY_METERS,     DELAY_FRAMES_24,
                                  DELAY_FRAMES_25,    DELAY_FRAMES_30, DELAY_SAMPLES_96K};
        QCOMPARE(FormComboItems(ui->zeph_CS_DelayTime), channel);
        QStringList beam = channel;
        beam.last() = DELAY_SAMPLES_48K;
        QCOMPARE(FormComboItems(ui->BeamDelayTime), beam);
        QCOMPARE(FormComboItems(ui->BeamDelayTime2), beam);
        // The frame and sample units in the constants' order.
        QCOMPARE(FormComboItems(ui->zeph_CS_DelayTime).mid(3, 3), DELAY_UNITS.mid(0, 3));
        QCOMPARE(FormComboItems(ui->BeamDelayTime).mid(3), DELAY_UNITS.mid(0, 4));
        // The beam lists' sample unit is known to no device code map.
        QVERIFY(!codes->delayTypeMap.contains(DELAY_SAMPLES_48K));
        QVERIFY(!codes->delayTypeMap.contains(ui->BeamDelayTime->itemText(6)));
        QVERIFY(codes->delayTypeMap.contains(DELAY_SAMPLES_96K));

        QCOMPARE(ui->zeph_CS_HighPass->itemText(0), FILTER_2ND_ORDER);
        QCOMPARE(ui->zeph_CS_HighPass->itemText(1), FILTER_ELLIPTICAL);
        QCOMPARE(ui->zeph_CS_HighPass->itemText(6), FILTER_BUTTERWORTH_48);
        QCOMPARE(ui->zeph_CS_LowPass->itemText(0), FILTER_LOW_PASS);
        QCOMPARE(ui->zeph_CS_LowPass->itemText(5), FILTER_BUTTERWORTH_48);
        const QStringList lowPass = FormComboItems(ui->zeph_CS_LowPass);
        QVERIFY(!lowPass.contains(FILTER_2ND_ORDER));
        QVERIFY(!lowPass.contains(FILTER_ELLIPTICAL));
        // The high-pass names the window also accepts are not items of either list.
        for (const QString &alias : {FILTER_2ND_ORDER_HIGH_PASS, FILTER_ELLIPTICAL_HIGH_PASS}) {
            QCOMPARE(ui->zeph_CS_HighPass->findText(alias), -1);
            QCOMPARE(ui->zeph_CS_LowPass->findText(alias), -1);
        }
        // The two filter lists share their Butterworth and Linkwitz-Riley items, in one order.
        QCOMPARE(FormComboItems(ui->zeph_CS_HighPass).mid(2), lowPass.mid(1));
    }

    // The application sheet styles the form by accessible name: each key the
    // form sets has its rule there, but for the four that only name a widget.
    void styleKeysHaveRules()
    {
        QFile file(QStringLiteral(":/QSS/MacStylesheet.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromUtf8(file.readAll());
        QSet<QString> keys;
        // The form's own widgets; the tab bars name their scroll buttons too.
        for (QWidget *widget : host->findChildren<QWidget *>()) {
            if (!qobject_cast<QTabBar *>(widget->parentWidget()) && !widget->accessibleName().isEmpty())
                keys.insert(widget->accessibleName());
        }
        keys.insert(host->accessibleName());
        const QSet<QString> unused{QStringLiteral("deviceConfigCheckBoxes"), QStringLiteral("freqSpinBox"),
                                   QStringLiteral("beam_tabWidget1"), QStringLiteral("renameBtn")};
        QStringList sorted = keys.values();
        sorted.sort();
        QVERIFY2(keys.size() == 23, qPrintable(sorted.join(QLatin1Char(','))));
        for (const QString &key : keys) {
            const QString selector = QStringLiteral("[accessibleName=\"%1\"]").arg(key);
            QVERIFY2(sheet.contains(selector) != unused.contains(key), qPrintable(key));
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
            for (int column = 0; column < ui->snapShotTable->columnCount(); ++column)
                texts << ui->snapShotTable->horizontalHeaderItem(column)->text();
            texts << QString::number(ui->snapShotTable->rowCount());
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

    // The build rewrites the form so that the later pages join their tab
    // widgets as soon as they are made and their widgets are made in place;
    // the first page of each tab widget and the snapshot page join whole, as
    // uic adds them, since their looks depend on it. Each page, under its tab
    // widget in the form's order, with the title the form gives it.
    void pagesJoinTheirTabWidgets_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("joinsEmpty");
        QTest::addColumn<bool>("apart");
        QTest::addColumn<int>("position");
        const struct {
            const char *page, *tabs, *title;
            bool joinsEmpty, apart;
        } rows[] = {
            {"deviceTable1", "deviceConfigTabWidget", "Device Overview", false, false},
            {"varskControlTab", "deviceConfigTabWidget", "Varsk Control", true, false},
            {"lowMidForZephanCirrox", "deviceConfigTabWidget", "Page", true, false},
            {"outputProcessingTab_2", "deviceConfigTabWidget", "Output Processing", true, false},
            {"snapshotLibraryTab_2", "deviceConfigTabWidget", "Snapshot Library", true, false},
            {"beamControlTab", "deviceConfigTabWidget", "Page", true, true},
            {"beamControlProcessingTab_1", "deviceConfigTabWidget", "Beam 1 Processing", true, true},
            {"channelSettingsTab_2", "secondwidgetTabs_2", "Channel Settings", true, false},
            {"parametricTab_2", "secondwidgetTabs_2", "Parametric", true, false},
            {"tab_8", "secondwidgetTabs_2", "Ystrel", true, false},
            {"allPassTab", "secondwidgetTabs_2", "Delay Int (APF)", true, true},
            {"allPassVRSK", "secondwidgetTabs_2", "Low-Mid(APF)", true, true},
            {"allpass", "secondwidgetTabs_2", "All Pass", true, false},
            {"parametricTab_21", "secondwidgetTabs_5", "Parametric", true, false},
        };
        QHash<QString, int> pages;
        for (const auto &row : rows) {
            const QString tabs = QString::fromLatin1(row.tabs);
            QTest::newRow(row.page) << QString::fromLatin1(row.page) << tabs << QString::fromLatin1(row.title)
                                    << row.joinsEmpty << row.apart << (row.apart ? -1 : pages[tabs]++);
        }
    }

    void pagesJoinTheirTabWidgets()
    {
        QFETCH(QString, page);
        QFETCH(QString, tabs);
        QFETCH(QString, title);
        QFETCH(bool, joinsEmpty);
        QFETCH(bool, apart);
        QFETCH(int, position);
        PageJoinRecorder recorder;
        ProcessorFormHost built;
        Ui::QelProcessorSettings form;
        qApp->installEventFilter(&recorder);
        form.setupUi(&built);
        qApp->removeEventFilter(&recorder);
        // The pages and contents kept apart are the host's to delete, as they are the window's.
        const QList<QWidget *> apartPages = QelProcessorSettings::FormApartPages(form);
        const QList<QWidget *> apartRoots = QelProcessorSettings::FormApartRoots(form);
        const auto deleteApart = qScopeGuard([&apartRoots] { qDeleteAll(apartRoots); });

        // A page may stand on a page kept apart (the beam equaliser's tabs on
        // the beam processing page).
        const auto find = [&](const QString &name, auto *type) {
            using T = std::remove_pointer_t<decltype(type)>;
            if (T *found = built.findChild<T *>(name))
                return found;
            for (QWidget *apartPage : apartPages)
                if (T *found = apartPage->findChild<T *>(name))
                    return found;
            return static_cast<T *>(nullptr);
        };
        auto *tabWidget = find(tabs, static_cast<QTabWidget *>(nullptr));
        QWidget *pageWidget = apart ? built.findChild<QWidget *>(page) : find(page, static_cast<QWidget *>(nullptr));
        if (apart) {
            // Made whole, parentless, in no tab widget, never joined.
            QVERIFY(!pageWidget);
            const auto named = std::find_if(apartPages.cbegin(), apartPages.cend(),
                                            [&page](const QWidget *w) { return w->objectName() == page; });
            QVERIFY(named != apartPages.cend());
            QVERIFY(!(*named)->parent());
            QVERIFY(!(*named)->findChildren<QWidget *>().isEmpty());
            QVERIFY(tabWidget);
            QVERIFY(!recorder.widgetsAtJoin.contains(page));
            return;
        }
        QVERIFY(tabWidget && pageWidget);
        // The window's list of pages kept apart names no page the form keeps in.
        QVERIFY(!apartPages.contains(pageWidget));
        const int index = tabWidget->indexOf(pageWidget);
        QCOMPARE(index, position);
        QCOMPARE(tabWidget->tabText(index), title);
        QVERIFY(recorder.widgetsAtJoin.contains(page));
        const int atJoin = recorder.widgetsAtJoin.value(page);
        if (joinsEmpty)
            QCOMPARE(atJoin, 0);
        else
            QCOMPARE(atJoin, pageWidget->findChildren<QWidget *>().size());
    }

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
            ui->deviceConfigTabWidget->setCurrentIndex(3);
            for (int tab = 3; tab < 6; ++tab) {
                ui->secondwidgetTabs_2->setCurrentIndex(tab);
                QApplication::processEvents();
                host->grab().save(QDir(shots).filePath(QStringLiteral("processor_form_tab%1.png").arg(tab)));
            }
            for (int page = 4; page < 7; ++page) {
                ui->deviceConfigTabWidget->setCurrentIndex(page);
                QApplication::processEvents();
                host->grab().save(QDir(shots).filePath(QStringLiteral("processor_form_page%1.png").arg(page)));
            }
        }
    }
};

QTEST_MAIN(TestProcessorSettingsForm)
#include "tst_processor_settings_form.moc"
