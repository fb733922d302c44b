#include "services/OrdemCronologicaPublicacao.h"

#include "core/Exercicio.h"
#include "db/IniFile.h"
#include "db/SettingsPaths.h"
#include "db/TConexao.h"
#include "services/YearDatabase.h"
#include "sisocp/OrdemCronologicaMesService.h"
#include "sisocp/SisOCPParametros.h"

namespace vediv::services {

sisocp::TClassificacaoContrato OrdemCronologicaPublicacao::Classificacao(const db::PathEnvironment &environment,
                                                                         const QString &cgc)
{
    const db::IniFile qalo(db::SettingsPaths(environment).programFolderSettingsFile());
    // As the window finds Param.ini: the server folder with its own final separator.
    const db::IniFile param(qalo.readString(u"QALO", u"Diretorio_Servidor", QString()) + QStringLiteral("Param.ini"));
    const QString secao = QStringLiteral("VEDIV-") + cgc;
    return sisocp::TClassificacaoContrato::Ler([&param, &secao](const QString &chave) -> std::optional<QString> {
        if (!param.valueExists(secao, chave))
            return std::nullopt;
        return param.readString(secao, chave);
    });
}

sisocp::TOrdemCronologicaMes OrdemCronologicaPublicacao::Listar(YearDatabase &year,
                                                                const db::PathEnvironment &environment, int mes)
{
    const db::EntityValues entidade = year.readEntity();
    const int ano = Exercicio::doCadastroDaEntidade(entidade.mexer);
    sisocp::TOrdemCronologicaMesService service(year.conexao().database(), Classificacao(environment, entidade.cgc));
    sisocp::TOrdemCronologicaMes listagem =
        service.Listar(ano, mes, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
    listagem.Entidade = entidade.clnt1;
    return listagem;
}

} // namespace vediv::services
