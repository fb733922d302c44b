#include "office/CalcSpreadsheetApp.h"

#include "core/Exceptions.h"
#include "office/CalcWorkbook.h"
#include "office/UnoText.h"

#include <QDir>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/util/XCloseable.hpp>

namespace vediv::office {

namespace uno = css::uno;
using uno::Reference;

namespace {

css::beans::PropertyValue property(const char *name, const uno::Any &value)
{
    css::beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

// The document the office already holds for that file, if any.
Reference<css::lang::XComponent> alreadyOpen(const Reference<css::frame::XDesktop2> &desktop, const rtl::OUString &url)
{
    const Reference<css::container::XEnumeration> components = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        const Reference<css::frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
        if (model.is() && model->getURL() == url)
            return Reference<css::lang::XComponent>(model, uno::UNO_QUERY);
    }
    return {};
}

QString cannotOpen(const QString &path, const QString &detail)
{
    QString message = QStringLiteral("Não foi possível abrir o arquivo \"%1\" no LibreOffice Calc.\r"
                                     "Verifique se ele existe e é uma planilha (xls, xlsx ou ods).")
                          .arg(QDir::toNativeSeparators(path));
    if (!detail.isEmpty())
        message += QStringLiteral(" (%1)").arg(detail);
    return message;
}

} // namespace

CalcSpreadsheetApp::CalcSpreadsheetApp(CalcOffice &office) : m_office(office) { }

std::unique_ptr<sisadi::ISpreadsheetWorkbook> CalcSpreadsheetApp::open(const QString &path)
{
    const rtl::OUString url = fileUrl(path);
    Reference<css::lang::XComponent> component;
    bool ours = false;
    try {
        component = alreadyOpen(m_office.desktop(), url);
        if (!component.is()) {
            uno::Sequence<css::beans::PropertyValue> arguments(3);
            css::beans::PropertyValue *argument = arguments.getArray();
            argument[0] = property("Hidden", uno::Any(!m_office.visible()));
            // A workbook from outside must not run code of its own nor fetch linked data.
            argument[1] = property("MacroExecutionMode", uno::Any(css::document::MacroExecMode::NEVER_EXECUTE));
            argument[2] = property("UpdateDocMode", uno::Any(css::document::UpdateDocMode::NO_UPDATE));
            const Reference<css::frame::XComponentLoader> loader(m_office.desktop(), uno::UNO_QUERY_THROW);
            component = loader->loadComponentFromURL(url, rtl::OUString("_blank"), 0, arguments);
            ours = true;
        }
    } catch (const uno::Exception &e) {
        throw Exception(cannotOpen(path, toQString(e.Message)));
    }
    if (!component.is())
        throw Exception(cannotOpen(path, QString()));

    Reference<css::sheet::XSpreadsheetDocument> document(component, uno::UNO_QUERY);
    if (!document.is()) {
        if (ours) {
            try {
                Reference<css::util::XCloseable>(component, uno::UNO_QUERY_THROW)->close(true);
            } catch (const uno::Exception &) {
                // Nothing more can be done about a document that will not close.
            }
        }
        throw Exception(cannotOpen(path, QString()));
    }
    return std::make_unique<CalcWorkbook>(std::move(document), path, ours);
}

} // namespace vediv::office
