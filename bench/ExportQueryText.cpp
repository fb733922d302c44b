// Prints, for isql-fb, the query an export runs, with its parameters written as literals, so that
// the engine's bare fetch of the same rows can be timed beside the batch tool (bench/compare-with-isql.sh).
//
//   bench_export_query_text sisocp ANO SEMESTRE ACIMA   (semester 1 or 2, threshold in whole reais)
//   bench_export_query_text sisadi ANO
//
// The literals are those the services bind: the first day at midnight, the last day's last
// ten-thousandth of a second, the threshold with four decimals, the command's entity filter.
#include "sisadi/SQLAdiantamentos.h"
#include "sisocp/MontarSQLSisOCP.h"
#include "sisocp/SisOCPParametros.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString dateLiteral(int year, int month, int day)
{
    return QStringLiteral("DATE '%1-%2-%3'")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString endOfDayLiteral(int year, int month, int day)
{
    return QStringLiteral("TIMESTAMP '%1-%2-%3 23:59:59.9999'")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

int usage()
{
    std::fputs("uso: bench_export_query_text sisocp ANO SEMESTRE ACIMA | sisadi ANO\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    const int year = std::atoi(argv[2]);
    QString sql;
    if (std::strcmp(argv[1], "sisocp") == 0 && argc == 5) {
        const int semester = std::atoi(argv[3]);
        if (semester != 1 && semester != 2)
            return usage();
        const QString threshold = QString::fromLocal8Bit(argv[4]);
        sql = vediv::sisocp::MontarSQLSisOCP(vediv::sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
        sql.replace(QStringLiteral(":DATAI"), semester == 1 ? dateLiteral(year, 1, 1) : dateLiteral(year, 7, 1));
        sql.replace(QStringLiteral(":DATAF"),
                    semester == 1 ? endOfDayLiteral(year, 6, 30) : endOfDayLiteral(year, 12, 31));
        sql.replace(QStringLiteral(":VALOR"), threshold + QStringLiteral(".0000"));
    } else if (std::strcmp(argv[1], "sisadi") == 0 && argc == 3) {
        sql = vediv::sisadi::SQLAdiantamentos();
        sql.replace(QStringLiteral(":DATAI"), dateLiteral(year, 1, 1));
        sql.replace(QStringLiteral(":DATAF"), endOfDayLiteral(year, 12, 31));
    } else {
        return usage();
    }
    std::fputs(sql.toUtf8().constData(), stdout);
    std::fputs(";\n", stdout);
    return 0;
}
