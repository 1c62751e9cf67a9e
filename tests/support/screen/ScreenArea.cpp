/*
 * Builds and tears down the screen area for screen tests: a temporary root holding the settings
 * file, a stacked widget published through ScreenBase::stackedWidget, and, when asked for, the
 * power-board simulator with a board manager published through ScreenBase::board. startBoard must
 * run before settle, lines, requests or requestsByChannel report anything, since all of them read
 * the simulator's command log. settle waits on that log until it goes quiet, then clears it so
 * later checks see only the test's own commands. The destructor deletes the stack first, then
 * clears the statics and releases the board manager and the simulator, and finally deletes any
 * Bluetooth favourites instance.
 */
#include "ScreenArea.h"

#include <algorithm>
#include <memory>

#include "BluetoothFavourites.h"
#include "InfusionPumpPowerBoardManager.h"
#include "PowerBoardSim.h"
#include "ScreenBase.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

QByteArray ScreenArea::defaultSettings()
{
    return "[General]\nDate_format=dd.MM.yyyy\nTime_format=hh:mm:ss\n";
}

// The stack has no parent and is owned here; it is deleted in the destructor, which also deletes
// every screen placed on it.
ScreenArea::ScreenArea(const QByteArray &settings) : m_stack(new QStackedWidget)
{
    // The settings are written before any screen exists, so every screen built later reads them.
    m_root.writeFile("/mnt/data/kovinta.ini", settings);
    m_stack->setMinimumSize(290, 201);
    m_stack->resize(320, 240);
    // Screens built after this line find their stack through this static, so the ScreenArea must
    // be created before any screen.
    ScreenBase::stackedWidget = m_stack;
}

ScreenArea::~ScreenArea()
{
    // Screens first: they are connected to the board manager.
    delete m_stack;
    // Both statics are cleared so a later ScreenArea never sees widgets or a board manager that
    // are already gone.
    ScreenBase::stackedWidget = nullptr;
    ScreenBase::board = nullptr;
    // The board manager is released before the simulator it talks to.
    m_board.reset();
    m_sim.reset();
    // The Bluetooth service that a screen brought up must not outlive this root: its
    // timers would reach for the power line and the port wherever the root then points.
    if (BluetoothFavourites::hasInstance())
        delete BluetoothFavourites::getInstance();
}

InfusionPumpPowerBoardManager *ScreenArea::startBoard(const std::function<void(PowerBoardSim &)> &configure)
{
    // configure runs before start, so failure modes are already in place when the line opens. When
    // start fails, the function returns nullptr and ScreenBase::board keeps whatever it held
    // before.
    m_sim.reset(new PowerBoardSim);
    if (configure)
        configure(*m_sim);
    if (!m_sim->start(m_root.root()))
        return nullptr;
    m_board.reset(new InfusionPumpPowerBoardManager(QStringLiteral("/dev/ttyAPP1")));
    attachBoard(m_board.get());
    return m_board.get();
}

void ScreenArea::passSeconds(DataManager &data, int seconds)
{
    // The new clock starts at the current reading plus the offset and then runs on in real time.
    // For example, from 5000 ms with seconds = 3 it reads 8000 at once and 8250 after 250 ms. The
    // lambda shares ownership of the timer, so the timer outlives this call.
    const qint64 from = data.msecsNow() + qint64(seconds) * 1000;
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    data.setClock([from, since] { return from + since->elapsed(); });
}

bool ScreenArea::settle()
{
    if (!m_sim)
        return false;
    // Wait generously for the start-up prime of every channel that answers (one that
    // never does is found absent after its five tries), a poll, and then a quiet line.
    QDeadlineTimer deadline(60000);
    // seen starts at -1, which no list size can equal, so the first pass that qualifies always
    // arms the quiet window.
    int seen = -1;
    QDeadlineTimer quiet;
    // A channel passes this check when its status is 0 or when its "<ch> I6" line is in the log.
    // With channel 2 at status 0 and channels 0, 1 and 3 logged with I6, primed is true.
    const auto primed = [this](const QStringList &l) {
        for (int ch = 0; ch < 4; ++ch) {
            if (board()->getChannelStatus(ch) != 0 && !l.contains(QStringLiteral("%1 I6").arg(ch)))
                return false;
        }
        return true;
    };
    while (!deadline.hasExpired()) {
        QTest::qWait(10);
        const QStringList l = lines();
        // No pass counts until every channel passes primed and at least one line ends in " I4".
        if (!primed(l) || !l.filter(QRegularExpression(QStringLiteral(" I4$"))).size())
            continue;
        // Any growth of the log re-arms the 350 ms window. Only a log left unchanged for that long
        // ends the wait, and the log is cleared at that point.
        if (l.size() != seen) {
            seen = l.size();
            quiet.setRemainingTime(350);
        } else if (quiet.hasExpired()) {
            m_sim->clearCommands();
            return true;
        }
    }
    // Returns false when 60 s pass without a primed, polled and quiet line, and also when no
    // simulator was started.
    return false;
}

QStringList ScreenArea::lines() const
{
    QStringList out;
    if (!m_sim)
        return out;
    for (const PowerBoardSim::Command &c : m_sim->commands()) {
        // The change-setting commands are three letters and binary arguments.
        const int letters = c.payload.startsWith("IF") ? 3 : c.payload.size();
        QString s = QString::number(c.channel) + QLatin1Char(' ') + QString::fromLatin1(c.payload.left(letters));
        if (letters < c.payload.size())
            s += QLatin1Char(' ') + QString::fromLatin1(c.payload.mid(letters).toHex(' '));
        out << s;
    }
    return out;
}

QStringList ScreenArea::requests() const
{
    QStringList out;
    for (const QString &l : lines()) {
        // A line is dropped only when it ends in " I4", which is the poll.
        if (!l.endsWith(QLatin1String(" I4")))
            out << l;
    }
    return out;
}

QStringList ScreenArea::requestsByChannel() const
{
    QStringList out = requests();
    // stable_sort groups lines by their leading channel number and keeps each channel's lines in
    // log order. For example, "1 I3", "0 I7", "1 I5" becomes "0 I7", "1 I3", "1 I5".
    std::stable_sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return a.section(QLatin1Char(' '), 0, 0).toInt() < b.section(QLatin1Char(' '), 0, 0).toInt();
    });
    return out;
}

QWidget *ScreenArea::current() const
{
    return m_stack->currentWidget();
}

void ScreenArea::attachBoard(InfusionPumpPowerBoardManager *board)
{
    ScreenBase::board = board;
}

bool ScreenArea::activate()
{
    return GuiTest::showActive(m_stack);
}

bool ScreenArea::savePng(const QString &path) const
{
    return GuiTest::savePng(m_stack, path);
}

QString ScreenArea::settingsPath() const
{
    return m_root.path("/mnt/data/kovinta.ini");
}
