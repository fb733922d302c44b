#include "shell/PathFieldDefaults.h"

namespace vediv::shell {

namespace {

QString joined(const QString &folder, QChar separator, const QString &name)
{
    return folder.endsWith(separator) ? folder + name : folder + separator + name;
}

} // namespace

PathFieldDefaults PathFieldDefaults::forEnvironment(const db::PathEnvironment &environment)
{
    const QString &documents = environment.documentsFolder;
    if (documents.isEmpty()) {
        return {QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"),
                QStringLiteral("C:\\Arquivos de programas\\SisAdi\\SisAdi_QALO.txt"),
                QStringLiteral("C:\\Siopsm2004_Semestral\\"), QStringLiteral("C:\\")};
    }
    const QChar separator = environment.separator;
    const auto under = [&](const QString &folder, const QString &file) {
        return joined(joined(documents, separator, folder), separator, file);
    };
    return {under(QStringLiteral("SisOcp"), QStringLiteral("Imp_QALO.txt")),
            under(QStringLiteral("SisAdi"), QStringLiteral("SisAdi_QALO.txt")),
            joined(documents, separator, QStringLiteral("Siopsm2004_Semestral")) + separator, documents};
}

} // namespace vediv::shell
