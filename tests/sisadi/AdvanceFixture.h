#pragma once

#include "FixtureDatabase.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vediv::sisadi::test {

// States the rows of advances in a fixture database the way the suite keeps them: the commitment
// (DESPES), its payments (VIEWVAPAG), its supplier (DESFOR) and its accountability (DESPESAD).
class AdvanceFixture
{
public:
    struct Payment
    {
        int nempg = 0;
        int numsub = 0;
        double vapag = 0;
        QDateTime dtpag;
    };

    explicit AdvanceFixture(vediv::test::FixtureDatabase &db) : m_db(db) { }

    // An empty optional is a NULL.
    void supplier(int codif, const std::optional<QString> &nome, const std::optional<QString> &insmf,
                  const std::optional<QString> &inest = std::nullopt)
    {
        m_db.insert("DESFOR",
                    {{"CODIF", codif}, {"NOME", orNull(nome)}, {"INSMF", orNull(insmf)}, {"INEST", orNull(inest)}});
    }

    // The commitment; pkemp is nempg * 10, so that a join on the wrong key finds nothing.
    void commitment(int nempg, std::optional<int> codif, const QString &catec = QStringLiteral("3.3.90.30"),
                    const QString &tpem = QStringLiteral("AD"))
    {
        m_db.insert("DESPES", {{"PKEMP", pkemp(nempg)},
                               {"NEMPG", nempg},
                               {"CODIF", codif ? vediv::test::FixtureValue(*codif) : nullptr},
                               {"CATEC", catec},
                               {"TPEM", tpem}});
    }

    void payment(const Payment &p)
    {
        m_db.insert("VIEWVAPAG", {{"PKEMP", pkemp(p.nempg)},
                                  {"NEMPG", p.nempg},
                                  {"NUMSUB", p.numsub},
                                  {"VAPAG", p.vapag},
                                  {"DTPAG", p.dtpag}});
    }

    // The accountability record; an invalid date-time leaves DTPRESTACAO null.
    void accountability(int nempg, const QDateTime &dtprestacao)
    {
        m_db.insert("DESPESAD", {{"PKEMP", pkemp(nempg)},
                                 {"DTPRESTACAO", dtprestacao.isValid() ? vediv::test::FixtureValue(dtprestacao)
                                                                       : vediv::test::FixtureValue(nullptr)}});
    }

    // A commitment of type "AD" paid once, by a supplier that has a CPF.
    void advance(int nempg, double vapag, const QDateTime &dtpag, const QString &catec = QStringLiteral("3.3.90.30"))
    {
        const int codif = 1000 + nempg;
        supplier(codif, QStringLiteral("Fornecedor %1").arg(nempg), QStringLiteral("123.456.789-09"));
        commitment(nempg, codif, catec);
        payment({nempg, 0, vapag, dtpag});
    }

    static int pkemp(int nempg) { return nempg * 10; }

    static QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
    }

private:
    static vediv::test::FixtureValue orNull(const std::optional<QString> &value)
    {
        return value ? vediv::test::FixtureValue(*value) : vediv::test::FixtureValue(nullptr);
    }

    vediv::test::FixtureDatabase &m_db;
};

} // namespace vediv::sisadi::test
