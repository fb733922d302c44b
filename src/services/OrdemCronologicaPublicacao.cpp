#include "services/OrdemCronologicaPublicacao.h"

#include "core/Exceptions.h"
#include "core/Exercicio.h"
#include "db/IniFile.h"
#include "db/QaloInstallation.h"
#include "db/SettingsPaths.h"
#include "db/TConexao.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "services/YearDatabase.h"
#include "sisocp/SisOCPParametros.h"

namespace vediv::services {

namespace {

// The entity's section ("VEDIV-" + CGC) of the Param.ini that the window reads: the server folder
// that the program folder's Qalo.ini names, with its own final separator.
class SecaoDaEntidade
{
public:
    SecaoDaEntidade(const db::PathEnvironment &environment, const QString &cgc)
        : m_param(db::QaloInstallation::paramIni(db::IniFile(db::SettingsPaths(environment).programFolderSettingsFile())
                                                     .readString(u"QALO", u"Diretorio_Servidor", QString()))),
          m_secao(db::QaloInstallation::secaoDaEntidade(cgc))
    {
    }

    std::optional<QString> ler(const QString &chave) const
    {
        if (!m_param.valueExists(m_secao, chave))
            return std::nullopt;
        return m_param.readString(m_secao, chave);
    }

private:
    db::IniFile m_param;
    QString m_secao;
};

const QString ChavePrazo = QStringLiteral("OrdemCronologica_PrazoPagamento");

} // namespace

ordemcronologica::TClassificacaoContrato OrdemCronologicaPublicacao::Classificacao(
    const db::PathEnvironment &environment, const QString &cgc)
{
    const SecaoDaEntidade secao(environment, cgc);
    return ordemcronologica::TClassificacaoContrato::Ler([&secao](const QString &chave) { return secao.ler(chave); });
}

std::optional<int> OrdemCronologicaPublicacao::PrazoPagamento(const db::PathEnvironment &environment,
                                                              const QString &cgc)
{
    const std::optional<QString> valor = SecaoDaEntidade(environment, cgc).ler(ChavePrazo);
    if (!valor || valor->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int dias = valor->trimmed().toInt(&ok);
    if (!ok || dias < 0)
        throw Exception(QStringLiteral("Param.ini: prazo de pagamento inválido em %1: \"%2\".\r"
                                       "Informe o número de dias após a liquidação (por exemplo 30).")
                            .arg(ChavePrazo, *valor));
    return dias;
}

ordemcronologica::TOrdemCronologicaMes OrdemCronologicaPublicacao::Listar(YearDatabase &year,
                                                                          const db::PathEnvironment &environment,
                                                                          int mes)
{
    return std::move(ListarMeses(year, environment, mes, mes).front());
}

std::vector<ordemcronologica::TOrdemCronologicaMes> OrdemCronologicaPublicacao::ListarMeses(
    YearDatabase &year, const db::PathEnvironment &environment, int primeiroMes, int ultimoMes)
{
    const db::EntityValues entidade = year.readEntity();
    const int ano = Exercicio::doCadastroDaEntidade(entidade.mexer);
    ordemcronologica::TOrdemCronologicaMesService service(year.conexao().database(),
                                                          Classificacao(environment, entidade.cgc));
    std::vector<ordemcronologica::TOrdemCronologicaMes> meses =
        service.ListarMeses(ano, primeiroMes, ultimoMes, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
    for (ordemcronologica::TOrdemCronologicaMes &listagem : meses)
        listagem.Entidade = entidade.clnt1;
    return meses;
}

ordemcronologica::TFilasDoDia OrdemCronologicaPublicacao::Fila(YearDatabase &year,
                                                               const db::PathEnvironment &environment, Date dia)
{
    const db::EntityValues entidade = year.readEntity();
    ordemcronologica::TFilaPagamentosService service(
        year.conexao().database(), Classificacao(environment, entidade.cgc), PrazoPagamento(environment, entidade.cgc));
    ordemcronologica::TFilasDoDia filas = service.Listar(dia, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
    filas.Entidade = entidade.clnt1;
    return filas;
}

ordemcronologica::TRespostaPodePagar OrdemCronologicaPublicacao::PodePagar(YearDatabase &year,
                                                                           const db::PathEnvironment &environment,
                                                                           int nempg, int numsub,
                                                                           std::optional<int> numliq, Date dia)
{
    const db::EntityValues entidade = year.readEntity();
    ordemcronologica::TFilaPagamentosService service(
        year.conexao().database(), Classificacao(environment, entidade.cgc), PrazoPagamento(environment, entidade.cgc));
    ordemcronologica::TRespostaPodePagar resposta =
        service.PodePagar(nempg, numsub, numliq, dia, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
    resposta.Filas.Entidade = entidade.clnt1;
    return resposta;
}

} // namespace vediv::services
