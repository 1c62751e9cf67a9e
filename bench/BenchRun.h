#pragma once

#include <benchmark/benchmark.h>

#include <vector>

// Passes every run on to the display the command line chose, and notes whether one of
// them ended with an error (SkipWithError): a benchmark that measured another path than
// the one it names must fail the run, not only say so among the figures.
class ErrorNotingReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override
    {
        m_display->SetOutputStream(&GetOutputStream());
        m_display->SetErrorStream(&GetErrorStream());
        return m_display->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_failed = m_failed || run.error_occurred;
        m_display->ReportRuns(runs);
    }
    void Finalize() override { m_display->Finalize(); }
    bool failed() const { return m_failed; }

private:
    // Owned by the library.
    benchmark::BenchmarkReporter *m_display = benchmark::CreateDefaultDisplayReporter();
    bool m_failed = false;
};

// Runs the benchmarks the command line names; 1 for an argument it does not know or a
// benchmark that ended with an error.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
