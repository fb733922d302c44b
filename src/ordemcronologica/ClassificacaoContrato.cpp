#include "ordemcronologica/ClassificacaoContrato.h"

#include "core/Exceptions.h"
#include "core/Text.h"

#include <QRegularExpression>

#include <algorithm>

namespace vediv::ordemcronologica {

namespace {

QString digitosDoCodigo(const QString &codigo)
{
    QString digitos = codigo;
    digitos.remove(QLatin1Char('.'));
    return digitos;
}

QString codigoEscrito(const QString &digitos)
{
    return digitos.size() == 4 ? digitos.left(2) + QLatin1Char('.') + digitos.mid(2) : digitos;
}

} // namespace

TClassificacaoContrato TClassificacaoContrato::CriarPadrao()
{
    TClassificacaoContrato c;
    c.definir(TTipoContrato::Obras, {QStringLiteral("51")});
    c.definir(TTipoContrato::Bens, {QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("52")});
    c.definir(TTipoContrato::Locacoes, {QStringLiteral("36.15"), QStringLiteral("36.16"), QStringLiteral("39.10"),
                                        QStringLiteral("39.11"), QStringLiteral("39.12"), QStringLiteral("39.14")});
    return c;
}

QString TClassificacaoContrato::ChaveParam(TTipoContrato tipo)
{
    switch (tipo) {
    case TTipoContrato::Bens:
        return QStringLiteral("OrdemCronologica_Bens");
    case TTipoContrato::Locacoes:
        return QStringLiteral("OrdemCronologica_Locacoes");
    case TTipoContrato::Obras:
        return QStringLiteral("OrdemCronologica_Obras");
    case TTipoContrato::Servicos:
        break;
    }
    return QStringLiteral("OrdemCronologica_Servicos");
}

TClassificacaoContrato TClassificacaoContrato::Ler(const LeitorParam &leitor)
{
    TClassificacaoContrato c = CriarPadrao();
    if (!leitor)
        return c;
    static const QRegularExpression separadores(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression codigo(QStringLiteral("^\\d{2}(\\.\\d{2})?$"));
    for (TTipoContrato tipo : TodosTiposContrato) {
        const QString chave = ChaveParam(tipo);
        const std::optional<QString> valor = leitor(chave);
        if (!valor)
            continue;
        const QStringList codigos = valor->split(separadores, Qt::SkipEmptyParts);
        for (const QString &cod : codigos)
            if (!codigo.match(cod).hasMatch())
                throw Exception(QStringLiteral("Param.ini: código de elemento inválido em %1: \"%2\".\r"
                                               "Use EE ou EE.SS (por exemplo 39 ou 39.10), separados por vírgula.")
                                    .arg(chave, cod));
        c.definir(tipo, codigos);
    }
    return c;
}

void TClassificacaoContrato::definir(TTipoContrato tipo, const QStringList &codigos)
{
    for (auto it = m_codigos.begin(); it != m_codigos.end();)
        it = it.value() == tipo ? m_codigos.erase(it) : std::next(it);
    for (const QString &codigo : codigos)
        m_codigos.insert(digitosDoCodigo(codigo), tipo);
}

TTipoContrato TClassificacaoContrato::Classificar(QStringView catec) const
{
    // Category, group, modality, element, sub-element: "3.3.90.39.10" holds "3390" + "39" + "10".
    const QString digitos = text::SomenteDigitos(catec);
    if (digitos.size() < 6)
        return TTipoContrato::Servicos;
    const QString elemento = digitos.mid(4, 2);
    if (digitos.size() >= 8) {
        const auto sub = m_codigos.constFind(elemento + digitos.mid(6, 2));
        if (sub != m_codigos.constEnd())
            return sub.value();
    }
    return m_codigos.value(elemento, TTipoContrato::Servicos);
}

QStringList TClassificacaoContrato::Codigos(TTipoContrato tipo) const
{
    QStringList codigos;
    for (auto it = m_codigos.constBegin(); it != m_codigos.constEnd(); ++it)
        if (it.value() == tipo)
            codigos.push_back(codigoEscrito(it.key()));
    std::sort(codigos.begin(), codigos.end());
    return codigos;
}

} // namespace vediv::ordemcronologica
