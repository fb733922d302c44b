#pragma once

#include "DemoGenerator.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vediv::bench {

// The middle of the measurements (the upper middle of an even count).
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The yearly database a benchmark reads: the one given (--database=), or a demo year of `payments`
// generated into `folder`, what it holds and how long it took printed.
inline QString demoYearDatabase(const QString &given, int year, int payments, const QString &folder)
{
    if (!given.isEmpty())
        return given;
    demo::DemoGenerator::Options options;
    options.folder = folder;
    options.year = year;
    options.payments = payments;
    std::printf("Generating the demo year %d (%d payments)...\n", year, payments);
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    const demo::DemoGenerator::Summary summary = demo::DemoGenerator::generate(options);
    std::printf("  %d payments, %d sub-commitments (%.1f s)\n", summary.payments, summary.subCommitments,
                double(timer.elapsed()) / 1000.0);
    return summary.yearlyDatabase;
}

} // namespace vediv::bench
