#include "Layers/QelLayer.h"

#include "Graphics/QelObject.h"

#include <QColor>
#include <QUuid>

QelLayer::QelLayer(const std::string &layerName, const std::string &layerGuid)
    : name(layerName)
{
    guid = QString::fromStdString(layerGuid);
    if (guid.isEmpty())
        guid = QUuid::createUuid().toString();
}

QelLayer::~QelLayer()
{
    for (QelObject *object : qAsConst(objects))
        delete object;
    objects.clear();
}

void QelLayer::InsertObject(QelObject *object)
{
    if (!object)
        return;
    const QString id = object->GetObjectGUID();
    if (objects.contains(id))
        return;
    objects.insert(id, object);
}

bool QelLayer::DeleteObjectWithID(const QString &id)
{
    auto it = objects.find(id);
    if (it == objects.end())
        return false;
    QelObject *object = it.value();
    objects.erase(it);
    delete object;
    return true;
}

bool QelLayer::RemoveObjectWithID(const QString &id)
{
    return objects.remove(id) > 0;
}

QelObject *QelLayer::GetObjectWithId(const QString &id) const
{
    return objects.value(id, nullptr);
}

std::vector<QString> QelLayer::GetObjectIDList() const
{
    std::vector<QString> ids;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (it.value())
            ids.push_back(it.key());
    }
    return ids;
}

void QelLayer::ValidateNamePosition(double *position)
{
    Q_UNUSED(position);
}

void QelLayer::Lock(bool isLocked)
{
    for (QelObject *object : qAsConst(objects)) {
        if (object)
            object->Lock(isLocked);
    }
}

void QelLayer::SetLayerVisibility(bool isVisible)
{
    visible = isVisible;
    for (QelObject *object : qAsConst(objects)) {
        if (object)
            object->SetVisible(isVisible);
    }
}

void QelLayer::SetObjectVisibility()
{
    for (QelObject *object : qAsConst(objects)) {
        if (object && object->IsVisible())
            object->SetVisible(visible);
    }
}

void QelLayer::SetLayerColor(double red, double green, double blue, double alpha)
{
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    colour[3] = alpha;
}

void QelLayer::SetLayerInactiveColor(double red, double green, double blue, double alpha)
{
    inactiveColour[0] = red;
    inactiveColour[1] = green;
    inactiveColour[2] = blue;
    inactiveColour[3] = alpha;
}

void QelLayer::SetColourIndex(int index)
{
    colourIndex = index;
    double rgb[3];
    GetPaletteColour(index, rgb);
    SetLayerColor(rgb[0], rgb[1], rgb[2], 1.0);
}

void QelLayer::GetPaletteColour(int index, double *rgb)
{
    static const double basic[10][3] = {
        {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 1.0, 1.0},
        {0.0, 0.0, 1.0}, {1.0, 0.0, 1.0}, {1.0, 1.0, 1.0}, {0.5, 0.5, 0.5}, {0.75, 0.75, 0.75}};
    static const double greys[6] = {0.33, 0.464, 0.598, 0.732, 0.866, 1.0};
    if (index == 256 || index < 0 || index > 256) {
        rgb[0] = 0.7617;
        rgb[1] = 0.6875;
        rgb[2] = 0.5664;
        return;
    }
    if (index < 10) {
        for (int i = 0; i < 3; ++i)
            rgb[i] = basic[index][i];
        return;
    }
    if (index >= 250) {
        rgb[0] = rgb[1] = rgb[2] = greys[index - 250];
        return;
    }
    // Drawing colour indices 10 to 249: 24 hues in 15-degree steps, each in
    // five shades, full and half saturated.
    static const double values[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
    const int hue = ((index / 10) - 1) * 15;
    const int shade = index % 10;
    const double value = values[shade / 2];
    const double saturation = (shade % 2) ? 0.5 : 1.0;
    const QColor c = QColor::fromHsvF(hue / 360.0, saturation, value);
    rgb[0] = c.redF();
    rgb[1] = c.greenF();
    rgb[2] = c.blueF();
}
