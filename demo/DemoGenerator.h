#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vediv::demo {

// Builds a fictional municipality's installation in a folder, for trying the program and for the
// benchmarks: the yearly database QALO_8/ARQ<year>/QALO<year>.FDB with commitments,
// sub-commitments, liquidations, invoices, suppliers (a few without tax number), payments and
// advances; the years before it, each in its own yearly database QALO_8/ARQ<year>/QALO<year>.FDB
// as the suite keeps them (smaller, with other data); QALO_8/TABDEF/TCE_PCASP.FDB; and a Qalo.ini
// whose local-mode path codes "B" and "TB" lead to the year's database and TABDEF (and "B" to an
// earlier year's when the settings' year is changed). The same options always give the same data.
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
        // Installments paid some days before or after their due date, per thousand (two thirds of them
        // early), half of them with a justification: the breaks of the chronological order.
        int outOfOrderPerMille = 18;
        // Replace the databases when they exist; otherwise an existing one is an error.
        bool replace = false;
        // How many years before year get their own yearly database, and their payments each (0:
        // DefaultPreviousYearPayments). Being small, they pay 8 % of their installments out of order,
        // so that their months show breaks, some justified.
        int previousYears = 0;
        int previousYearPayments = 0;
    };

    struct Summary
    {
        QString yearlyDatabase;
        QStringList previousYearlyDatabases; // the earliest first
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

    // An earlier year's payments by default: a tenth of the year's, at least 1 000 (or the year's
    // own count when smaller), at most 20 000, so that its queues show breaks and the installation
    // is made in reasonable time.
    static int DefaultPreviousYearPayments(int payments);
};

} // namespace vediv::demo
