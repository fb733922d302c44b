#pragma once

#include "core/Date.h"
#include "core/Money.h"

#include <QString>
#include <QStringView>

namespace vediv::sisadi {

// The rows the SisADI processing walks: an open row set, fully fetched, read column by column by
// name (letter case ignored) at the current row. The advances query is seen through
// DataSetRowSource; tests hand in rows of their own.
class ISisADIRowSource
{
public:
    virtual ~ISisADIRowSource() = default;

    virtual bool isOpen() const = 0;
    // Exact once the row set is open: the processing uses it as the header's count and the
    // progress total.
    virtual int recordCount() const = 0;
    // Moves to the first row; eof() is true at once when there is none.
    virtual void first() = 0;
    virtual void next() = 0;
    // True when there is no row or next() went past the last one.
    virtual bool eof() const = 0;

    virtual bool hasColumn(QStringView name) const = 0;

    // The readers raise vediv::EDatabaseError for a column the row set does not have and
    // vediv::EConvertError for a value that cannot be read as asked. NULL reads as an empty text,
    // 0, or no date.
    virtual bool isNull(QStringView name) const = 0;
    virtual QString readText(QStringView name) const = 0;
    virtual int readInt(QStringView name) const = 0;
    virtual Money readMoney(QStringView name) const = 0;
    virtual Date readDate(QStringView name) const = 0;

protected:
    ISisADIRowSource() = default;
    ISisADIRowSource(const ISisADIRowSource &) = default;
    ISisADIRowSource &operator=(const ISisADIRowSource &) = default;
};

} // namespace vediv::sisadi
