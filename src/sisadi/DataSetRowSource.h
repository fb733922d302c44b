#pragma once

#include "sisadi/ISisADIRowSource.h"

namespace vediv::sisadi {

// Lets the SisADI processing walk any open data set shaped like our Firebird query
// (vediv::firebird::Query): isOpen, recordCount, first, next, eof, hasField, and field(name) with
// isNull, asText, asInt, asMoney and asDate. The data set is borrowed, not owned.
template <typename DataSet>
class DataSetRowSource final : public ISisADIRowSource
{
public:
    explicit DataSetRowSource(DataSet &dataSet) : m_dataSet(dataSet) { }

    bool isOpen() const override { return m_dataSet.isOpen(); }
    int recordCount() const override { return m_dataSet.recordCount(); }
    void first() override { m_dataSet.first(); }
    void next() override { m_dataSet.next(); }
    bool eof() const override { return m_dataSet.eof(); }
    bool hasColumn(QStringView name) const override { return m_dataSet.hasField(name); }
    bool isNull(QStringView name) const override { return m_dataSet.field(name).isNull(); }
    QString readText(QStringView name) const override { return m_dataSet.field(name).asText(); }
    int readInt(QStringView name) const override { return m_dataSet.field(name).asInt(); }
    Money readMoney(QStringView name) const override { return m_dataSet.field(name).asMoney(); }
    Date readDate(QStringView name) const override { return m_dataSet.field(name).asDate(); }

private:
    DataSet &m_dataSet;
};

} // namespace vediv::sisadi
