/*
 * Sets up a remote-control bench. The simulator and the instrument's data manager read one shared
 * clock, scaled by clockFactor. The main screen is built, the power line settles, a PC link client
 * opens on the root, and the menu is stepped to its remote-control page. ready reports whether all
 * of that took hold, data exposes the data manager, and repliesOf and pressureReaches read what
 * the PC client has received.
 */
#include "RemoteBench.h"

#include "GuiTest.h"
#include "InfusionPumpMainScreen.h"
#include "InfusionPumpPowerBoardManager.h"
#include "PowerBoardSim.h"
#include "RemoteControlScreen.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

RemoteBench::RemoteBench(const std::function<void(PowerBoardSim &)> &configure)
{
    // The shared timer is captured by both clock lambdas, so the simulator and the data manager
    // read the same scaled time.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    area.startBoard([&](PowerBoardSim &sim) {
        sim.setClock([clock] { return clock->elapsed() * clockFactor; });
        if (configure)
            configure(sim);
    });
    // The instrument judges the controllers' counts on their own clock.
    area.board()->m_DataManager.setClock([clock] { return clock->elapsed() * clockFactor; });
    menu = new InfusionPumpMainScreen(nullptr, nullptr);
    // If any step fails, the constructor returns early, so the bench is left not ready instead of
    // failing here. ready() is how a test finds out.
    if (!area.settle() || !pc.open(area.root().root()) || !area.activate())
        return;
    menu->showScreen(true);
    // The single forward detent followed by select relies on "Remote Control" being one step from
    // the menu's starting item.
    GuiTest::turn(1); // "Remote Control"
    GuiTest::key(Qt::Key_Escape);
}

DataManager &RemoteBench::data()
{
    return area.board()->m_DataManager;
}

bool RemoteBench::ready() const
{
    return menu && menu->getPcRequestDispatcher() && area.board()->m_DataManager.m_pPacketHandler &&
           area.current() == menu->getRemoteScreen();
}

// Keeps the replies whose opcode matches, in the order the client received them.
QList<PcLinkClient::Reply> RemoteBench::repliesOf(quint32 opcode) const
{
    QList<PcLinkClient::Reply> kept;
    for (const PcLinkClient::Reply &r : pc.replies())
        if (r.opcode == opcode)
            kept.append(r);
    return kept;
}

bool RemoteBench::pressureReaches(quint8 channel, int mmHg)
{
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms, for up to 60 s, for any record on the channel at or above the given
    // pressure.
    while (waited.elapsed() < 60000) {
        for (const PcLinkClient::Record &r : pc.records(channel))
            if (r.pressure >= mmHg)
                return true;
        QTest::qWait(20);
    }
    return false;
}
