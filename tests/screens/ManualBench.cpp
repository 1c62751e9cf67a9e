/*
 * Starts the screen area's simulated power board with the chosen channels unfitted, then builds
 * the main menu or the summary on its own. Also packs a controller's test-data reply, and reads a
 * screen's label text or spin-box value by object name.
 */
#include "ManualBench.h"

#include "InfusionPumpMainScreen.h"
#include "PowerBoardManager.h"
#include "PowerBoardSim.h"
#include "SummaryManualScreen.h"

#include <QDataStream>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

ManualBench::ManualBench(const QByteArray &settings, const QList<int> &absentChannels,
                         bool mainMenu)
    : area(settings)
{
    // If the board fails to start, no screen is built and menu and summary stay null.
    if (!area.startBoard([&](PowerBoardSim &sim) {
            for (int channel : absentChannels)
                sim.setAbsent(channel, true);
        }))
        return;
    if (mainMenu)
        menu = new InfusionPumpMainScreen(nullptr, nullptr);
    else
        summary = new SummaryManualScreen(nullptr, nullptr);
}

QByteArray ManualBench::testDataReply(int type, int status, int pressure, unsigned elapsed,
                                      unsigned volume, unsigned instant, unsigned average, int peak)
{
    QByteArray reply;
    QDataStream out(&reply, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("\x05\x1e\x00" "EPS", 6); // sequence, payload length, mnemonic
    // Fields follow the order in the header's description, with zero fillers after volume and
    // after peak.
    out << quint8(type) << quint8(status) << qint16(pressure) << quint32(elapsed) << quint32(volume)
        << quint16(0) << quint32(instant) << quint32(average) << qint16(peak) << quint8(0)
        << qint16(0);
    // The checksum covers every byte after the first and is appended last.
    out << PowerBoardManager::checksum(5, reply.mid(1));
    return reply;
}

QString labelText(const QWidget *screen, const char *label)
{
    const auto *widget = screen->findChild<QLabel *>(QLatin1String(label));
    // A missing label gives a marker naming it, so a failed comparison shows which name was
    // absent.
    return widget ? widget->text() : QStringLiteral("<no label %1>").arg(QLatin1String(label));
}

double boxValue(const QWidget *screen, const char *box)
{
    // An integer spin box is tried first, then a double one; neither found gives -1e9.
    if (const auto *spin = screen->findChild<QSpinBox *>(QLatin1String(box)))
        return spin->value();
    const auto *spin = screen->findChild<QDoubleSpinBox *>(QLatin1String(box));
    return spin ? spin->value() : -1e9;
}
