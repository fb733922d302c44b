#include "sisocp/PendenciasCsv.h"

#include "core/TextFileWriter.h"

namespace vediv::sisocp {

namespace {

QString campo(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\r'))
        && !value.contains(QLatin1Char('\n')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QByteArray PendenciasCsv::Conteudo(const Pendencias &APendencias)
{
    QString text = QStringLiteral("Situação;Motivo;Empenho;Fornecedor;Valor\r\n");
    for (const Pendencia &p : APendencias)
        text += campo(TextoGravidade(p.gravidade)) + QLatin1Char(';') + campo(p.motivo) + QLatin1Char(';')
                + campo(p.empenho) + QLatin1Char(';') + campo(p.fornecedor) + QLatin1Char(';')
                + p.valor.toFixed2(QLatin1Char(',')) + QStringLiteral("\r\n");
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

void PendenciasCsv::Salvar(const QString &ACaminho, const Pendencias &APendencias)
{
    TextFileWriter::writeBytes(ACaminho, Conteudo(APendencias));
}

} // namespace vediv::sisocp
