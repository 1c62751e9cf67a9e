#pragma once

#include "PowerBoardSim.h"

#include <QString>
#include <QVector>

// One seeded schedule of the fault road: who runs which tests, from the key pad or from a
// PC, and which controllers misbehave how and when. Everything in it comes from one
// std::mt19937 seeded with the schedule's seed, so a seed names a schedule for good.
struct RoadSchedule {
    enum TestType { Flow = 0, Occlusion = 1, Pca = 2 };

    struct Test {
        TestType type = Flow;
        int duration = 0;        // s of the controller's clock (flow and PCA)
        int stopAt = -1;         // s into the test at which the operator or the PC stops it
        int pumpType = 0;        // occlusion: 0 manual (the alarm is acknowledged), 1 auto reverse
        double pressureRise = 0; // mmHg/s of the pump against the blockage
    };

    // A controller's fault, set atMs after the schedule's tests begin (a fault from power-on
    // is set before the instrument starts) and cleared forMs later (< 0: never). Its name is
    // one of faultNames().
    struct Fault {
        int channel = 0;
        QString name;
        bool fromPowerOn = false;
        int atMs = 0;
        int forMs = -1;
        int value = 1;
    };

    // How a sound controller varies as real ones do (SimController's firmware behaviours):
    // its count begins some time after a start, standing or priming meanwhile; after an
    // occlusion's release its count restarts, stands, or stands with the controller idle;
    // the released line relaxes to a pressure above or below 0. Drawn for the channels
    // without faults only, as a fault's own checks take a controller that counts at once.
    // Its clock is off by up to 5 % (per mille, 0: exact), and its volume reading settles
    // back a little on a slow pump (1 ml/h), settleBackUl µl from count settleAt of each
    // test on (settleAt < 0: never); these on every channel.
    struct Sound {
        int lateCount = 0;    // SimController::LateCount
        int lateCountMs = 0;  // of the controller's clock
        int afterRelease = 0; // SimController::AfterRelease
        double releasedPressure = -1.5;
        int clockPermille = 0;
        int settleAt = -1;
        int settleBackUl = 0;
    };

    quint32 seed = 0;
    bool fromPc = false;
    // The simulated controllers' clock runs this many times faster than the wall clock.
    int clockFactor = 1;
    // The controllers report 0 once a test has stopped, where by default they hold its figures.
    bool clearsAfterStop = false;
    QVector<Test> tests[PowerBoardSim::channels];
    QVector<Fault> faults;
    Sound sound[PowerBoardSim::channels];
    // A controller with a fault, on a stuck chip-select, that answers every poll of the
    // target channel first with the target's figures and 10 µl more, while the target's
    // test count is from `from` to `to` (channel < 0: none).
    struct Mimic {
        int channel = -1;
        int target = -1;
        int from = 0;
        int to = -1;
    } mimic;

    static RoadSchedule make(quint32 seed);
    // The simulator's named faults, and its older switches for lost acknowledgements
    // ("drop-acks") and a NAK with a stray ACK ("nak-with-stray-ack"); not "refuse-start"
    // nor "ignore-frame", which are drawn on their own, after the others.
    static QStringList faultNames();
    // Sets or clears the fault on the simulator.
    static void apply(PowerBoardSim &sim, const Fault &fault, bool on);
    // The fault restarts the controller: a test it runs is lost.
    static bool restarts(const Fault &fault);
    // Sets every channel's sound behaviours, and the mimic, on the simulator.
    void applySound(PowerBoardSim &sim) const;
    // Channels on which no fault is ever set.
    bool healthy(int channel) const;
    QString describe() const;
};
