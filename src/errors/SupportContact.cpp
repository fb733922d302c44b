/*
 * Names where the support-contact setting lives and what takes its place when it is blank.
 */
#include "errors/SupportContact.h"

#include "core/Text.h"

namespace vediv::errors {

QString SupportContact::settingSection()
{
    return QStringLiteral("VEDIV");
}

QString SupportContact::settingKey()
{
    return QStringLiteral("Contato_Suporte");
}

QString SupportContact::defaultContact()
{
    return QStringLiteral("o Suporte Técnico da Tamberic (www.tamberic.com.br).");
}

QString SupportContact::orDefault(const QString &configured)
{
    // A text of only whitespace counts as blank and gives the default.
    const QString trimmed = text::trim(configured);
    return trimmed.isEmpty() ? defaultContact() : trimmed;
}

} // namespace vediv::errors
