#include "Panels/QelObjectPanelSupport.h"

#include "Panels/QelObjectSettingsSupport.h"
#include "Panels/QelSettingsPreview.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>

namespace QelObjectPanelSupport {

void ShowLayers(QComboBox *layers, QelLayer *layer, QelSettingsPreview &preview, bool clearWhenMissing)
{
    if (!QelObjectSettingsSupport::FillLayers(layers, QelObjectSettingsSupport::ActiveProject(), layer)
        && clearWhenMissing) {
        const QSignalBlocker blocker(layers);
        layers->setEditText(QString());
        layers->setCurrentIndex(-1);
    }
    QelObjectSettingsSupport::ColourWithLayer(preview.Copy(), layer);
    preview.Render();
}

bool FilterPanelEvent(QObject *watched, QEvent *event, QObject *last, bool &tabWrapPending, QWidget *wrapTo,
                      QObject *layers, const std::function<void()> &onLayersPressed,
                      const std::function<void()> &onCentralEnter)
{
    if (QelObjectSettingsSupport::HandleTabWrap(watched, event, last, tabWrapPending, wrapTo))
        return true;
    if (watched == layers && event->type() == QEvent::MouseButtonPress)
        onLayersPressed();
    else if (QelObjectSettingsSupport::IsCentralWidgetEnter(watched, event))
        onCentralEnter();
    return false;
}

} // namespace QelObjectPanelSupport
