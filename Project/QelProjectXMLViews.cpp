// QelProjectXMLParser: the microphone lists, the active layer's name, the
// workspace settings and the saved views ("viewPoints").
#include "Project/QelProjectXMLParser.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLSection.h"
#include "Systems/QelMicrophone.h"

#include <QColor>
#include <QDomElement>
#include <QDomNodeList>
#include <QSet>
#include <QXmlStreamWriter>

#include <limits>

namespace {

void WriteColour(QXmlStreamWriter &xml, const QString &name, const QColor &colour)
{
    xml.writeTextElement(name, QString::number(static_cast<quint32>(colour.rgba())));
}

// Opaque whatever the stored alpha; black for a text that is not an
// unsigned 32-bit number.
QColor ReadColour(const QelXMLSection &view, const QString &name)
{
    bool ok = false;
    const uint argb = view.Text(name).toUInt(&ok);
    const uint rgb = ok ? argb : 0;
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The element names of the three components, in order.
struct Triple
{
    const char *x;
    const char *y;
    const char *z;
};

void WriteTriple(QXmlStreamWriter &xml, const Triple &names, float x, float y, float z)
{
    QelXMLSection::WriteReal(xml, QLatin1String(names.x), x);
    QelXMLSection::WriteReal(xml, QLatin1String(names.y), y);
    QelXMLSection::WriteReal(xml, QLatin1String(names.z), z);
}

void ReadTriple(const QelXMLSection &view, const Triple &names, float &x, float &y, float &z)
{
    x = view.Float(QLatin1String(names.x));
    y = view.Float(QLatin1String(names.y));
    z = view.Float(QLatin1String(names.z));
}

const Triple CAMERA = {"cameraX", "cameraY", "cameraZ"};
const Triple CAMERA_UP = {"cameraUpX", "cameraUpY", "cameraUpZ"};
const Triple FOCAL_POINT = {"cameraFocalPointX", "cameraFocalPointY", "cameraFocalPointZ"};
const Triple POSITION = {"cameraPositionX", "cameraPositionY", "cameraPositionZ"};
const Triple VIEW_UP = {"viewCameraViewUpVectorX", "viewCameraViewUpVectorY", "viewCameraViewUpVectorZ"};
const Triple PLANE_ORIGIN = {"viewReferencePlaneOriginX", "viewReferencePlaneOriginY", "viewReferencePlaneOriginZ"};
const Triple PLANE_NORMAL = {"viewReferencePlaneNormalX", "viewReferencePlaneNormalY", "viewReferencePlaneNormalZ"};

void WriteViewPoint(QXmlStreamWriter &xml, const QelViewport &v)
{
    xml.writeStartElement(QStringLiteral("viewPoint"));
    QelXMLSection::WriteSwitch(xml, QStringLiteral("isUnsavedView"), v.isUnsavedView);
    WriteTriple(xml, CAMERA, v.cameraX, v.cameraY, v.cameraZ);
    WriteTriple(xml, CAMERA_UP, v.cameraUpX, v.cameraUpY, v.cameraUpZ);
    WriteTriple(xml, FOCAL_POINT, v.cameraFocalPointX, v.cameraFocalPointY, v.cameraFocalPointZ);
    QelXMLSection::WriteReal(xml, QStringLiteral("cameraParallelScale"), v.cameraParallelScale);
    QelXMLSection::WriteText(xml, QStringLiteral("cameraViewName"), v.cameraViewName);
    QelXMLSection::WriteReal(xml, QStringLiteral("cameraViewAzimuth"), v.cameraViewAzimuth);
    QelXMLSection::WriteInteger(xml, QStringLiteral("cameraViewType"), v.cameraViewType);
    QelXMLSection::WriteText(xml, QStringLiteral("cameraViewId"), v.cameraViewId);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("isStandardView"), v.isStandardView);
    QelXMLSection::WriteReal(xml, QStringLiteral("zoomRatio"), v.zoomRatio);
    WriteTriple(xml, POSITION, v.cameraPositionX, v.cameraPositionY, v.cameraPositionZ);
    WriteColour(xml, QStringLiteral("yAxesColor"), v.yAxesColor);
    WriteColour(xml, QStringLiteral("xAxesColor"), v.xAxesColor);
    WriteColour(xml, QStringLiteral("zAxesColor"), v.zAxesColor);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("isPerspectiveView"), v.isPerspectiveView);
    QelXMLSection::WriteReal(xml, QStringLiteral("viewportMinimumX"), v.viewportMinimumX);
    QelXMLSection::WriteReal(xml, QStringLiteral("viewportMinimumY"), v.viewportMinimumY);
    QelXMLSection::WriteReal(xml, QStringLiteral("viewportMaximumX"), v.viewportMaximumX);
    QelXMLSection::WriteReal(xml, QStringLiteral("viewportMaximumY"), v.viewportMaximumY);
    QelXMLSection::WriteReal(xml, QStringLiteral("centralAxesXScale"), v.centralAxesXScale);
    QelXMLSection::WriteReal(xml, QStringLiteral("centralAxesYScale"), v.centralAxesYScale);
    QelXMLSection::WriteReal(xml, QStringLiteral("centralAxesZScale"), v.centralAxesZScale);
    WriteTriple(xml, VIEW_UP, v.viewCameraViewUpVectorX, v.viewCameraViewUpVectorY, v.viewCameraViewUpVectorZ);
    WriteColour(xml, QStringLiteral("layerInactiveDefaultColor"), v.layerInactiveDefaultColor);
    WriteTriple(xml, PLANE_ORIGIN, v.viewReferencePlaneOriginX, v.viewReferencePlaneOriginY,
                v.viewReferencePlaneOriginZ);
    WriteTriple(xml, PLANE_NORMAL, v.viewReferencePlaneNormalX, v.viewReferencePlaneNormalY,
                v.viewReferencePlaneNormalZ);
    QelXMLSection::WriteReal(xml, QStringLiteral("defaultGridCellWidth"), v.defaultGridCellWidth);
    QelXMLSection::WriteReal(xml, QStringLiteral("defaultGridCellHeight"), v.defaultGridCellHeight);
    QelXMLSection::WriteReal(xml, QStringLiteral("defaultPrimitiveSize"), v.defaultPrimitiveSize);
    WriteColour(xml, QStringLiteral("gridDefaultColor"), v.gridDefaultColor);
    WriteColour(xml, QStringLiteral("gridYAxisColor"), v.gridYAxisColor);
    WriteColour(xml, QStringLiteral("gridZAxisColor"), v.gridZAxisColor);
    WriteColour(xml, QStringLiteral("gridXAxisColor"), v.gridXAxisColor);
    QelXMLSection::WriteReal(xml, QStringLiteral("defaultPerspectiveGridXPos"), v.defaultPerspectiveGridXPos);
    QelXMLSection::WriteReal(xml, QStringLiteral("defaultPerspectiveGridYPos"), v.defaultPerspectiveGridYPos);
    QelXMLSection::WriteReal(xml, QStringLiteral("defaultPerspectiveGridZPos"), v.defaultPerspectiveGridZPos);
    QelXMLSection::WriteReal(xml, QStringLiteral("defaultPerspectiveGridWidth"), v.defaultPerspectiveGridWidth);
    QelXMLSection::WriteReal(xml, QStringLiteral("defaultPerspectiveGridHeight"), v.defaultPerspectiveGridHeight);
    QelXMLSection::WriteReal(xml, QStringLiteral("zAxisHieght"), v.zAxisHieght);
    QelXMLSection::WriteReal(xml, QStringLiteral("zAxisStartZ"), v.zAxisStartZ);
    xml.writeEndElement();
}

// Everything after the type and name, which made the view, and after the
// id, which the view was made with.
void ReadViewPoint(const QelXMLSection &s, QelViewport &v, bool unsaved)
{
    ReadTriple(s, CAMERA, v.cameraX, v.cameraY, v.cameraZ);
    ReadTriple(s, CAMERA_UP, v.cameraUpX, v.cameraUpY, v.cameraUpZ);
    ReadTriple(s, FOCAL_POINT, v.cameraFocalPointX, v.cameraFocalPointY, v.cameraFocalPointZ);
    v.cameraParallelScale = s.Double(QStringLiteral("cameraParallelScale"));
    v.cameraViewAzimuth = s.Float(QStringLiteral("cameraViewAzimuth"));
    v.cameraViewType = static_cast<QEL_VIEW_TYPES>(s.Integer(QStringLiteral("cameraViewType")));
    v.isStandardView = s.Text(QStringLiteral("isStandardView")).contains(QLatin1String("true"));
    v.isUnsavedView = unsaved;
    v.zoomRatio = s.Double(QStringLiteral("zoomRatio"));
    ReadTriple(s, POSITION, v.cameraPositionX, v.cameraPositionY, v.cameraPositionZ);
    v.yAxesColor = ReadColour(s, QStringLiteral("yAxesColor"));
    v.xAxesColor = ReadColour(s, QStringLiteral("xAxesColor"));
    v.zAxesColor = ReadColour(s, QStringLiteral("zAxesColor"));
    v.isPerspectiveView = s.Text(QStringLiteral("isPerspectiveView")).contains(QLatin1String("true"));
    v.viewportMinimumX = s.Double(QStringLiteral("viewportMinimumX"));
    v.viewportMinimumY = s.Double(QStringLiteral("viewportMinimumY"));
    v.viewportMaximumX = s.Double(QStringLiteral("viewportMaximumX"));
    v.viewportMaximumY = s.Double(QStringLiteral("viewportMaximumY"));
    v.centralAxesXScale = s.Double(QStringLiteral("centralAxesXScale"));
    v.centralAxesYScale = s.Double(QStringLiteral("centralAxesYScale"));
    v.centralAxesZScale = s.Double(QStringLiteral("centralAxesZScale"));
    ReadTriple(s, VIEW_UP, v.viewCameraViewUpVectorX, v.viewCameraViewUpVectorY, v.viewCameraViewUpVectorZ);
    v.layerInactiveDefaultColor = ReadColour(s, QStringLiteral("layerInactiveDefaultColor"));
    ReadTriple(s, PLANE_ORIGIN, v.viewReferencePlaneOriginX, v.viewReferencePlaneOriginY, v.viewReferencePlaneOriginZ);
    ReadTriple(s, PLANE_NORMAL, v.viewReferencePlaneNormalX, v.viewReferencePlaneNormalY, v.viewReferencePlaneNormalZ);
    v.defaultGridCellWidth = s.Double(QStringLiteral("defaultGridCellWidth"));
    v.defaultGridCellHeight = s.Double(QStringLiteral("defaultGridCellHeight"));
    v.defaultPrimitiveSize = s.Float(QStringLiteral("defaultPrimitiveSize"));
    v.gridDefaultColor = ReadColour(s, QStringLiteral("gridDefaultColor"));
    v.gridYAxisColor = ReadColour(s, QStringLiteral("gridYAxisColor"));
    v.gridZAxisColor = ReadColour(s, QStringLiteral("gridZAxisColor"));
    v.gridXAxisColor = ReadColour(s, QStringLiteral("gridXAxisColor"));
    v.defaultPerspectiveGridXPos = s.Double(QStringLiteral("defaultPerspectiveGridXPos"));
    v.defaultPerspectiveGridYPos = s.Double(QStringLiteral("defaultPerspectiveGridYPos"));
    v.defaultPerspectiveGridZPos = s.Double(QStringLiteral("defaultPerspectiveGridZPos"));
    v.defaultPerspectiveGridWidth = s.Double(QStringLiteral("defaultPerspectiveGridWidth"));
    v.defaultPerspectiveGridHeight = s.Double(QStringLiteral("defaultPerspectiveGridHeight"));
    v.zAxisHieght = s.Double(QStringLiteral("zAxisHieght"));
    v.zAxisStartZ = s.Double(QStringLiteral("zAxisStartZ"));
}

// The canvases that showed the view under its stored id show it under its new one.
void FollowRenumberedView(QelViewManager &views, const QString &storedId, const QString &newId)
{
    for (int k = 0; k < 4; ++k) {
        if (views.GetIdOfCanvas(k) == storedId)
            views.SetIdOfCanvas(k, newId);
    }
}

} // namespace

void QelProjectXMLParser::WriteWorkspaceSections(QelProject &project, QXmlStreamWriter &xml)
{
    // Both lists walk the same map, in name order.
    const QMap<QString, QelMicrophone *> &microphones = project.microphones;
    xml.writeStartElement(QStringLiteral("microphone"));
    int i = 0;
    for (const QelMicrophone *mic : microphones) {
        xml.writeStartElement(QStringLiteral("microphone") + QString::number(++i));
        QelXMLSection::WriteText(xml, QStringLiteral("microphoneLabel"), mic->name);
        QelXMLSection::WriteInteger(xml, QStringLiteral("layer"), mic->layerIndex);
        QelXMLSection::WriteReal(xml, QStringLiteral("x"), mic->x);
        QelXMLSection::WriteReal(xml, QStringLiteral("y"), mic->y);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    const QelLayer *current = project.layerManager ? project.layerManager->GetCurrentLayer() : nullptr;
    QelXMLSection::WriteText(xml, QStringLiteral("activeLayerName"),
                             current ? QString::fromStdString(current->GetLayerName()) : QString());

    xml.writeStartElement(QStringLiteral("workspaceSettings"));
    QelXMLSection::WriteInteger(xml, QStringLiteral("cameraPoint"), project.projectSettings->viewPointsVisible ? 1 : 0);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("microphones"));
    for (const QelMicrophone *mic : microphones) {
        xml.writeStartElement(QStringLiteral("microphone"));
        QelXMLSection::WriteReal(xml, QStringLiteral("x"), mic->x);
        QelXMLSection::WriteReal(xml, QStringLiteral("y"), mic->y);
        QelXMLSection::WriteReal(xml, QStringLiteral("z"), mic->z);
        QelXMLSection::WriteText(xml, QStringLiteral("microphoneName"), mic->name);
        QelXMLSection::WriteInteger(xml, QStringLiteral("microphoneLayersIndex"), mic->layerIndex);
        QelXMLSection::WriteText(xml, QStringLiteral("microphoneLayer"), mic->layerGuid);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void QelProjectXMLParser::WriteViewPointsSection(QelProject &project, QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("viewPoints"));
    const QelViewManager *views = project.viewManager;
    QelXMLSection::WriteText(xml, QStringLiteral("currentViewPort"), views ? views->getCurrentViewport() : QString());
    QelXMLSection::WriteSwitch(xml, QStringLiteral("isMultipleView"), views && views->IsGridViewShown());
    QelXMLSection::WriteText(xml, QStringLiteral("IdOfView1"), views ? views->getIdOfView1() : QString());
    QelXMLSection::WriteText(xml, QStringLiteral("IdOfView2"), views ? views->getIdOfView2() : QString());
    QelXMLSection::WriteText(xml, QStringLiteral("IdOfView3"), views ? views->getIdOfView3() : QString());
    QelXMLSection::WriteText(xml, QStringLiteral("IdOfView4"), views ? views->getIdOfView4() : QString());
    if (views) {
        for (const QelViewport *view : views->GetListOfViews()) {
            if (!view->isStandardView)
                WriteViewPoint(xml, *view);
        }
    }
    xml.writeEndElement();
}

void QelProjectXMLParser::ReadWorkspaceSettings(QelProject &project, const QDomElement &root)
{
    // A missing or empty switch hides the camera points; one neither 0 nor 1
    // is refused, and the project's own is kept.
    QelProjectSettings &s = *project.projectSettings;
    const QelXMLSection workspace = QelXMLSection::Find(root, QStringLiteral("workspaceSettings"));
    if (workspace.Text(QStringLiteral("cameraPoint")).isEmpty())
        s.viewPointsVisible = false;
    else
        s.viewPointsVisible = workspace.IntegerIn(QStringLiteral("cameraPoint"), 0, 1, s.viewPointsVisible ? 1 : 0) != 0;

    // The microphones' layer indexes repeated here for other readers: the
    // records take theirs from the microphone part, and the next save writes
    // those again. An index that is no layer index at all ("nan", "-1",
    // 2^31) is still told with the open's refused values. The bound is the
    // whole-number range, not the layers read: the insert window files the
    // index 2 whatever layers the project has.
    const auto index = [](const QDomElement &record, const QString &name) {
        const QDomElement value = record.firstChildElement(name);
        if (!value.isNull())
            QelXMLSection::WholeIn(value.text(), 0, std::numeric_limits<int>::max(), 0, name);
    };
    const QDomElement first = root.firstChildElement(QStringLiteral("microphone"));
    for (QDomElement mic = first.firstChildElement(); !mic.isNull(); mic = mic.nextSiblingElement())
        index(mic, QStringLiteral("layer"));
    const QDomElement second = root.firstChildElement(QStringLiteral("microphones"));
    for (QDomElement mic = second.firstChildElement(QStringLiteral("microphone")); !mic.isNull();
         mic = mic.nextSiblingElement(QStringLiteral("microphone")))
        index(mic, QStringLiteral("microphoneLayersIndex"));
}

int QelProjectXMLParser::ReadViewPointsSection(QelProject &project, const QDomElement &root, QStringList &unreadable)
{
    QelViewManager *views = project.viewManager;
    if (!views)
        return 0;
    const QelXMLSection section = QelXMLSection::Find(root, QStringLiteral("viewPoints"));
    views->setCurrentViewport(section.Text(QStringLiteral("currentViewPort")));
    views->SetIsGridViewShown(section.Switch(QStringLiteral("isMultipleView")));
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("IdOfView") + QString::number(i + 1);
        if (section.Has(name))
            views->SetIdOfCanvas(i, section.Text(name));
    }
    if (!section.Exists())
        return 0;

    int customViews = 0;
    // Stored camera ids met so far: the first view of an id decides what the
    // canvas ids naming it mean.
    QSet<QString> storedIds;
    const QDomNodeList points = section.Element().elementsByTagName(QStringLiteral("viewPoint"));
    for (int i = 0; i < points.size(); ++i) {
        const QelXMLSection point(points.at(i).toElement());
        const auto type = static_cast<QEL_VIEW_TYPES>(point.Integer(QStringLiteral("cameraViewType")));
        const QString name = point.Text(QStringLiteral("cameraViewName"));
        const bool unsaved = point.Switch(QStringLiteral("isUnsavedView"));
        // A saved camera keeps its stored id, so that the canvases show the
        // cameras they showed when the file was written; one whose id cannot
        // be kept (taken, or not a camera id) gets a new one, and the canvas
        // ids that named it follow it there.
        const QString storedId = unsaved ? QString() : point.Text(QStringLiteral("cameraViewId"));
        QelViewport *view = unsaved ? nullptr : views->CreateViewportWithId(type, name, storedId);
        if (!view) {
            view = views->CreateViewport(type, name, unsaved);
            if (view && !storedId.isEmpty() && !storedIds.contains(storedId))
                FollowRenumberedView(*views, storedId, view->cameraViewId);
        }
        if (!storedId.isEmpty())
            storedIds.insert(storedId);
        if (!view) {
            // Never used half-made: the view is left out and the open says so.
            const QString what = QStringLiteral("viewPoints: the view \"%1\" could not be made")
                                     .arg(QelXMLSection::Printable(name));
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, what);
            unreadable << what;
            continue;
        }
        ReadViewPoint(point, *view, unsaved);
        project.InsertViewPointFromSavedFile(view);
        if (!view->isStandardView && !view->isUnsavedView)
            ++customViews;
    }
    return customViews;
}
