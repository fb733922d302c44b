#pragma once

#include "MemoryDataSet.h"

#include "core/Date.h"
#include "core/Money.h"
#include "sisadi/SisADIParametros.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vediv::sisadi::test {

// One row of the advances query as a test states it; an empty optional is a NULL (no supplier row,
// no accountability record).
struct Adiantamento
{
    int nempg = 0;
    int numsub = 0;
    std::optional<QString> nome;
    std::optional<QString> insmf;
    std::optional<QString> inest;
    Money vadem;
    Date dtpag;
    QString catec;
    std::optional<Date> ate;
};

// The columns of the advances query, as the database names them.
inline QStringList allColumns()
{
    return {QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("NUMSUB"), QStringLiteral("NOME"),
            QStringLiteral("INSMF"), QStringLiteral("INEST"), QStringLiteral("VADEM"),  QStringLiteral("DTPAG"),
            QStringLiteral("CATEC"), QStringLiteral("ATE")};
}

inline QStringList columnsWithout(const QStringList &left)
{
    QStringList columns = allColumns();
    for (const QString &name : left)
        columns.removeAll(name);
    return columns;
}

// The rows as the query hands them out, holding only the given columns.
inline MemoryDataSet dataSetOf(const std::vector<Adiantamento> &rows, const QStringList &columns = allColumns())
{
    std::vector<MemoryDataSet::Row> out;
    for (const Adiantamento &a : rows) {
        MemoryDataSet::Row row;
        for (const QString &column : columns) {
            auto text = [](const std::optional<QString> &value) -> MemoryDataSet::Value {
                return value ? MemoryDataSet::Value(*value) : MemoryDataSet::Value();
            };
            if (column == u"PKEMP")
                row.emplace_back(a.nempg * 10);
            else if (column == u"NEMPG")
                row.emplace_back(a.nempg);
            else if (column == u"NUMSUB")
                row.emplace_back(a.numsub);
            else if (column == u"NOME")
                row.push_back(text(a.nome));
            else if (column == u"INSMF")
                row.push_back(text(a.insmf));
            else if (column == u"INEST")
                row.push_back(text(a.inest));
            else if (column == u"VADEM")
                row.emplace_back(a.vadem);
            else if (column == u"DTPAG")
                row.emplace_back(a.dtpag);
            else if (column == u"CATEC")
                row.emplace_back(a.catec);
            else if (column == u"ATE")
                row.push_back(a.ate ? MemoryDataSet::Value(*a.ate) : MemoryDataSet::Value());
            else
                row.emplace_back();
        }
        out.push_back(std::move(row));
    }
    return MemoryDataSet(columns, std::move(out));
}

inline Adiantamento adiantamento(int nempg, const QString &nome, const QString &insmf, Money vadem, Date dtpag)
{
    Adiantamento a;
    a.nempg = nempg;
    a.nome = nome;
    a.insmf = insmf;
    a.inest = QString();
    a.vadem = vadem;
    a.dtpag = dtpag;
    a.catec = QStringLiteral("3.3.90.30");
    return a;
}

// The run of the golden file: five advances of 2026, two of them left out of the file.
inline std::vector<Adiantamento> goldenAdvances()
{
    std::vector<Adiantamento> rows;

    Adiantamento posto = adiantamento(101, QStringLiteral("Auto Posto São João Ltda"),
                                      QStringLiteral("12.345.678/0001-90"), Money::fromRaw(12345000),
                                      Date::fromYmd(2026, 2, 10));
    posto.inest = QStringLiteral("123.456.789.110");
    posto.catec = QStringLiteral("3.3.90.30.01");
    posto.ate = Date::fromYmd(2026, 3, 12);
    rows.push_back(posto);

    Adiantamento isento = adiantamento(102, QStringLiteral("Fornecedor Sem Documento"), QStringLiteral("ISENTO"),
                                       Money::fromUnits(200), Date::fromYmd(2026, 2, 15));
    isento.inest.reset();
    isento.catec = QStringLiteral("3.3.90.39");
    rows.push_back(isento);

    Adiantamento pessoa = adiantamento(215, QStringLiteral("  Maria José Gonçalves  "),
                                       QStringLiteral("123.456.789-09"), Money::fromRaw(3501250),
                                       Date::fromYmd(2026, 6, 1));
    pessoa.numsub = 1;
    pessoa.catec = QStringLiteral("3.3.90.14");
    rows.push_back(pessoa);

    Adiantamento semFornecedor;
    semFornecedor.nempg = 330;
    semFornecedor.vadem = Money::fromUnits(75);
    semFornecedor.dtpag = Date::fromYmd(2026, 8, 20);
    semFornecedor.catec = QStringLiteral("3.3.90.36");
    semFornecedor.ate = Date::fromYmd(2026, 9, 1);
    rows.push_back(semFornecedor);

    Adiantamento grafica = adiantamento(412, QStringLiteral("Gráfica Ação, Comércio e Serviços ME"),
                                        QStringLiteral("98.765.432/0001-10"), Money::fromUnits(12000),
                                        Date::fromYmd(2026, 12, 31));
    grafica.catec = QStringLiteral("33903901");
    grafica.ate = Date::fromYmd(2027, 1, 20);
    rows.push_back(grafica);

    return rows;
}

inline TSisADIParametros goldenParams()
{
    TSisADIParametros p = TSisADIParametros::CriarPadrao();
    p.OrgaoCodigo = QStringLiteral("Prefeitura Municipal de Itu");
    p.Elaborador = QStringLiteral("  José Elaborador ");
    p.Responsavel = QStringLiteral("Ana Responsável");
    return p;
}

// The generation date of the golden file's header.
inline Date goldenDay()
{
    return Date::fromYmd(2027, 1, 5);
}

inline QString golden(const char *name)
{
    return QStringLiteral(VEDIV_TEST_DATA_DIR "/sisadi/") + QString::fromUtf8(name);
}

} // namespace vediv::sisadi::test
