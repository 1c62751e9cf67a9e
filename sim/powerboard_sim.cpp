// The power board for a desktop run: four simulated channel controllers on a
// pseudo-terminal linked at <root>/dev/ttyAPP1, with their chip-select and reset lines
// in the GPIO files under <root>/sys/class/gpio.
#include "PowerBoardSim.h"
#include "QuitOnSignal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

namespace
{
// "CH" or "CH:A" or "CH:A:B" with CH the channel as labelled on the instrument, 1 to 4.
bool parseChannelSpec(const QString &spec, int *channel, QList<double> *numbers)
{
    // A spec with no colon gives just the channel; each further part must read as a number, and
    // the caller checks how many it needs. For example, "2:150" gives channel index 1 and the
    // numbers [150].
    const QStringList parts = spec.split(':');
    bool ok = false;
    *channel = parts.value(0).toInt(&ok) - 1;
    // Labels 1 to 4 become indexes 0 to 3. "0" and "5" fail here, and so does an empty spec, whose
    // first part does not read as an integer.
    if (!ok || *channel < 0 || *channel > 3)
        return false;
    // Numbers are appended to whatever the list already holds, so each caller passes an empty
    // list.
    for (int i = 1; i < parts.size(); ++i) {
        const double v = parts.at(i).toDouble(&ok);
        if (!ok)
            return false;
        numbers->append(v);
    }
    return true;
}

// "CH:NAME[:VALUE][@S|+S]": the fault at once, S seconds into the channel's test (@) or
// S seconds after the simulator started (+).
bool applyFaultSpec(PowerBoardSim &sim, const QString &spec)
{
    QString head = spec;
    int afterTest = -1;
    double afterStart = -1;
    // The first "@" or "+" splits off the time, and everything after it must be one non-negative
    // number. For example, "2:slow:300@5" makes the channel labelled 2 slow by 300 ms, five
    // seconds into its test.
    const int at = spec.indexOf(QRegularExpression("[@+]"));
    if (at >= 0) {
        bool ok = false;
        const double s = spec.mid(at + 1).toDouble(&ok);
        if (!ok || s < 0)
            return false;
        // A test offset is cut to whole seconds, so 5.7 becomes 5, while a start offset keeps its
        // fraction and is turned into milliseconds below.
        if (spec.at(at) == '@')
            afterTest = int(s);
        else
            afterStart = s;
        head = spec.left(at);
    }
    const QStringList parts = head.split(':');
    // Only CH:NAME or CH:NAME:VALUE are accepted here, because the time part has already been cut
    // off head.
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    bool ok = false;
    const int channel = parts.at(0).toInt(&ok) - 1;
    if (!ok || channel < 0 || channel > 3)
        return false;
    PowerBoardSim::Fault fault;
    if (!PowerBoardSim::faultFromName(parts.at(1), &fault))
        return false;
    // VALUE defaults to 1 and must be a non-negative integer; a fault given no VALUE is still
    // passed this 1.
    int value = 1;
    if (parts.size() == 3) {
        value = parts.at(2).toInt(&ok);
        if (!ok || value < 0)
            return false;
    }
    // Exactly one setter is called: a test offset goes first, then a start offset, else the fault
    // applies at once. With "1:silent+2.5", the fault is set for sim.now() + 2500 ms.
    if (afterTest >= 0)
        sim.setFaultInTest(channel, fault, afterTest, value);
    else if (afterStart >= 0)
        sim.setFaultAt(channel, fault, sim.now() + qint64(afterStart * 1000), value);
    else
        sim.setFault(channel, fault, value);
    return true;
}
// "CH:KIND[:MS]" for a sound controller's behaviour named KIND, one of names (in the order
// of the behaviour's enum, from its second value on: the first is the default).
bool parseBehaviourSpec(const QString &spec, const QStringList &names, int *channel, int *kind,
                        int *ms)
{
    const QStringList parts = spec.split(':');
    bool ok = false;
    *channel = parts.value(0).toInt(&ok) - 1;
    if (!ok || *channel < 0 || *channel > 3 || parts.size() < 2 || parts.size() > 3)
        return false;
    *kind = names.indexOf(parts.at(1)) + 1;
    // An unknown name gives indexOf -1 and so kind 0, which fails here; the enum's first, default
    // value therefore cannot be chosen this way.
    if (*kind < 1)
        return false;
    *ms = parts.size() == 3 ? parts.at(2).toInt(&ok) : 0;
    // A spec with no MS part passes with ms 0; a spec with one needs MS to be a non-negative
    // integer. Whether MS is required is left to the caller, which counts the colons.
    return parts.size() == 2 || (ok && *ms >= 0);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Simulated power board: four channel controllers on <root>/dev/ttyAPP1.\n"
        "CH is the channel as labelled on the instrument, 1 to 4.\n\n"
        "Faults (--fault):\n"
        "  absent         never answers, from power-on\n"
        "  silent         stops answering\n"
        "  nak-only       refuses every command with a NAK\n"
        "  reset-idle     restarts: idle, settings and figures cleared\n"
        "  reset-zeros    restarts, still reporting its test's type and state, figures 0\n"
        "  reset-restart  restarts, reporting its test counted again from 0\n"
        "  late-repeat    sends each answer again VALUE ms after its exchange\n"
        "  double-reply   sends each answer twice, the copy with its own sequence number\n"
        "  babble         sends its test data every VALUE ms, asked or not\n"
        "  short-reply    cuts its test data to VALUE bytes\n"
        "  long-reply     pads its test data with zeros to VALUE bytes\n"
        "  corrupt        changes one byte of a frame it sends, VALUE percent chance\n"
        "  slow           answers each command VALUE ms late, if still selected then\n"
        "  unsettled      misses a command within VALUE ms of its chip-select going low\n"
        "  volume-zero    reports a volume of 0 in its next VALUE answers of a test, once\n"
        "                 one has reported a volume\n"
        "  replay         sends its test's earlier delivery figures again under its running\n"
        "                 count: a PCA controller its last bolus once that has ended, any\n"
        "                 other its last VALUE answers\n"
        "  peak-back      reports the present pressure as its peak, so the peak falls back\n"
        "  stale-start    answers the first poll after a start with its test before's last data\n"
        "  count-leap     says VALUE seconds more than its count in its next test data, once\n"
        "  late-copy      sends each answer again, a new number, on the next channel's command\n"
        "  late-release   keeps listening VALUE ms after its chip-select goes high, and answers\n"
        "                 the next channel's command\n"
        "  refuse-start   answers every start with an ACK of the frame number before (VALUE 0)\n"
        "                 or a NAK (VALUE 1) and never starts; answers polls as an idle one\n"
        "  ignore-frame   never acknowledges nor answers one kind of frame: its settings\n"
        "                 (VALUE 0), stop (1), prime (2) or start (3); answers all else\n\n"
        "Sound controllers that vary as hardware does:\n"
        "  --late-count CH:KIND:MS  its count begins MS ms after a start; meanwhile it reports\n"
        "                 its test with the count at 0 (zero) or at 1 (one), or priming (prime)\n"
        "  --after-release CH:KIND  once an occlusion's blockage is released its count starts\n"
        "                 again from 0 (restart), stands (stand), or stands with the controller\n"
        "                 idle (idle)\n"
        "  --released-pressure CH:MMHG  what the released line relaxes to (default -1.5)");
    // Options that take a value name it in their third field; the rest are flags that are read
    // with isSet.
    parser.addHelpOption();
    parser.addOption({"root", "Device root to work under.", "dir"});
    parser.addOption({"absent", "No controller fitted on channel CH (repeatable).", "CH"});
    parser.addOption(
        {"drop-acks", "Channel CH drops its next N acknowledgements (all without N).", "CH[:N]"});
    parser.addOption({"nak-stray-ack",
                      "Channel CH answers every command with a NAK followed by an ACK of another "
                      "sequence number, and carries none out (repeatable).",
                      "CH"});
    parser.addOption(
        {"silent-after",
         "Channel CH stops answering S seconds into a test, for D seconds (for good without D).",
         "CH:S[:D]"});
    parser.addOption(
        {"rate", "Flow rate of the pump on channel CH, ml/h (default 100).", "CH:RATE"});
    parser.addOption({"clear-after-stop",
                      "Stopped controllers report zero readings and time, not their last test's."});
    parser.addOption({"console",
                      "How the controllers' calibration consoles answer: echo (default) or prompt "
                      "(a line monitor: id, cls, live, nul).",
                      "MODE"});
    parser.addOption(
        {"fault",
         "Channel CH fails as NAME (one of the faults above; repeatable): at once, S seconds "
         "into its test (@S), or S seconds after the simulator started (+S). VALUE as the fault "
         "says (default 1).",
         "CH:NAME[:VALUE][@S|+S]"});
    parser.addOption({"late-count", "Channel CH begins counting late (see above).", "CH:KIND:MS"});
    parser.addOption({"after-release",
                      "What channel CH's count does after an occlusion's release (see above).",
                      "CH:KIND"});
    parser.addOption(
        {"released-pressure", "Pressure of channel CH's released line, mmHg.", "CH:MMHG"});
    parser.addOption({"clock-rate",
                      "Channel CH's controller counts RATE seconds a second (1.05: its clock 5 % "
                      "fast); its pump still delivers in real time.",
                      "CH:RATE"});
    parser.addOption({"settle-back",
                      "Channel CH's volume reading settles back by UL microlitres from second S "
                      "of each flow or PCA test.",
                      "CH:S:UL"});
    parser.addOption({"mimic",
                      "Channel CH's controller (a stuck chip-select) answers every poll of "
                      "channel TARGET first, with TARGET's figures and 10 ul more, while "
                      "TARGET's test count is from S to E (no end without E).",
                      "CH:TARGET:S[:E]"});
    parser.addOption({"seed", "Seeds what faults leave to chance (default 0).", "N"});
    parser.addOption({"verbose", "Log every command and fault on standard error."});
    parser.process(app);

    // Without a root there is nowhere to lay out the line and the GPIO files, so the run stops
    // with status 2, the same status as a bad option value.
    if (!parser.isSet("root")) {
        std::fprintf(stderr, "powerboard_sim: --root is required\n");
        return 2;
    }
    PowerBoardSim sim;
    sim.setVerbose(parser.isSet("verbose"));
    // Reports the offending option and value and yields status 2. Each loop returns it at once, so
    // options after the first bad one are never checked.
    auto bad = [](const QString &option, const QString &value) {
        std::fprintf(stderr, "powerboard_sim: bad value for --%s: %s\n", qPrintable(option),
                     qPrintable(value));
        return 2;
    };
    // The flag is applied to all four controllers alike.
    for (int ch = 0; ch < 4; ++ch)
        sim.controller(ch).setClearsAfterStop(parser.isSet("clear-after-stop"));
    for (const QString &v : parser.values("absent")) {
        int ch;
        QList<double> n;
        // Only a bare channel is accepted; any number after it is refused.
        if (!parseChannelSpec(v, &ch, &n) || !n.isEmpty())
            return bad("absent", v);
        sim.setAbsent(ch, true);
    }
    for (const QString &v : parser.values("drop-acks")) {
        int ch;
        QList<double> n;
        if (!parseChannelSpec(v, &ch, &n) || n.size() > 1)
            return bad("drop-acks", v);
        // Without a count, -1 is passed, which is every acknowledgement by the option's text; a
        // count such as 3.9 is cut to 3.
        sim.setDropAcks(ch, n.isEmpty() ? -1 : int(n.at(0)));
    }
    for (const QString &v : parser.values("nak-stray-ack")) {
        int ch;
        QList<double> n;
        if (!parseChannelSpec(v, &ch, &n) || !n.isEmpty())
            return bad("nak-stray-ack", v);
        sim.setNakWithStrayAck(ch, true);
    }
    for (const QString &v : parser.values("silent-after")) {
        int ch;
        QList<double> n;
        if (!parseChannelSpec(v, &ch, &n) || n.isEmpty() || n.size() > 2)
            return bad("silent-after", v);
        // S is required and D is optional, with -1 passed when D is missing. For example, "3:10:5"
        // silences channel index 2 from second 10 for 5 seconds.
        sim.setSilentDuringTest(ch, int(n.at(0)), n.size() > 1 ? int(n.at(1)) : -1);
    }
    // The seed must be an unsigned integer. It is set before any fault is applied, and the faults
    // are applied before the per-controller settings further down.
    if (parser.isSet("seed")) {
        bool ok = false;
        const uint seed = parser.value("seed").toUInt(&ok);
        if (!ok)
            return bad("seed", parser.value("seed"));
        sim.setSeed(seed);
    }
    for (const QString &v : parser.values("fault")) {
        if (!applyFaultSpec(sim, v))
            return bad("fault", v);
    }
    // Only echo and prompt are accepted; without the option, setConsole is not called at all.
    if (parser.isSet("console")) {
        const QString mode = parser.value("console");
        if (mode != "echo" && mode != "prompt")
            return bad("console", mode);
        sim.setConsole(mode == "prompt" ? SimConsole::Mode::Prompt : SimConsole::Mode::Echo);
    }
    for (const QString &v : parser.values("rate")) {
        int ch;
        QList<double> n;
        // A rate of 0 is accepted; only a negative rate is refused.
        if (!parseChannelSpec(v, &ch, &n) || n.size() != 1 || n.at(0) < 0)
            return bad("rate", v);
        sim.controller(ch).pump().rate = n.at(0);
    }

    for (const QString &v : parser.values("late-count")) {
        int ch, kind, ms;
        // Both KIND and MS are required, so a spec needs exactly two colons, and "1:zero" is
        // refused here even though parseBehaviourSpec accepts it. Kinds 1 to 3 map in enum order
        // onto StandsAtZero, StandsAtOne and Priming.
        if (!parseBehaviourSpec(v, {"zero", "one", "prime"}, &ch, &kind, &ms) || v.count(':') != 2)
            return bad("late-count", v);
        sim.controller(ch).setLateCount(SimController::LateCount(kind), ms);
    }
    for (const QString &v : parser.values("after-release")) {
        int ch, kind, ms;
        // An MS part is not allowed, so a spec needs exactly one colon. Kinds 1 to 3 map onto
        // Restarts, Stands and GoesIdle.
        if (!parseBehaviourSpec(v, {"restart", "stand", "idle"}, &ch, &kind, &ms) ||
            v.count(':') != 1)
            return bad("after-release", v);
        sim.controller(ch).setAfterRelease(SimController::AfterRelease(kind));
    }
    for (const QString &v : parser.values("released-pressure")) {
        int ch;
        QList<double> n;
        if (!parseChannelSpec(v, &ch, &n) || n.size() != 1)
            return bad("released-pressure", v);
        // Any number is accepted, including a negative one.
        sim.controller(ch).pump().releasedPressure = n.at(0);
    }
    for (const QString &v : parser.values("clock-rate")) {
        int ch;
        QList<double> n;
        // Only rates above 0 are accepted here, since setClockRate would turn a rate of 0 or below
        // into 1.0 without a word.
        if (!parseChannelSpec(v, &ch, &n) || n.size() != 1 || n.at(0) <= 0)
            return bad("clock-rate", v);
        sim.controller(ch).setClockRate(n.at(0));
    }
    for (const QString &v : parser.values("settle-back")) {
        int ch;
        QList<double> n;
        // S and UL are cut to whole numbers, so "1:30:12.8" settles the reading back by 12
        // microlitres from second 30.
        if (!parseChannelSpec(v, &ch, &n) || n.size() != 2 || n.at(0) < 0 || n.at(1) < 0)
            return bad("settle-back", v);
        sim.controller(ch).setSettleBack(int(n.at(0)), int(n.at(1)));
    }
    for (const QString &v : parser.values("mimic")) {
        int ch;
        QList<double> n;
        // TARGET is checked as a label from 1 to 4 and must differ from CH, so "2:2:10" is refused
        // because both give index 1. S must not be negative, and -1 is passed as the end when E is
        // missing.
        if (!parseChannelSpec(v, &ch, &n) || n.size() < 2 || n.size() > 3 || n.at(0) < 1 ||
            n.at(0) > 4 || int(n.at(0)) - 1 == ch || n.at(1) < 0)
            return bad("mimic", v);
        sim.setMimic(ch, int(n.at(0)) - 1, int(n.at(1)), n.size() > 2 ? int(n.at(2)) : -1);
    }

    // A failed quit-on-signal set-up ends the run with status 1, before anything is created under
    // the root.
    if (!quitOnSignal())
        return 1;

    // start lays out the board under the root, and any failure there ends the run with status 1.
    if (!sim.start(parser.value("root"))) {
        std::fprintf(stderr, "powerboard_sim: cannot set up the board under %s\n",
                     qPrintable(parser.value("root")));
        return 1;
    }
    std::fprintf(stderr, "powerboard_sim: line at %s\n", qPrintable(sim.linePath()));
    return app.exec(); // the line's link is removed when the simulator goes
}
