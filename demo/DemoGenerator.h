#pragma once

#include <QString>

#include <cstdint>

namespace vediv::demo {

// Builds a fictional municipality's installation in a folder, for trying the program and for the
// benchmarks: the yearly database QALO_8/ARQ<year>/QALO<year>.FDB with commitments,
// sub-commitments, liquidations, invoices, suppliers (a few without tax number), payments and
// advances; QALO_8/TABDEF/TCE_PCASP.FDB; and a Qalo.ini whose local-mode path codes "B" and "TB"
// lead to those two files. The same options always give the same data.
class DemoGenerator
{
public:
    struct Options
    {
        QString folder;
        int year = 2026;
        int payments = 1000;
        std::uint32_t seed = 20260101;
        // Share, in percent, of the payments that pay sub-commitments. Negative keeps the usual mix,
        // where most payments pay installments. Either way a split commitment carries in VAPAG the
        // total paid on its installments, as the suite records it.
        int subCommitmentPaymentPercent = -1;
        // Replace the databases when they exist; otherwise an existing one is an error.
        bool replace = false;
    };

    struct Summary
    {
        QString yearlyDatabase;
        QString pcaspDatabase;
        QString settingsFile;
        int suppliers = 0;
        int commitments = 0;
        int subCommitments = 0;
        int liquidations = 0;
        int invoices = 0;
        int payments = 0;
        int advances = 0;
    };

    static Summary generate(const Options &options);
};

} // namespace vediv::demo
