#pragma once

#include "db/firebird/Column.h"
#include "db/firebird/Field.h"
#include "db/firebird/Statement.h"

#include <QByteArray>

#include <functional>
#include <vector>

namespace vediv::firebird {

// A statement whose rows are all fetched when it opens: the record count is known at once and the
// rows are walked in memory with first/next/eof. Fields are found by name without regard to letter
// case. Each row is fetched into one buffer sized from the output message and copied from there.
class Query : public Statement
{
public:
    explicit Query(Database &database, QString sql = {});

    void open();
    void open(Transaction &transaction);
    void close();
    bool isOpen() const { return m_open; }

    // Runs the statement and hands every row to `row` as it is fetched, keeping none: for row sets
    // too large to hold twice (once as rows, once as what is made of them). While `row` runs the
    // query is open on that row alone (fields read as usual; recordCount() is the number of rows
    // fetched so far); afterwards it is closed. Returns the number of rows.
    int forEachRow(const std::function<void()> &row);

    int recordCount() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // 1-based number of the current row; 0 when there is none.
    int recNo() const { return m_count == 0 ? 0 : m_position + 1; }
    void first();
    void next();
    // True when the query has no rows or next() went past the last one; the last row stays current.
    bool eof() const { return m_eof; }

    // Columns are known once the query is prepared (or open).
    int fieldCount() const { return int(m_columns.size()); }
    const Column &column(int index) const { return m_columns.at(size_t(index)); }
    // The first column of that name, or -1.
    int fieldIndex(QStringView name) const;
    bool hasField(QStringView name) const { return fieldIndex(name) >= 0; }

    // Raises EDatabaseError "<query name>: Field 'NAME' not found" for an unknown name, and
    // "Cannot perform this operation on a closed dataset" when the query is not open.
    Field field(QStringView name) const;
    Field fieldAt(int index) const;

    // For Field: the current row's buffer (null when there is no row), blob contents, options.
    const unsigned char *currentRow() const;
    const QByteArray &blob(quint64 index) const { return m_blobs.at(size_t(index)); }
    bool trimChar() const;

protected:
    void prepared() override;

private:
    void openIn(Transaction &transaction, const std::function<void()> *eachRow = nullptr);
    void readBlobs(Transaction &transaction);
    void checkOpen() const;

    std::vector<Column> m_columns;
    std::vector<int> m_blobColumns;
    unsigned m_rowLength = 0;
    std::vector<unsigned char> m_rowBuffer;
    std::vector<unsigned char> m_rows;
    std::vector<QByteArray> m_blobs;
    int m_count = 0;
    int m_position = 0;
    bool m_eof = true;
    bool m_open = false;
    bool m_streaming = false; // forEachRow: the current row is the fetch buffer
};

} // namespace vediv::firebird
