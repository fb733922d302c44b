#include "sisocp/SisOCPResultado.h"

#include "sisocp/SisOCPArquivo.h"

namespace vediv::sisocp {

void TSisOCPResultado::fazerLinhas() const
{
    if (!m_linhasAdiadas)
        return;
    const TSisOCPParametros params = *std::exchange(m_linhasAdiadas, std::nullopt);
    TSisOCPArquivo::GerarLinhasArquivo(m_itens, params, m_linhasArquivo);
}

QStringList &TSisOCPResultado::LinhasArquivo()
{
    fazerLinhas();
    return m_linhasArquivo;
}

const QStringList &TSisOCPResultado::LinhasArquivo() const
{
    fazerLinhas();
    return m_linhasArquivo;
}

void TSisOCPResultado::AdiarLinhas(const TSisOCPParametros &AParams)
{
    m_linhasArquivo.clear();
    m_linhasAdiadas = AParams;
}

void TSisOCPResultado::EmitirLinhas(const std::function<void(const QString &ALinha)> &ALinha) const
{
    if (m_linhasAdiadas) {
        TSisOCPArquivo::GerarLinhas(m_itens, *m_linhasAdiadas, ALinha);
        return;
    }
    for (const QString &linha : m_linhasArquivo)
        ALinha(linha);
}

} // namespace vediv::sisocp
