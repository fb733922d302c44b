/*
 * Reference rows for the SIS-OCP tests: the SisOCPDatabase constructor fills a FixtureDatabase
 * with the client entity, three resource codes, two budget lines and two suppliers. Its add
 * overloads then write one DESPES row per Commitment and one DESSUB row per SubCommitment.
 * Commitment and SubCommitment are plain aggregates, so a test sets only the fields its case
 * depends on and keeps the defaults for the rest. Rows must be added after construction, and their
 * foreign keys only resolve when they point at the reference rows inserted here.
 */
#pragma once

#include "FixtureDatabase.h"
#include "core/Date.h"
#include "core/Money.h"

#include <QDateTime>
#include <QString>
#include <QTime>

namespace vediv::sisocp::test {

using vediv::test::FixtureDatabase;
using vediv::test::FixtureValue;

// A commitment (DESPES row) as the tests describe it; what a test leaves alone is an ordinary
// commitment of the entity's budget line 100, free resource 01.110, above any threshold by its
// modality (a competition).
struct Commitment
{
    // add uses pkemp as both PK_DESPES and PKEMP, so two Commitments added to one database need
    // different pkemp values.
    int pkemp = 0;
    int nempg = 0;
    FixtureValue datae = nullptr;
    // add derives FK_DESDIS as ficha / 100: 100 gives 1 and 200 gives 2, which are the two DESDIS
    // rows the constructor inserts.
    int ficha = 100;
    // Also written as FK_DESFOR, so 1 and 2 name the two DESFOR suppliers inserted by the
    // constructor.
    int codif = 1;
    // Together with vincodigo, the default 01/110 selects the VINCODIGO row of TIPO "R", the one
    // the class comment calls free.
    const char *vingrupo = "01";
    const char *vincodigo = "110";
    FixtureValue catec = "3.3.90.39";
    FixtureValue catecAnt = nullptr;
    FixtureValue licit = "CONCORRENCIA";
    FixtureValue numlic = nullptr;
    FixtureValue proc = "PROC-1";
    FixtureValue proclic = nullptr;
    FixtureValue numlicmod = nullptr;
    FixtureValue docum = "NF";
    int subem = 0;
    FixtureValue vadem = nullptr;
    FixtureValue vapag = nullptr;
    FixtureValue venci = nullptr;
    FixtureValue dtliq = nullptr;
    FixtureValue dtpag = nullptr;
};

// A sub-commitment (DESSUB row).
struct SubCommitment
{
    int pkDessub = 0;
    int pkemp = 0;
    int numsub = 0;
    FixtureValue numliq = nullptr;
    FixtureValue fkViewliq = nullptr;
    FixtureValue datae = nullptr;
    FixtureValue venci = nullptr;
    FixtureValue dtpag = nullptr;
    FixtureValue vadem = nullptr;
    FixtureValue vapag = nullptr;
};

// Fixed to Qt::UTC, so the value does not depend on the time zone of the machine running the
// tests.
inline QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// A yearly database with the entity (company 1), three resource codes (01.110 free, 01.500 and
// 02.100 linked), budget line 100 of company 1, budget line 200 of company 2 (another entity of
// the same database) and two suppliers.
class SisOCPDatabase
{
public:
    // cronoOrdem is written to CRONO_ORDEM of the only CADCLI row; tests may pass another value or
    // null.
    explicit SisOCPDatabase(FixtureValue cronoOrdem = "V")
    {
        db.insert("CADCLI", {{"DB", 1},
                             {"EMPRESA", 1},
                             {"CLNT1", "Prefeitura Municipal de São Tomé"},
                             {"PREN", "José D'Ávila"},
                             {"CRONO_ORDEM", cronoOrdem},
                             {"LIMITE_CRONO", "80000"}});
        // Only 01.110 has TIPO "R"; 01.500 and 02.100 have "V", which the class comment calls
        // linked.
        db.insert("VINCODIGO", {{"VINGRUPO", "01"}, {"VINCODIGO", "110"}, {"TIPO", "R"}});
        db.insert("VINCODIGO", {{"VINGRUPO", "01"}, {"VINCODIGO", "500"}, {"TIPO", "V"}});
        db.insert("VINCODIGO", {{"VINGRUPO", "02"}, {"VINCODIGO", "100"}, {"TIPO", "V"}});
        db.insert("DESDIS", {{"PK_DESDIS", 1},
                             {"FICHA", 100},
                             {"EMPRESA", 1},
                             {"FONGRUPO", "01"},
                             {"FONCODIGO", "110"},
                             {"FONINDUSO", 0},
                             {"VINGRUPO", "01"},
                             {"VINCODIGO", "110"}});
        db.insert("DESDIS", {{"PK_DESDIS", 2}, {"FICHA", 200}, {"EMPRESA", 2}});
        db.insert(
            "DESFOR",
            {{"PK_DESFOR", 1}, {"CODIF", 1}, {"NOME", "Papelaria Central Ltda"}, {"INSMF", "12.345.678/0001-95"}});
        db.insert("DESFOR",
                  {{"PK_DESFOR", 2}, {"CODIF", 2}, {"NOME", "Construtora Ipê S/A"}, {"INSMF", "98.765.432/0001-10"}});
    }

    void add(const Commitment &c)
    {
        // Three columns are derived here rather than taken from fields: PK_DESPES from pkemp,
        // FK_DESDIS from ficha / 100, and FK_DESFOR from codif.
        db.insert("DESPES", {{"PK_DESPES", c.pkemp},     {"PKEMP", c.pkemp},         {"NEMPG", c.nempg},
                             {"DATAE", c.datae},         {"FICHA", c.ficha},         {"FK_DESDIS", c.ficha / 100},
                             {"CODIF", c.codif},         {"FK_DESFOR", c.codif},     {"VINGRUPO", c.vingrupo},
                             {"VINCODIGO", c.vincodigo}, {"CATEC", c.catec},         {"CATEC_ANT", c.catecAnt},
                             {"LICIT", c.licit},         {"NUMLIC", c.numlic},       {"PROC", c.proc},
                             {"PROCLIC", c.proclic},     {"NUMLICMOD", c.numlicmod}, {"DOCUM", c.docum},
                             {"SUBEM", c.subem},         {"VADEM", c.vadem},         {"VAPAG", c.vapag},
                             {"VENCI", c.venci},         {"DTLIQ", c.dtliq},         {"DTPAG", c.dtpag}});
    }

    void add(const SubCommitment &s)
    {
        // DESCO is always a default-constructed Money, because SubCommitment has no field for it.
        db.insert("DESSUB", {{"PK_DESSUB", s.pkDessub},
                             {"PKEMP", s.pkemp},
                             {"NUMSUB", s.numsub},
                             {"NUMLIQ", s.numliq},
                             {"FK_VIEWLIQ", s.fkViewliq},
                             {"DATAE", s.datae},
                             {"VENCI", s.venci},
                             {"DTPAG", s.dtpag},
                             {"VADEM", s.vadem},
                             {"VAPAG", s.vapag},
                             {"DESCO", Money()}});
    }

    // Public so that tests can insert rows into other tables directly, as the auxiliary-queries
    // test does through fixture.db.
    FixtureDatabase db;
};

} // namespace vediv::sisocp::test
