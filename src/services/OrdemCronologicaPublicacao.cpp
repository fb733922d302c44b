#include "services/OrdemCronologicaPublicacao.h"

#include "core/Exercicio.h"
#include "db/IniFile.h"
#include "db/SettingsPaths.h"
#include "db/TConexao.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "services/YearDatabase.h"
#include "sisocp/SisOCPParametros.h"

namespace vediv::services {

ordemcronologica::TClassificacaoContrato OrdemCronologicaPublicacao::Classificacao(
    const db::PathEnvironment &environment, const QString &cgc)
{
    const db::IniFile qalo(db::SettingsPaths(environment).programFolderSettingsFile());
    // As the window finds Param.ini: the server folder with its own final separator.
    const db::IniFile param(qalo.readString(u"QALO", u"Diretorio_Servidor", QString()) + QStringLiteral("Param.ini"));
    const QString secao = QStringLiteral("VEDIV-") + cgc;
    return ordemcronologica::TClassificacaoContrato::Ler(
        [&param, &secao](const QString &chave) -> std::optional<QString> {
            if (!param.valueExists(secao, chave))
                return std::nullopt;
            return param.readString(secao, chave);
        });
}

ordemcronologica::TOrdemCronologicaMes OrdemCronologicaPublicacao::Listar(YearDatabase &year,
                                                                          const db::PathEnvironment &environment,
                                                                          int mes)
{
    const db::EntityValues entidade = year.readEntity();
    const int ano = Exercicio::doCadastroDaEntidade(entidade.mexer);
    ordemcronologica::TOrdemCronologicaMesService service(year.conexao().database(),
                                                          Classificacao(environment, entidade.cgc));
    ordemcronologica::TOrdemCronologicaMes listagem =
        service.Listar(ano, mes, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
    listagem.Entidade = entidade.clnt1;
    return listagem;
}

} // namespace vediv::services
