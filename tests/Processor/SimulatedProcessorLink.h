// A processor of the project linked, as a discovered networked device, to the
// simulated processor on loopback, and the lines the simulated processor
// received from it.
#pragma once

#include "../Network/SimulatedProcessor.h"
#include "Application/QelConstants.h"
#include "Network/QelCirroxNode.h"
#include "Network/QelDiscoveredCirroxDevice.h"
#include "Project/QelProject.h"

#include <QStringList>
#include <QTest>

#include <memory>

// Output 16's name, which a test has the node send after what it waits for.
inline const char *SimulatedLinkMarker()
{
    return "/device/output/16/name";
}

// A node of the processor named, connected to the simulated processor and
// filed in the project as a connection files it; device is made here and
// must live as long as the node.
inline QelCirroxNode *LinkToSimulatedProcessor(QelProject *project, const QString &name, SimulatedProcessor &peer,
                                               std::unique_ptr<QelDiscoveredCirroxDevice> &device, const QString &upk,
                                               const QString &deviceName)
{
    auto *link = new QelCirroxNode;
    link->SetCirroxDeviceConfigurationSettings(project->GetProcessorByName(name));
    device = std::make_unique<QelDiscoveredCirroxDevice>();
    device->upk = upk;
    device->deviceName = deviceName;
    device->deviceType = QelConst::PROCESSOR_CIRROX_816;
    device->contactIp = SimulatedProcessor::Host();
    device->port = QString::number(peer.Port());
    link->SetDiscoveredCirrox(device.get());
    link->ConnectToDevice();
    project->cirroxNodes.insert(name, link);
    return link;
}

// The lines received up to the marker the node sends after them, the marker
// left out and the received lines cleared; "no marker" when it has not come
// within rounds times 20 ms.
inline QStringList SimulatedLinesBeforeMarker(QelCirroxNode *node, SimulatedProcessor &peer, int rounds = 100)
{
    node->OutputLabelControlPointData(15);
    const QLatin1String marker(SimulatedLinkMarker());
    QStringList lines;
    const bool marked = QTest::qWaitFor(
        [&] {
            lines = peer.SetLines();
            return !lines.isEmpty() && lines.last().startsWith(marker);
        },
        rounds * 20);
    if (!marked)
        return {QStringLiteral("no marker")};
    lines.removeLast();
    peer.Clear();
    return lines;
}
