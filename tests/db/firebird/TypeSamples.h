/*
 * Creates SAMPLES and fills three rows: row 1 binds a value to every column through named
 * parameters, row 2 binds only ID so every other column is NULL, and row 3 holds a timestamp at
 * midnight.
 */
#pragma once

// A table with one column of each kind the layer reads, and the rows the type tests read back;
// shared by the embedded and the server suites.

#include "core/Date.h"
#include "core/Money.h"
#include "db/firebird/Database.h"
#include "db/firebird/ScriptRunner.h"
#include "db/firebird/Statement.h"

#include <QDateTime>
#include <QString>

namespace vediv::firebirdtest {

// Mixes accented Latin letters with characters outside Latin-1 (€, the dash, curly quotes), so
// reading it back checks the character conversion in both directions.
inline QString accentedText()
{
    return QString::fromUtf8("Ação Água Pão ÇÉÍ ü € – “São João”");
}

// Run once per database: a second call fails on the existing table, and row 1 would also repeat
// its primary key.
inline void createTypeSamples(firebird::Database &db)
{
    firebird::ScriptRunner::run(db, u"CREATE TABLE SAMPLES ("
                                    u" ID INTEGER NOT NULL PRIMARY KEY,"
                                    u" N2 NUMERIC(15,2), N4 NUMERIC(18,4), N3 NUMERIC(9,3), D1 DECIMAL(4,1),"
                                    u" DBL DOUBLE PRECISION, FLT FLOAT, BI BIGINT, SM SMALLINT,"
                                    u" DT DATE, TS TIMESTAMP, CH CHAR(10), VC VARCHAR(60), BL BLOB SUB_TYPE TEXT)");
    firebird::Statement insert(
        db, QStringLiteral("INSERT INTO SAMPLES (ID, N2, N4, N3, D1, DBL, FLT, BI, SM, DT, TS, CH, VC, BL)"
                           " VALUES (:ID, :N2, :N4, :N3, :D1, :DBL, :FLT, :BI, :SM, :DT, :TS, :CH, :VC, :BL)"));
    insert.setInt(u"ID", 1);
    insert.setMoney(u"N2", Money::fromScaled(-123456, -2));  // -1234.56
    insert.setMoney(u"N4", Money::fromRaw(123456789012345)); // 12345678901.2345
    insert.setMoney(u"N3", Money::fromScaled(1500, -3));     // 1.5
    insert.setMoney(u"D1", Money::fromScaled(995, -1));      // 99.5
    // 0.1 + 0.2 is not exactly 0.3 as a double, so the column must keep every bit for an exact
    // comparison; 2.5 is exact in a float.
    insert.setDouble(u"DBL", 0.1 + 0.2);
    insert.setDouble(u"FLT", 2.5);
    insert.setInt64(u"BI", 9007199254740993LL); // beyond a double's exact range
    insert.setInt(u"SM", -7);
    insert.setDate(u"DT", Date::fromYmd(2026, 6, 30));
    insert.setDateTime(u"TS", QDateTime(QDate(2026, 2, 28), QTime(14, 5, 9)));
    // CHAR(10) pads AB with blanks, which readers of CH must allow for.
    insert.setText(u"CH", u"AB");
    insert.setText(u"VC", accentedText());
    // The text blob is far longer than the 60-character VARCHAR; a reader expects its length to be
    // 5000 plus the accented text's.
    insert.setText(u"BL", QString(5000, QLatin1Char('x')) + accentedText());
    insert.execute();

    firebird::Statement nulls(db, QStringLiteral("INSERT INTO SAMPLES (ID) VALUES (:ID)"));
    nulls.setInt(u"ID", 2);
    nulls.execute();

    firebird::Statement midnight(db, QStringLiteral("INSERT INTO SAMPLES (ID, TS) VALUES (3, :TS)"));
    midnight.setDateTime(u"TS", QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    midnight.execute();
}

} // namespace vediv::firebirdtest
