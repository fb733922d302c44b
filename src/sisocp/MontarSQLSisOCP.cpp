#include "sisocp/MontarSQLSisOCP.h"

#include "core/Text.h"

namespace vediv::sisocp {

namespace {

// The columns that statements 2 to 4 share with the first, from the empty VI to the resource code.
const QString BlockH =
    QStringLiteral("CAST(' ' AS CHAR(1)), CAST(0 AS INTEGER), "
                   "CAST(0 AS INTEGER), a.licit, a.numlic, "
                   "COALESCE(NULLIF(TRIM(A.PROC), ''), NULLIF(TRIM(A.PROCLIC), ''), NULLIF(TRIM(A.NUMLICMOD), ''), "
                   "NULLIF(TRIM(CAST(A.NUMLIC AS VARCHAR(30))), '')), "
                   "a.proclic, a.numlicmod, "
                   "CAST(A.VINGRUPO||'.'||A.VINCODIGO AS VARCHAR(7)), ");

const QString BlockJ =
    QStringLiteral("INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
                   "INNER JOIN DESFOR ON DESFOR.CODIF = A.CODIF "
                   "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO=A.VINGRUPO AND VINCODIGO.VINCODIGO=A.VINCODIGO ");

// Categories outside the chronological order: personnel, debt service, transfers.
const QString BlockE = QStringLiteral("a.catec NOT like '3.1%' AND "
                                      "a.catec NOT like '4.4.90.91%' AND "
                                      "a.catec NOT like '4.5.90.91%' AND "
                                      "a.catec NOT like '3.2%' AND "
                                      "a.catec NOT like '4.6%' AND ");

// Above the threshold with a category, or procured by competition, price-taking or works
// invitation. The last pattern has no blank before its closing quote: with one, a modality that
// names a works invitation anywhere but at its start would have to end in a blank to qualify.
const QString BlockQ =
    QStringLiteral("((a.vadem > :VALOR AND (a.catec IS NOT null OR A.CATEC_ANT IS NOT NULL)) OR "
                   "((upper(a.licit) like 'CONCO%') OR (upper(a.licit) like 'TOMA%') OR "
                   "(upper(a.licit) like '%CONCO%') OR (upper(a.licit) like '%TOMA%') OR "
                   "(upper(a.licit) like 'OBRA CONVITE%') OR (upper(a.licit) like '%OBRA CONVITE%'))) ");

bool isIdentifierChar(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// True when the condition's last word is AND. A word that merely ends in those letters (BRAND,
// a boolean column) is a complete condition and still needs its AND.
bool endsWithAndWord(const QString &condition)
{
    if (condition.size() < 3)
        return false;
    if (!text::sameTextAscii(QStringView(condition).right(3), u"AND"))
        return false;
    return condition.size() == 3 || !isIdentifierChar(condition.at(condition.size() - 4));
}

} // namespace

QString PrepararFiltroEmpresa(QStringView AFiltroEmpresa)
{
    QString filter = text::trim(AFiltroEmpresa);
    if (filter.isEmpty())
        return filter;
    if (!endsWithAndWord(filter))
        filter += QStringLiteral(" AND");
    filter += QLatin1Char(' ');
    return filter;
}

QString MontarSQLSisOCP(QStringView AFiltroEmpresa)
{
    const QString f = PrepararFiltroEmpresa(AFiltroEmpresa);

    // 1. Paid commitments without sub-commitments; names the columns of the whole result.
    const QString pagos =
        QStringLiteral(
            "select cast(0 as integer) as TI, VINCODIGO.TIPO as RECURSO, CAST(' ' AS CHAR(1)) AS VI, "
            "CAST(0 AS INTEGER) AS SE, CAST(0 AS INTEGER) AS SEQ, a.licit, a.numlic, "
            "COALESCE(NULLIF(TRIM(A.PROC), ''), NULLIF(TRIM(A.PROCLIC), ''), NULLIF(TRIM(A.NUMLICMOD), ''), "
            "NULLIF(TRIM(CAST(A.NUMLIC AS VARCHAR(30))), '')) AS PROC, a.proclic, a.numlicmod, "
            "CAST(A.VINGRUPO||'.'||A.VINCODIGO AS VARCHAR(7)) AS BALCO, DESFOR.nome, DESFOR.INSMF, a.docum, "
            "a.nempg, a.datae, A.VAPAG AS VADEM, COALESCE(a.venci, a.dtpag) AS venci, CAST(a.dtpag AS DATE) DTPAG, "
            "CAST(a.subem AS INTEGER) AS SUBEM, CAST(0 AS INTEGER) AS sub, a.catec, a.DTJUS, a.pkemp "
            "from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA INNER JOIN DESFOR ON DESFOR.CODIF = A.CODIF "
            "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO=A.VINGRUPO AND VINCODIGO.VINCODIGO=A.VINCODIGO "
            "where A.subem=0 AND A.dtpag >= :DATAI AND A.dtpag <= :DATAF AND a.catec NOT like '3.1%' "
            "AND a.catec NOT like '4.4.90.91%' AND a.catec NOT like '4.5.90.91%' AND a.catec NOT like '3.2%' "
            "AND a.catec NOT like '4.6%' AND a.vapag > 0 AND ")
        + f + BlockQ;

    // 2. Paid sub-commitments.
    const QString subPagos =
        QStringLiteral("select cast(0 AS integer), VINCODIGO.TIPO as RECURSO, ") + BlockH
        + QStringLiteral("DESFOR.nome, DESFOR.INSMF, a.docum, a.nempg, DESSUB.datae, DESSUB.VAPAG, "
                         "COALESCE(DESSUB.venci, DESSUB.dtpag) AS venci, "
                         "CAST(DESSUB.dtpag AS DATE), CAST(0 AS INTEGER), DESSUB.NUMSUB, a.catec, DESSUB.DTJUS, "
                         "a.pkemp "
                         "from DESSUB "
                         "INNER JOIN DESPES A ON A.PKEMP = DESSUB.PKEMP ")
        + BlockJ + QStringLiteral("where DESSUB.NUMSUB > 0 AND DESSUB.dtpag >= :DATAI AND DESSUB.dtpag <= :DATAF AND ")
        + BlockE + QStringLiteral("a.vapag > 0 AND ") + f + BlockQ;

    // 3. Commitments liquidated in the period, unpaid at its end and without sub-commitments by then.
    const QString liquidados =
        QStringLiteral("select cast(0 as integer), VINCODIGO.TIPO as RECURSO, ") + BlockH
        + QStringLiteral("DESFOR.nome, DESFOR.INSMF, a.docum, a.nempg, a.datae, A.VADEM, "
                         "COALESCE(a.venci, a.dtliq) AS venci, "
                         "CAST(null AS DATE), CAST(0 AS INTEGER), CAST(0 AS INTEGER), a.catec, a.DTJUS, a.pkemp "
                         "from DESPES A ")
        + BlockJ
        + QStringLiteral("where a.pkemp not in "
                         "(select pkemp from despes where DTPAG <= :DATAF) "
                         "and a.pkemp not in (select pkemp from dessub where dessub.datae <= :DATAF) "
                         "AND A.datae >= :DATAI AND a.datae <= :DATAF AND A.DTLIQ IS NOT NULL AND ")
        + BlockE + QStringLiteral("A.VADEM > 0 AND ") + f + BlockQ;

    // 4. Sub-commitments of the period with a payment date by its end but no paid value.
    const QString subSemValor =
        QStringLiteral("select cast(0 AS integer), VINCODIGO.TIPO as RECURSO, ") + BlockH
        + QStringLiteral("DESFOR.nome, DESFOR.INSMF, a.docum, a.nempg, DESSUB.datae, DESSUB.VADEM AS VADEM, "
                         "COALESCE(DESSUB.venci, a.dtliq) AS venci, "
                         "CAST(NULL AS DATE), CAST(0 AS INTEGER), DESSUB.NUMSUB, a.catec, DESSUB.DTJUS, a.pkemp "
                         "from DESSUB "
                         "INNER JOIN DESPES A ON A.PKEMP = DESSUB.PKEMP ")
        + BlockJ
        + QStringLiteral("LEFT JOIN DESSUB P ON P.PKEMP=DESSUB.PKEMP AND P.NUMSUB=DESSUB.NUMSUB "
                         "where P.DTPAG <= :DATAF AND P.VAPAG IS NULL AND DESSUB.datae >= :DATAI "
                         "AND DESSUB.datae <= :DATAF AND ")
        + BlockE + QStringLiteral("A.VADEM > 0 AND ") + f + BlockQ;

    const QString union_ = QStringLiteral("UNION ");
    return pagos + union_ + subPagos + union_ + liquidados + union_ + subSemValor;
}

} // namespace vediv::sisocp
