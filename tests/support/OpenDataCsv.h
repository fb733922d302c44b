#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

// The open-data CSV as a reader of the published format takes it, written here apart from the code
// that makes it: UTF-8 after a byte-order mark, ";" between fields, CR LF after every record; a
// field in double quotes may hold ";", line breaks and quotes doubled; any other byte sequence (a
// quote inside a field that is not quoted, a lone quote in a quoted one, a bare CR or LF) fails the
// test.
namespace vediv::testing {

struct OpenDataCsv
{
    QStringList header;
    std::vector<QStringList> records;

    // The named column's field of a record; fails the test when the header has no such column.
    QString field(const QStringList &record, const QString &column) const
    {
        const qsizetype at = header.indexOf(column);
        EXPECT_GE(at, 0) << column.toStdString();
        return at >= 0 && at < record.size() ? record.at(at) : QString();
    }

    static OpenDataCsv read(const QByteArray &bytes)
    {
        OpenDataCsv csv;
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
        const QString text = QString::fromUtf8(bytes.mid(3));
        std::vector<QStringList> all;
        QStringList record;
        QString value;
        bool quoted = false;    // inside a quoted field
        bool wasQuoted = false; // the field was quoted and is closed
        qsizetype i = 0;
        const auto endField = [&] {
            record.append(value);
            value.clear();
            wasQuoted = false;
        };
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (quoted) {
                if (c == u'"') {
                    if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                        value += u'"';
                        i += 2;
                        continue;
                    }
                    quoted = false;
                    wasQuoted = true;
                } else {
                    value += c;
                }
                ++i;
                continue;
            }
            if (c == u';') {
                endField();
            } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                endField();
                all.push_back(record);
                record.clear();
                ++i;
            } else if (c == u'"' && value.isEmpty() && !wasQuoted) {
                quoted = true;
            } else if (c == u'"' || c == u'\r' || c == u'\n' || wasQuoted) {
                ADD_FAILURE() << "unexpected character " << int(c.unicode()) << " at " << i << " in record "
                              << all.size() + 1;
                return csv;
            } else {
                value += c;
            }
            ++i;
        }
        EXPECT_FALSE(quoted) << "a quoted field never closes";
        EXPECT_TRUE(record.isEmpty() && value.isEmpty()) << "the last record has no CR LF";
        if (all.empty()) {
            ADD_FAILURE() << "no header";
            return csv;
        }
        csv.header = all.front();
        for (size_t r = 1; r < all.size(); ++r) {
            EXPECT_EQ(all[r].size(), csv.header.size()) << "record " << r;
            csv.records.push_back(all[r]);
        }
        return csv;
    }
};

} // namespace vediv::testing
