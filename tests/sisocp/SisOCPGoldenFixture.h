#pragma once

#include "SisOCPDatabaseRows.h"

namespace vediv::sisocp::test {

// The small first semester of 2026 whose SisOCP file is kept in tests/data/sisocp: one item of
// each kind the query finds, in the three kinds of group.
inline void addGoldenSemester(SisOCPDatabase &fixture)
{
    fixture.db.insert(
        "DESFOR", {{"PK_DESFOR", 3}, {"CODIF", 3}, {"NOME", "Oficina D'Angelo & Filhos"}, {"INSMF", "123.456.789-09"}});

    // Free resources, current expense, paid at once.
    Commitment a;
    a.pkemp = 101;
    a.nempg = 101;
    a.datae = Date::fromYmd(2026, 1, 5);
    a.proc = "12/2026";
    a.docum = "NF 123";
    a.vadem = Money::parse(u"15000.50").value();
    a.vapag = Money::parse(u"15000.50").value();
    a.venci = Date::fromYmd(2026, 2, 10);
    a.dtliq = Date::fromYmd(2026, 2, 1);
    a.dtpag = Date::fromYmd(2026, 2, 12);
    fixture.add(a);

    // Free resources, capital expense, process number from the procurement process.
    Commitment b;
    b.pkemp = 102;
    b.nempg = 102;
    b.datae = Date::fromYmd(2026, 1, 20);
    b.codif = 2;
    b.catec = "4.4.90.52";
    b.licit = "TOMADA DE PRECOS";
    b.proc = nullptr;
    b.proclic = "PL-33/2025";
    b.docum = "Fatura";
    b.vadem = Money::fromUnits(250000);
    b.vapag = Money::fromUnits(250000);
    b.venci = Date::fromYmd(2026, 3, 1);
    b.dtliq = Date::fromYmd(2026, 2, 20);
    b.dtpag = Date::fromYmd(2026, 2, 28);
    fixture.add(b);

    // Linked resource 02.100, paid in installments; the second one falls in the period.
    Commitment c;
    c.pkemp = 103;
    c.nempg = 103;
    c.datae = Date::fromYmd(2025, 11, 3);
    c.vingrupo = "02";
    c.vincodigo = "100";
    c.catec = "3.3.90.30";
    c.licit = "PREGAO ELETRONICO";
    c.proc = "PE-7/2025";
    c.docum = "NF-e";
    c.subem = 1;
    c.vadem = Money::fromUnits(120000);
    c.vapag = Money::fromUnits(80000);
    c.dtliq = Date::fromYmd(2025, 12, 1);
    fixture.add(c);
    fixture.add(SubCommitment{.pkDessub = 1,
                              .pkemp = 103,
                              .numsub = 1,
                              .numliq = 1,
                              .fkViewliq = 31,
                              .datae = Date::fromYmd(2025, 12, 1),
                              .venci = Date::fromYmd(2025, 12, 20),
                              .dtpag = Date::fromYmd(2025, 12, 18),
                              .vadem = Money::fromUnits(40000),
                              .vapag = Money::fromUnits(40000)});
    fixture.add(SubCommitment{.pkDessub = 2,
                              .pkemp = 103,
                              .numsub = 2,
                              .numliq = 2,
                              .fkViewliq = 32,
                              .datae = Date::fromYmd(2026, 3, 2),
                              .venci = Date::fromYmd(2026, 4, 10),
                              .dtpag = at(2026, 4, 15, 10, 20),
                              .vadem = Money::fromUnits(40000),
                              .vapag = Money::fromUnits(40000)});
    fixture.add(SubCommitment{.pkDessub = 3,
                              .pkemp = 103,
                              .numsub = 3,
                              .datae = Date::fromYmd(2026, 7, 2),
                              .vadem = Money::fromUnits(40000)});
    fixture.db.insert("VIEWLIQ", {{"PK_VIEWLIQ", 31}, {"FK_DESPES", 103}, {"PKEMP", 103}, {"NUMSUB", 1}});
    fixture.db.insert("VIEWLIQ", {{"PK_VIEWLIQ", 32}, {"FK_DESPES", 103}, {"PKEMP", 103}, {"NUMSUB", 2}});
    fixture.db.insert("NOTA", {{"PK_NOTA", 1}, {"PKEMP", 103}, {"NUMSUB", 2}, {"NOTA", "000000987654321"}});

    // Linked resource 01.500, liquidated in the period and unpaid at its end; a waiver above the
    // threshold, procurement number 0.
    Commitment d;
    d.pkemp = 104;
    d.nempg = 104;
    d.datae = Date::fromYmd(2026, 5, 10);
    d.codif = 3;
    d.vingrupo = "01";
    d.vincodigo = "500";
    d.licit = "DISPENSA";
    d.proc = nullptr;
    d.numlic = 0;
    d.docum = "Recibo";
    d.vadem = Money::parse(u"9500.75").value();
    d.venci = Date::fromYmd(2026, 5, 30);
    d.dtliq = Date::fromYmd(2026, 5, 20);
    fixture.add(d);

    // Free resources, paid in the afternoon of the period's last day, without any process number.
    Commitment e;
    e.pkemp = 105;
    e.nempg = 105;
    e.datae = Date::fromYmd(2026, 6, 1);
    e.licit = "Dispensa";
    e.proc = nullptr;
    e.vadem = Money::parse(u"8000.01").value();
    e.vapag = Money::parse(u"8000.01").value();
    e.dtliq = Date::fromYmd(2026, 6, 20);
    e.dtpag = at(2026, 6, 30, 16, 45);
    fixture.add(e);
}

} // namespace vediv::sisocp::test
