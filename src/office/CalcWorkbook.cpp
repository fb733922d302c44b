#include "office/CalcWorkbook.h"

#include "core/Exceptions.h"
#include "office/UnoText.h"

#include <QDir>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>

namespace vediv::office {

namespace uno = css::uno;
using uno::Any;
using uno::Reference;
using uno::Sequence;

namespace {

// A failure of the office in the middle of an operation, told with the file it concerns.
template <typename F>
auto calling(const QString &path, const QString &action, F &&function)
{
    try {
        return function();
    } catch (const uno::Exception &e) {
        throw Exception(QStringLiteral("O LibreOffice Calc falhou ao %1 o arquivo \"%2\": %3\r"
                                       "Feche o LibreOffice e tente de novo.")
                            .arg(action, QDir::toNativeSeparators(path), toQString(e.Message)));
    }
}

Any toAny(const sisadi::CellValue &value)
{
    if (const double *number = std::get_if<double>(&value))
        return Any(*number);
    if (const QString *text = std::get_if<QString>(&value))
        return Any(toOUString(*text));
    return Any(rtl::OUString());
}

Reference<css::table::XCellRange> range(const Reference<css::sheet::XSpreadsheet> &sheet, int firstRow, int lastRow,
                                        int firstColumn, int lastColumn)
{
    return sheet->getCellRangeByPosition(firstColumn - 1, firstRow - 1, lastColumn - 1, lastRow - 1);
}

} // namespace

CalcSheet::CalcSheet(Reference<css::sheet::XSpreadsheet> sheet, QString path)
    : m_sheet(std::move(sheet)), m_path(std::move(path))
{
}

std::vector<sisadi::CellValue> CalcSheet::readColumn(int column, int firstRow, int lastRow)
{
    return calling(m_path, QStringLiteral("ler"), [&] {
        const Reference<css::sheet::XCellRangeData> data(range(m_sheet, firstRow, lastRow, column, column),
                                                         uno::UNO_QUERY_THROW);
        const Sequence<Sequence<Any>> rows = data->getDataArray();
        std::vector<sisadi::CellValue> values;
        values.reserve(std::size_t(rows.getLength()));
        for (const Sequence<Any> &row : rows) {
            const Any &cell = row[0];
            double number = 0;
            rtl::OUString text;
            if (cell >>= number)
                values.emplace_back(number);
            else if (cell >>= text)
                values.emplace_back(toQString(text));
            else
                values.emplace_back(std::monostate());
        }
        return values;
    });
}

void CalcSheet::clear(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    calling(m_path, QStringLiteral("limpar"), [&] {
        const Reference<css::sheet::XSheetOperation> operation(
            range(m_sheet, firstRow, lastRow, firstColumn, lastColumn), uno::UNO_QUERY_THROW);
        using namespace css::sheet::CellFlags;
        operation->clearContents(VALUE | DATETIME | STRING | FORMULA);
    });
}

void CalcSheet::writeBlock(int row, int column, const std::vector<sisadi::CellRow> &rows)
{
    if (rows.empty())
        return;
    const int width = int(rows.front().size());
    Sequence<Sequence<Any>> data(sal_Int32(rows.size()));
    Sequence<Any> *out = data.getArray();
    for (const sisadi::CellRow &cells : rows) {
        Sequence<Any> line(width);
        Any *cell = line.getArray();
        for (int i = 0; i < width; ++i)
            cell[i] = i < int(cells.size()) ? toAny(cells[std::size_t(i)]) : Any(rtl::OUString());
        *out++ = std::move(line);
    }
    calling(m_path, QStringLiteral("gravar"), [&] {
        const Reference<css::sheet::XCellRangeData> target(
            range(m_sheet, row, row + int(rows.size()) - 1, column, column + width - 1), uno::UNO_QUERY_THROW);
        target->setDataArray(data);
    });
}

void CalcSheet::writeCell(int row, int column, const sisadi::CellValue &value)
{
    // Through a one-cell block, so that a text is stored as text and never read as a formula or number.
    writeBlock(row, column, {sisadi::CellRow{value}});
}

CalcWorkbook::CalcWorkbook(Reference<css::sheet::XSpreadsheetDocument> document, QString path, bool ours)
    : m_document(std::move(document)), m_path(std::move(path)), m_ours(ours), m_closeWhenDropped(ours)
{
}

CalcWorkbook::~CalcWorkbook()
{
    if (m_closeWhenDropped)
        close();
}

void CalcWorkbook::close() noexcept
{
    m_closeWhenDropped = false;
    try {
        const Reference<css::util::XCloseable> closeable(m_document, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
    } catch (const uno::Exception &) {
        // Already closed, or the office is gone: either way nothing of it is left to us.
    }
}

std::unique_ptr<sisadi::ISpreadsheetSheet> CalcWorkbook::sheet(const QString &name)
{
    return calling(m_path, QStringLiteral("ler"), [&]() -> std::unique_ptr<sisadi::ISpreadsheetSheet> {
        const Reference<css::sheet::XSpreadsheets> sheets = m_document->getSheets();
        const rtl::OUString sheetName = toOUString(name);
        if (!sheets->hasByName(sheetName))
            return nullptr;
        Reference<css::sheet::XSpreadsheet> sheet(sheets->getByName(sheetName), uno::UNO_QUERY_THROW);
        return std::make_unique<CalcSheet>(std::move(sheet), m_path);
    });
}

bool CalcWorkbook::readOnly() const
{
    // A workbook that was already open in the office is the clerk's work in progress: storing it in
    // place would save the clerk's unsaved changes with ours, and closing it would take it away.
    if (!m_ours)
        return true;
    return calling(m_path, QStringLiteral("ler"), [&] {
        const Reference<css::frame::XStorable> storable(m_document, uno::UNO_QUERY_THROW);
        return bool(storable->isReadonly());
    });
}

void CalcWorkbook::save()
{
    calling(m_path, QStringLiteral("gravar"), [&] {
        const Reference<css::frame::XStorable> storable(m_document, uno::UNO_QUERY_THROW);
        storable->store();
    });
    if (m_ours)
        close();
}

void CalcWorkbook::handOver(const QString &activeSheet)
{
    m_closeWhenDropped = false;
    try {
        const Reference<css::frame::XModel> model(m_document, uno::UNO_QUERY_THROW);
        const Reference<css::frame::XController> controller = model->getCurrentController();
        const Reference<css::sheet::XSpreadsheetView> view(controller, uno::UNO_QUERY);
        const Reference<css::sheet::XSpreadsheet> sheet(m_document->getSheets()->getByName(toOUString(activeSheet)),
                                                        uno::UNO_QUERY);
        if (view.is() && sheet.is())
            view->setActiveSheet(sheet);
        const Reference<css::awt::XTopWindow> window(controller->getFrame()->getContainerWindow(), uno::UNO_QUERY);
        if (window.is())
            window->toFront();
    } catch (const uno::Exception &) {
        // Without a view (headless) the workbook is still open and filled.
    }
    m_document.clear();
}

} // namespace vediv::office
