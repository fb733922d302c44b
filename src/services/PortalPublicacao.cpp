#include "services/PortalPublicacao.h"

#include "core/Cancellation.h"
#include "core/Exceptions.h"
#include "core/Exercicio.h"
#include "db/ConnectionFailure.h"
#include "db/ConnectionServices.h"
#include "db/DatabaseCredentials.h"
#include "db/QaloInstallation.h"
#include "db/SettingsPaths.h"
#include "db/TConexao.h"
#include "services/OrdemCronologicaPublicacao.h"
#include "services/YearDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <memory>

namespace vediv::services {

namespace {

// Another year's database of the installation: "QALO" + ano + ".FDB" in that year's folder, tested
// as at the window's start-up and connected on first use.
class BancoDoAno
{
public:
    BancoDoAno(const db::PathEnvironment &environment, const QString &ano)
        : m_paths(db::SettingsPaths(environment).forYear(ano)), m_ano(ano)
    {
    }

    QString nomeBanco() const { return db::QaloInstallation::nomeBanco(m_ano); }

    db::ConnectionFailure failure() const
    {
        return db::ConnectionFailure::diagnose(nomeBanco(), QStringLiteral("D"), m_paths,
                                               db::DatabaseCredentials::fromEnvironment(m_paths.environment()));
    }

    YearDatabase &year(ICommandHost &host)
    {
        if (!m_year.connected()) {
            db::ConnectionServices services{m_paths};
            services.host = &host;
            m_year.connect(std::move(services));
        }
        return m_year;
    }

private:
    db::SettingsPaths m_paths;
    QString m_ano;
    std::unique_ptr<db::TConexao> m_conexao;
    YearDatabase m_year{m_conexao};
};

} // namespace

std::optional<int> PortalPublicacao::AnoDaConfiguracao(const db::PathEnvironment &environment)
{
    const db::SettingsPaths paths(environment);
    return Exercicio(db::QaloInstallation(paths.programFolderSettingsFile(), QString()).ano()).numero();
}

PortalPublicacao::Resultado PortalPublicacao::Gerar(const db::PathEnvironment &environment, const QString &destino,
                                                    int primeiro, int ultimo, ICommandHost &host,
                                                    const ordemcronologica::PortalTransparencia::GravarPdf &gravarPdf,
                                                    const std::function<void(const Ano &)> &anoPronto)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate hoje = agora.date();
    Resultado resultado;
    resultado.Pasta = QFileInfo(destino).absoluteFilePath();
    const auto pronto = [&](const Ano &feito) {
        resultado.Anos.push_back(feito);
        if (anoPronto)
            anoPronto(feito);
    };
    ordemcronologica::PortalTransparencia portal(destino, agora, gravarPdf);
    for (int ano = primeiro; ano <= ultimo; ++ano) {
        Cancellation::throwIfRequested();
        BancoDoAno database(environment, QString::number(ano));
        if (const db::ConnectionFailure failure = database.failure()) {
            Cancellation::throwIfRequested(); // the test was cut short by a stop request
            // A year without its database is shown as such; the site is still made.
            const QString motivo =
                failure.kind == db::ConnectionFailure::Kind::NotFound
                    ? QStringLiteral("a base de dados %1 não foi encontrada.").arg(database.nomeBanco())
                    : failure.message;
            portal.AdicionarAnoSemDados(ano, motivo);
            pronto({ano, 0, motivo});
            continue;
        }
        portal.AdicionarAno(ano);
        // Months not begun yet are not published; the month under way is, marked partial.
        const int ultimoMes = ano < hoje.year() ? 12 : ano == hoje.year() ? hoje.month() : 0;
        if (ultimoMes > 0) {
            // The year's months from one reading of its database.
            Cancellation::throwIfRequested();
            const std::vector<ordemcronologica::TOrdemCronologicaMes> meses =
                OrdemCronologicaPublicacao::ListarMeses(database.year(host), environment, 1, ultimoMes);
            if (meses.front().Ano != ano)
                throw Exception(QStringLiteral("A base de dados %1 é do exercício %2 (campo MEXER do cadastro da "
                                               "entidade), não de %3. Corrija o cadastro da entidade nessa base de "
                                               "dados.")
                                    .arg(database.nomeBanco())
                                    .arg(meses.front().Ano)
                                    .arg(ano));
            for (const ordemcronologica::TOrdemCronologicaMes &listagem : meses) {
                Cancellation::throwIfRequested();
                portal.AdicionarMes(listagem, ano == hoje.year() && listagem.Mes == hoje.month());
            }
        }
        pronto({ano, ultimoMes, QString()});
    }
    Cancellation::throwIfRequested();
    portal.Concluir();
    return resultado;
}

} // namespace vediv::services
