#pragma once

#include "QStringPrinter.h"

// Builds the tests' workbooks and reads them back through UNO, on the suite's shared headless Calc.

#include "core/Exceptions.h"
#include "office/CalcOffice.h"
#include "office/UnoText.h"
#include "sisadi/CellValue.h"

#include <QFile>
#include <QString>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace calctest {

namespace uno = css::uno;
using uno::Any;
using uno::Reference;
using uno::Sequence;
using vediv::office::CalcOffice;
using vediv::office::toOUString;
using vediv::office::toQString;
using vediv::sisadi::CellRow;
using vediv::sisadi::CellValue;

// The fixture's office when the suite runs under CTest, else one started for this process.
inline CalcOffice &office()
{
    // Never destroyed: the bridge must not be released while the process exits.
    static CalcOffice *shared = [] {
        const QString pipe = qEnvironmentVariable("VEDIV_TEST_CALC_PIPE");
        if (!pipe.isEmpty())
            return CalcOffice::attach(pipe, 60).release();
        CalcOffice::Options options;
        options.startSeconds = 120;
        return CalcOffice::start(options).release();
    }();
    return *shared;
}

inline css::beans::PropertyValue property(const char *name, const Any &value)
{
    css::beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

inline Reference<css::sheet::XSpreadsheetDocument> load(const rtl::OUString &url)
{
    Sequence<css::beans::PropertyValue> args(1);
    args.getArray()[0] = property("Hidden", Any(true));
    const Reference<css::frame::XComponentLoader> loader(office().desktop(), uno::UNO_QUERY_THROW);
    return Reference<css::sheet::XSpreadsheetDocument>(
        loader->loadComponentFromURL(url, rtl::OUString("_blank"), 0, args), uno::UNO_QUERY_THROW);
}

inline void close(const Reference<css::sheet::XSpreadsheetDocument> &document)
{
    Reference<css::util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
}

inline Any toAny(const CellValue &value)
{
    if (const double *n = std::get_if<double>(&value))
        return Any(*n);
    if (const QString *t = std::get_if<QString>(&value))
        return Any(toOUString(*t));
    return Any(rtl::OUString());
}

// The filter that stores each of the court's workbook formats, by file extension.
inline const char *filterFor(const QString &path)
{
    if (path.endsWith(QStringLiteral(".xls")))
        return "MS Excel 97";
    if (path.endsWith(QStringLiteral(".xlsx")))
        return "Calc Office Open XML";
    return "calc8";
}

// A workbook with one sheet of that name whose cells from A1 on are the given rows (each padded to the
// widest), stored in the format its extension names.
// How a made workbook opens: as any, or as one saved to open read-only (the office's "Abrir somente leitura"
// setting), which the office honours for every user, root too.
enum class Opens { ReadWrite, ReadOnly };

inline void makeWorkbook(const QString &path, const QString &sheetName, const std::vector<CellRow> &rows,
                         Opens opens = Opens::ReadWrite)
try {
    const Reference<css::sheet::XSpreadsheetDocument> document = load(rtl::OUString("private:factory/scalc"));
    const Reference<css::container::XIndexAccess> sheets(document->getSheets(), uno::UNO_QUERY_THROW);
    const Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(0), uno::UNO_QUERY_THROW);
    Reference<css::container::XNamed>(sheet, uno::UNO_QUERY_THROW)->setName(toOUString(sheetName));
    if (!rows.empty()) {
        std::size_t width = 1;
        for (const CellRow &row : rows)
            width = std::max(width, row.size());
        Sequence<Sequence<Any>> data(sal_Int32(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            Sequence<Any> line(static_cast<sal_Int32>(width));
            for (std::size_t c = 0; c < width; ++c)
                line.getArray()[c] = c < rows[r].size() ? toAny(rows[r][c]) : Any(rtl::OUString());
            data.getArray()[r] = line;
        }
        const Reference<css::sheet::XCellRangeData> range(
            sheet->getCellRangeByPosition(0, 0, sal_Int32(width) - 1, sal_Int32(rows.size()) - 1),
            uno::UNO_QUERY_THROW);
        range->setDataArray(data);
    }
    if (opens == Opens::ReadOnly) {
        const Reference<css::lang::XMultiServiceFactory> factory(document, uno::UNO_QUERY_THROW);
        const Reference<css::beans::XPropertySet> settings(
            factory->createInstance(rtl::OUString("com.sun.star.document.Settings")), uno::UNO_QUERY_THROW);
        settings->setPropertyValue(rtl::OUString("LoadReadonly"), Any(true));
    }
    Sequence<css::beans::PropertyValue> args(1);
    args.getArray()[0] = property("FilterName", Any(rtl::OUString::createFromAscii(filterFor(path))));
    Reference<css::frame::XStorable>(document, uno::UNO_QUERY_THROW)->storeToURL(vediv::office::fileUrl(path), args);
    close(document);
} catch (const uno::Exception &e) {
    throw std::runtime_error("makeWorkbook: " + toQString(e.Message).toStdString());
}

// Cells A1:G<lastRow> of a sheet, rows from 1; an empty cell reads as an empty text.
inline std::vector<CellRow> readSheet(const Reference<css::sheet::XSpreadsheetDocument> &document,
                                      const QString &sheetName, int lastRow)
{
    const Reference<css::sheet::XSpreadsheet> sheet(document->getSheets()->getByName(toOUString(sheetName)),
                                                    uno::UNO_QUERY_THROW);
    const Reference<css::sheet::XCellRangeData> range(sheet->getCellRangeByPosition(0, 0, 7, lastRow - 1),
                                                      uno::UNO_QUERY_THROW);
    std::vector<CellRow> rows;
    for (const Sequence<Any> &line : range->getDataArray()) {
        CellRow row;
        for (const Any &cell : line) {
            double n = 0;
            rtl::OUString t;
            if (cell >>= n)
                row.emplace_back(n);
            else if (cell >>= t)
                row.emplace_back(toQString(t));
            else
                row.emplace_back(std::monostate());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The stored file, read back in a document of its own.
inline std::vector<CellRow> readFile(const QString &path, const QString &sheetName = QStringLiteral("ADIANTAMENTOS"),
                                     int lastRow = 2002)
try {
    const Reference<css::sheet::XSpreadsheetDocument> document = load(vediv::office::fileUrl(path));
    std::vector<CellRow> rows = readSheet(document, sheetName, lastRow);
    close(document);
    return rows;
} catch (const uno::Exception &e) {
    throw std::runtime_error("readFile: " + toQString(e.Message).toStdString());
}

// The document the office holds open for that file (a handed-over workbook), or null.
inline Reference<css::sheet::XSpreadsheetDocument> openDocument(const QString &path)
{
    const rtl::OUString url = vediv::office::fileUrl(path);
    const Reference<css::container::XEnumeration> all = office().desktop()->getComponents()->createEnumeration();
    while (all->hasMoreElements()) {
        const Reference<css::frame::XModel> model(all->nextElement(), uno::UNO_QUERY);
        if (model.is() && model->getURL() == url)
            return Reference<css::sheet::XSpreadsheetDocument>(model, uno::UNO_QUERY);
    }
    return {};
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace calctest
