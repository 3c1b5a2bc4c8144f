// Pieces the object panels of groups and microphones share (the grouped
// loudspeakers, grouped microphones and microphone panels): the layer list
// with the preview coloured after it, and the panels' common event filter.
// The panels' members keep their names and call these. GUI thread only.
#pragma once

#include <functional>

class QComboBox;
class QEvent;
class QObject;
class QWidget;
class QelLayer;
class QelSettingsPreview;

namespace QelObjectPanelSupport {

// The project's layers in layers with layer chosen; where layer is not
// listed and clearWhenMissing, the list shows no choice (signals blocked).
// The preview copy takes the layer's colour and is drawn again.
void ShowLayers(QComboBox *layers, QelLayer *layer, QelSettingsPreview &preview, bool clearWhenMissing);

// The filter every such panel installs: Tab out of last goes round to
// wrapTo (the event is consumed: true); a press on layers first calls
// onLayersPressed (the list is refilled before it opens); entering the
// panel's central widget calls onCentralEnter. Other events pass.
bool FilterPanelEvent(QObject *watched, QEvent *event, QObject *last, bool &tabWrapPending, QWidget *wrapTo,
                      QObject *layers, const std::function<void()> &onLayersPressed,
                      const std::function<void()> &onCentralEnter);

} // namespace QelObjectPanelSupport
