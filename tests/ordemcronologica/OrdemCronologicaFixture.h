/*
 * Builds, in a FixtureDatabase, one entity's sources, creditors and a March of commitments for the
 * chronological-order tests. The constructor writes the entity with its ordering criterion, the
 * budget lines and the creditors, then calls add once per item. add turns one Item into a DESPES,
 * a VIEWLIQ and a DESSUB row that all share the item's pk, plus two justification rows when the
 * item has a text. removerItens clears only the item tables, so a test can keep the entity,
 * sources and creditors and then add its own items. The db member is the state every test reads
 * through.
 */
#pragma once

#include "FixtureDatabase.h"
#include "core/Date.h"
#include "core/Money.h"

#include <QDateTime>
#include <QString>
#include <QTime>

namespace vediv::ordemcronologica::test {

using vediv::test::FixtureDatabase;
using vediv::test::FixtureValue;

// A year of the entity (company 1) made to tell the month's chronological order apart: two sources
// (1500 by its national-treasury code, 02.100.1 by its group, code and use), the four kinds of
// contract, a residual from an earlier year, paid and pending items, breaks of both kinds with and
// without justification, an earlier item liquidated only after a payment (not yet due to be paid),
// a CPF and a CNPJ, a creditor whose name holds a ";", and an item of another entity (company 2).
class OrdemCronologicaFixture
{
public:
    struct Item
    {
        int pk = 0; // DESPES, VIEWLIQ and DESSUB keys, and PKEMP
        int nempg = 0;
        // Budget line; add derives the DESDIS key as ficha / 100, so 100, 200 and 300 reach the
        // constructor's DESDIS rows 1, 2 and 3.
        int ficha = 100;
        // Creditor code, also written as the DESFOR key, so 1 to 4 join one of the constructor's
        // creditors.
        int codif = 1;
        const char *catec = "3.3.90.39";
        // TPEM_RESTO: "S" marks a residual of an earlier year.
        const char *resto = "N";
        // Written both as the VIEWLIQ date and as the DESSUB date.
        QDateTime liquidacao = {};
        QDateTime vencimento = {};
        QDateTime pagamento = {}; // null: pending
        Money valor = Money::fromUnits(1000);
        // Null writes no justification rows; a text writes DESSUB_JUST and its link to the DESSUB
        // row, both keyed by pk and dated by dataJustificativa.
        const char *justificativa = nullptr;
        QDate dataJustificativa = {};
        int numliq = 1;
        int numsub = 1;
    };

    // A 2026 instant in UTC; dia(3, 31, 18, 0) is 31 March at 18:00, which the March listing by
    // due date still includes (item 107).
    static QDateTime dia(int month, int day, int hour = 0, int minute = 0)
    {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
    }

    // criterio is stored as CADCLI.CRONO_ORDEM; the tests pass "V" (due-date order) or "I"
    // (liquidation order).
    explicit OrdemCronologicaFixture(const char *criterio = "V")
    {
        // Company 1 is the only company in CADCLI, which the suite's entity filter reads, so
        // company 2's item stays out of the listings.
        db.insert("CADCLI", {{"DB", 1},
                             {"EMPRESA", 1},
                             {"MEXER", "2026"},
                             {"CGC", "46.523.015/0001-35"},
                             {"CLNT1", "Prefeitura Municipal de São Tomé"},
                             {"CRONO_ORDEM", criterio}});
        // Source with a national-treasury code: its queue reads "1500".
        db.insert("DESDIS", {{"PK_DESDIS", 1},
                             {"FICHA", 100},
                             {"EMPRESA", 1},
                             {"FONTE_STN", "1500"},
                             {"FONGRUPO", "01"},
                             {"FONCODIGO", "110"},
                             {"FONINDUSO", 0}});
        // No national code, so the queue is named by group, code and use: "02.100.1".
        db.insert("DESDIS", {{"PK_DESDIS", 2},
                             {"FICHA", 200},
                             {"EMPRESA", 1},
                             {"FONTE_STN", nullptr},
                             {"FONGRUPO", "02"},
                             {"FONCODIGO", "100"},
                             {"FONINDUSO", 1}});
        // Company 2's budget line, reached only by item 51.
        db.insert("DESDIS", {{"PK_DESDIS", 3}, {"FICHA", 300}, {"EMPRESA", 2}, {"FONTE_STN", "1500"}});
        db.insert(
            "DESFOR",
            {{"PK_DESFOR", 1}, {"CODIF", 1}, {"NOME", "Papelaria Central Ltda"}, {"INSMF", "12.345.678/0001-95"}});
        db.insert("DESFOR",
                  {{"PK_DESFOR", 2}, {"CODIF", 2}, {"NOME", "Maria da Conceição"}, {"INSMF", "123.456.789-09"}});
        db.insert("DESFOR",
                  {{"PK_DESFOR", 3}, {"CODIF", 3}, {"NOME", "Construtora Ipê S/A"}, {"INSMF", "98.765.432/0001-10"}});
        // The ";" in this name makes the CSV quote the creditor's field.
        db.insert(
            "DESFOR",
            {{"PK_DESFOR", 4}, {"CODIF", 4}, {"NOME", "Imobiliária D'Ávila; Filhos"}, {"INSMF", "11.222.333/0001-81"}});

        // 1500, services: a later item paid early (a8) and a justified break (a4).
        add({.pk = 1, .nempg = 101, .liquidacao = dia(3, 1), .vencimento = dia(3, 5), .pagamento = dia(3, 5)});
        add({.pk = 2, .nempg = 102, .liquidacao = dia(3, 2), .vencimento = dia(3, 15)});
        add({.pk = 3, .nempg = 103, .liquidacao = dia(3, 3), .vencimento = dia(3, 20), .pagamento = dia(3, 18)});
        add({.pk = 4,
             .nempg = 104,
             .liquidacao = dia(3, 4),
             .vencimento = dia(3, 25),
             .pagamento = dia(3, 26),
             .valor = Money::fromScaled(123456789, -2),
             .justificativa = "Pagamento após o item seguinte por falta de certidão negativa; regularizada em 26/03.",
             .dataJustificativa = QDate(2026, 3, 26)});
        add({.pk = 5, .nempg = 105, .liquidacao = dia(3, 5), .vencimento = dia(3, 28), .pagamento = dia(3, 22)});
        add({.pk = 7, .nempg = 107, .catec = "3.3.90.39.99", .liquidacao = dia(3, 1), .vencimento = dia(3, 31, 18, 0)});
        // Due 5 April but paid 15 March: outside March's listing by due date, yet a later item
        // paid before 103 and 105.
        add({.pk = 8, .nempg = 108, .liquidacao = dia(3, 10), .vencimento = dia(4, 5), .pagamento = dia(3, 15)});

        // 02.100.1, works: residuals of the previous year, one still due from February.
        add({.pk = 20,
             .nempg = 200,
             .ficha = 200,
             .codif = 2,
             .catec = "4.4.90.51",
             .resto = "S",
             .liquidacao = dia(2, 10),
             .vencimento = dia(2, 20)});
        add({.pk = 21,
             .nempg = 201,
             .ficha = 200,
             .codif = 2,
             .catec = "4.4.90.51",
             .resto = "S",
             .liquidacao = dia(3, 1),
             .vencimento = dia(3, 2),
             .valor = Money::fromScaled(7500050, -2)});
        add({.pk = 22,
             .nempg = 202,
             .ficha = 200,
             .codif = 3,
             .catec = "4.4.90.51",
             .liquidacao = dia(3, 1),
             .vencimento = dia(3, 10),
             .pagamento = dia(3, 12),
             .valor = Money::fromScaled(25000000, -2),
             .justificativa = "Medição da obra da creche paga antes: risco de paralisação (art. 141, § 1º, II).",
             .dataJustificativa = QDate(2026, 3, 11)});

        // 1500, rentals: the earlier item was liquidated only after the payment.
        add({.pk = 31,
             .nempg = 301,
             .codif = 4,
             .catec = "3.3.90.39.10",
             .liquidacao = dia(3, 20),
             .vencimento = dia(3, 3)});
        add({.pk = 32,
             .nempg = 302,
             .codif = 4,
             .catec = "3.3.90.39.10",
             .liquidacao = dia(3, 1),
             .vencimento = dia(3, 12),
             .pagamento = dia(3, 12, 10, 30)});

        // 1500, goods: a payment ahead of a pending earlier item, without justification.
        add({.pk = 41,
             .nempg = 401,
             .catec = "3.3.90.30",
             .liquidacao = dia(3, 1),
             .vencimento = dia(3, 8),
             .pagamento = dia(3, 8)});
        add({.pk = 42, .nempg = 402, .catec = "3.3.90.30", .liquidacao = dia(3, 1), .vencimento = dia(3, 9)});
        add({.pk = 43,
             .nempg = 403,
             .catec = "3.3.90.30",
             .liquidacao = dia(3, 2),
             .vencimento = dia(3, 20),
             .pagamento = dia(3, 21)});

        // Another entity of the same database.
        add({.pk = 51,
             .nempg = 501,
             .ficha = 300,
             .liquidacao = dia(3, 1),
             .vencimento = dia(3, 10),
             .pagamento = dia(3, 10)});
    }

    // The entity, sources and creditors without the month: a case's own items only.
    void removerItens()
    {
        // Each table goes before the table it refers to: the link, the justification, then DESSUB,
        // VIEWLIQ and DESPES.
        for (const char *tabela : {"DESSUB_JUST_EMP", "DESSUB_JUST", "DESSUB", "VIEWLIQ", "DESPES"})
            db.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabela));
    }

    void add(const Item &i)
    {
        // Every item gets DATAE 10 January and LICIT "PREGAO", which matches none of the listing's
        // CONCO, TOMA or OBRA CONVITE patterns, so its limit list depends only on amount and
        // category. PKEMP repeats pk and FK_DESFOR repeats codif.
        db.insert("DESPES", {{"PK_DESPES", i.pk},
                             {"PKEMP", i.pk},
                             {"NEMPG", i.nempg},
                             {"DATAE", dia(1, 10)},
                             {"FICHA", i.ficha},
                             {"FK_DESDIS", i.ficha / 100},
                             {"CODIF", i.codif},
                             {"FK_DESFOR", i.codif},
                             {"CATEC", i.catec},
                             {"LICIT", "PREGAO"},
                             {"TPEM_RESTO", i.resto},
                             {"SUBEM", 1},
                             {"VADEM", i.valor}});
        db.insert("VIEWLIQ", {{"PK_VIEWLIQ", i.pk},
                              {"FK_DESPES", i.pk},
                              {"PKEMP", i.pk},
                              {"NUMSUB", i.numsub},
                              {"DATAE", i.liquidacao}});
        // A null pagamento leaves DTPAG and VAPAG null, which the listing shows as pending; a set
        // one writes VAPAG as the full valor.
        const bool pago = i.pagamento.isValid();
        db.insert("DESSUB", {{"PK_DESSUB", i.pk},
                             {"PKEMP", i.pk},
                             {"NUMSUB", i.numsub},
                             {"NUMLIQ", i.numliq},
                             {"FK_VIEWLIQ", i.pk},
                             {"DATAE", i.liquidacao},
                             {"VENCI", i.vencimento},
                             {"DTPAG", pago ? FixtureValue(i.pagamento) : FixtureValue(nullptr)},
                             {"VADEM", i.valor},
                             {"VAPAG", pago ? FixtureValue(i.valor) : FixtureValue(nullptr)},
                             {"DESCO", Money()}});
        if (i.justificativa) {
            db.insert("DESSUB_JUST", {{"PK_DESSUB_JUST", i.pk},
                                      {"DATA_JUSTI", Date::fromQDate(i.dataJustificativa)},
                                      {"JUSTIFICATIVA", i.justificativa}});
            db.insert("DESSUB_JUST_EMP", {{"PK_DESSUB_JUST_EMP", i.pk}, {"FK_DESSUB", i.pk}, {"FK_DESSUB_JUST", i.pk}});
        }
    }

    FixtureDatabase db;
};

} // namespace vediv::ordemcronologica::test
