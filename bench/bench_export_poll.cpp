// The channel poll while every stored result is exported, as CSV summary or as results
// exchange file, the way the transfer screen does it, against the power-board simulator
// (its own process): 50,000 stored 15-minute results (a flow test of 900 one-second
// samples and a user test each).
// Reports how long the export took, the longest time without a reply from the board (the
// poll asks every second, so about a second is the floor), the longest stall of the event
// loop the poll runs in, the size of the file and the peak memory during the export.
#include "BenchRun.h"
#include "ExchangeExport.h"
#include "InfusionPumpPowerBoardManager.h"
#include "PeakMemory.h"
#include "PollWatch.h"
#include "SimulatedBoard.h"
#include "StoredResults.h"
#include "TestResultManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <fstream>
#include <memory>
#include <string>

namespace
{

constexpr int SAMPLES = 15 * 60;

using PeakMemory::peakMiB;
using PeakMemory::resetPeak;

// state.range(0): stored results; state.range(1): 1 for the CSV summary, 0 for the results
// exchange file.
void BM_ExportWhilePolling(benchmark::State &state)
{
    int argc = 1;
    char name[] = "bench_export_poll";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SimulatedBoard sim;
    if (!sim.ready()) {
        state.SkipWithError("simulator did not start");
        return;
    }
    StoredResults::layOut(int(state.range(0)), SAMPLES);
    // As the data menu hands them to the transfer screen.
    const QStringList fileNames = TestResultManager::getInstance()->getApplianceResultList().keys();
    const QString drive = sim.root() + "/mnt/update";
    QDir().mkpath(drive);
    const bool csv = state.range(1) != 0;
    const QString path = drive + (csv ? "/CSV_Export.csv" : "/Results.vexd");

    auto board = std::make_unique<InfusionPumpPowerBoardManager>("/dev/ttyAPP1");
    PollWatch watch(board.get());
    // Start-up, then a few quiet polls.
    waitFor([] { return false; }, 4000);

    int exported = -1;
    double exportMs = 0;
    for (auto _ : state) {
        watch.start();
        resetPeak();
        QElapsedTimer took;
        took.start();
        exported = csv ? ExchangeExport::exportResultsCsv(path, fileNames)
                       : ExchangeExport::exportResults(path, fileNames);
        exportMs = double(took.nsecsElapsed()) / 1e6;
        // The poll after the export counts too.
        waitFor([] { return false; }, 1500);
        watch.stop();
    }
    if (exported != fileNames.size())
        state.SkipWithError("not every result exported");
    state.counters["export_ms"] = exportMs;
    state.counters["exported"] = exported;
    state.counters["file_mib"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["longest_reply_gap_ms"] = double(watch.longestReplyGapMs());
    state.counters["longest_loop_stall_ms"] = double(watch.longestStallMs());
    state.counters["peak_rss_mib"] = peakMiB();
    board.reset();
}

} // namespace

BENCHMARK(BM_ExportWhilePolling)
    ->ArgNames({"stored", "csv"})
    ->Args({50000, 1})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
