#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Exports of the stored results, which grow with the store. A results exchange file or a
// CSV summary is written one result at a time, each between two turns of this thread's
// event loop, so the loop goes on serving timers and lines (the channel poll) while it
// runs; the bytes go to the drive from a worker thread, in chunks, since a stick can be
// slow (its sync above all). As during an import, the operator's input is dropped until
// the export ends.
namespace ExchangeExport
{

// Told, on this thread, how many results the export has gone through: at its start,
// whenever that changed in the last PROGRESS_INTERVAL_MS, and once at the end.
using Progress = std::function<void(int done)>;
constexpr int PROGRESS_INTERVAL_MS = 100;

// What is gathered before it goes to the drive.
constexpr int CHUNK_BYTES = 256 * 1024;

// Write the stored results named, in that order, to path through the atomic writer:
// whole, or not at all. The files hold what TestResultManager::exportApplianceResults
// and exportApplianceResultsCSV write. Each returns the number of results written
// (unreadable ones are left out), or -1 when the file could not be written; the first
// write the drive refuses ends the export.
int exportResults(const QString &path, const QStringList &fileNames, const Progress &progress = {});
int exportResultsCsv(const QString &path, const QStringList &fileNames,
                     const Progress &progress = {});

} // namespace ExchangeExport
