/*
 * Declares the builder that DemoGenerator creates as a temporary on a freshly created, still
 * attached yearly database and runs once. It holds the database, the options and the summary by
 * reference, so all three must outlive it.
 */
#pragma once

#include "DemoGenerator.h"
#include "DemoRandom.h"
#include "core/Date.h"

#include <vector>

namespace vediv::firebird {
class Database;
class Transaction;
} // namespace vediv::firebird

namespace vediv::demo {

// Fills a new yearly database with the demo municipality's rows, all in one transaction with
// prepared statements.
class DemoDataBuilder
{
public:
    DemoDataBuilder(firebird::Database &database, const DemoGenerator::Options &options,
                    DemoGenerator::Summary &summary);
    void run();

    struct ResourceCode
    {
        const char *group;
        const char *code;
        const char *type;
        const char *description;
    };

private:
    struct BudgetLine
    {
        int pk = 0;
        int ficha = 0;
        // Points at a ResourceCode kept elsewhere; the line does not own it, and it stays nullptr
        // until set.
        const ResourceCode *resource = nullptr;
    };
    struct Supplier
    {
        int pk = 0;
        int codif = 0;
    };

    Date day(int dayOfYear) const;
    Date lastDay() const;
    void entity(firebird::Transaction &t);
    void resources(firebird::Transaction &t);
    void suppliers(firebird::Transaction &t);
    void commitments(firebird::Transaction &t);
    void siops(firebird::Transaction &t);

    firebird::Database &m_db;
    const DemoGenerator::Options &m_options;
    // Written by the run; DemoGenerator passes the current year's Summary, and a throwaway one for
    // each earlier year.
    DemoGenerator::Summary &m_summary;
    DemoRandom m_random;
    std::vector<BudgetLine> m_lines;
    std::vector<Supplier> m_suppliers;
};

} // namespace vediv::demo
