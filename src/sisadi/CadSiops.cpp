#include "sisadi/CadSiops.h"

#include "core/Exceptions.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "db/firebird/Transaction.h"

#include <ibase.h>

#include <optional>

namespace vediv::sisadi {

namespace {

const QString tabelaParsiops = QStringLiteral("PARSIOPS");
const QString tabelaParsiopsRel = QStringLiteral("PARSIOPSREL");
const QString uf = QStringLiteral("UF");
const QString municipio = QStringLiteral("MUNICIPIO");

std::vector<SiopsLinha> ler(firebird::Database &database, const QString &sql, const QStringList &colunas)
{
    firebird::Query query(database, sql);
    query.open();
    std::vector<SiopsLinha> linhas;
    linhas.reserve(size_t(query.recordCount()));
    for (query.first(); !query.eof(); query.next()) {
        SiopsLinha linha;
        for (const QString &coluna : colunas) {
            const firebird::Field campo = query.field(coluna);
            if (!campo.isNull())
                linha.definir(coluna, campo.asText());
        }
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

// An empty field is NULL, as the suite's forms store it, so that a required column left empty is refused.
void ligar(firebird::Statement &statement, const QString &parametro, const QString &valor)
{
    if (valor.trimmed().isEmpty())
        statement.setNull(parametro);
    else
        statement.setText(parametro, valor);
}

// "COL = :O0 and ..." over the old values; a NULL old value (a column the row read does not hold) is
// matched with "is null", which needs no value. A value of blanks is no NULL: it is compared as read.
QString condicao(const QStringList &colunas, const SiopsLinha &antiga)
{
    QStringList partes;
    for (int i = 0; i < colunas.size(); ++i) {
        if (!antiga.valores.contains(colunas[i]))
            partes << colunas[i] + QStringLiteral(" is null");
        else
            partes << colunas[i] + QStringLiteral(" = :O") + QString::number(i);
    }
    return partes.join(QStringLiteral(" and "));
}

void ligarCondicao(firebird::Statement &statement, const QStringList &colunas, const SiopsLinha &antiga)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (antiga.valores.contains(colunas[i]))
            statement.setText(QStringLiteral("O") + QString::number(i), antiga.valor(colunas[i]));
}

// What a column would store: an empty or blank text is stored as NULL (see ligar).
std::optional<QString> gravado(const SiopsLinha &linha, const QString &coluna)
{
    const QString valor = linha.valor(coluna);
    if (valor.trimmed().isEmpty())
        return std::nullopt;
    return valor;
}

// The columns whose stored value the change alters: only those are written, so a change that alters
// nothing writes nothing and a column the clerk did not touch keeps its value exactly.
QStringList alteradas(const QStringList &colunas, const SiopsLinha &antiga, const SiopsLinha &nova)
{
    QStringList lista;
    for (const QString &coluna : colunas)
        if (gravado(antiga, coluna) != gravado(nova, coluna))
            lista << coluna;
    return lista;
}

// "COL = :N0, ..." for the columns given, each bound to its new value.
QString atribuicoes(const QStringList &colunas)
{
    QStringList partes;
    for (int i = 0; i < colunas.size(); ++i)
        partes << colunas[i] + QStringLiteral(" = :N") + QString::number(i);
    return partes.join(QStringLiteral(", "));
}

void ligarAtribuicoes(firebird::Statement &statement, const QStringList &colunas, const SiopsLinha &nova)
{
    for (int i = 0; i < colunas.size(); ++i)
        ligar(statement, QStringLiteral("N") + QString::number(i), nova.valor(colunas[i]));
}

void inserir(firebird::Database &database, firebird::Transaction &t, const QString &tabela, const QStringList &colunas,
             const SiopsLinha &nova)
{
    QStringList parametros;
    for (int i = 0; i < colunas.size(); ++i)
        parametros << QStringLiteral(":N") + QString::number(i);
    firebird::Statement insert(database, QStringLiteral("insert into ") + tabela + QStringLiteral(" (")
                                             + colunas.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                                             + parametros.join(QStringLiteral(", ")) + QStringLiteral(")"));
    ligarAtribuicoes(insert, colunas, nova);
    insert.execute(t);
}

[[noreturn]] void registroSumiu()
{
    throw EDatabaseError(QStringLiteral("O registro foi alterado ou excluído por outro usuário. "
                                        "Feche a janela e abra-a de novo para ver os dados atuais."));
}

bool mesmoMestre(const SiopsLinha &detalhe, const SiopsLinha &mestre)
{
    return detalhe.valor(uf) == mestre.valor(uf) && detalhe.valor(municipio) == mestre.valor(municipio);
}

} // namespace

CadSiops::CadSiops(firebird::Database &database) : m_database(database) { }

const QStringList &CadSiops::colunasParsiops()
{
    static const QStringList colunas = {
        QStringLiteral("UF"),        QStringLiteral("MUNICIPIO"),  QStringLiteral("NOMEREC"),
        QStringLiteral("EMAILREC"),  QStringLiteral("FONEREC"),    QStringLiteral("CPFREC"),
        QStringLiteral("NOMEDPSAU"), QStringLiteral("EMAILDPSAU"), QStringLiteral("FONESAU"),
        QStringLiteral("CPFSAU"),    QStringLiteral("NOMEDPSAN"),  QStringLiteral("EMAILDPSAN"),
        QStringLiteral("FONESAN"),   QStringLiteral("CPFSAN")};
    return colunas;
}

const QStringList &CadSiops::colunasParsiopsRel()
{
    static const QStringList colunas = {QStringLiteral("UF"),          QStringLiteral("MUNICIPIO"),
                                        QStringLiteral("INSTITUICAO"), QStringLiteral("CNPJ"),
                                        QStringLiteral("RESPONSAVEL"), QStringLiteral("EMAIL"),
                                        QStringLiteral("FONE"),        QStringLiteral("TIPO")};
    return colunas;
}

QString CadSiops::sqlParsiops()
{
    return QStringLiteral("select * \nfrom PARSIOPS\norder by UF, MUNICIPIO");
}

QString CadSiops::sqlParsiopsRel()
{
    return QStringLiteral("select * \nfrom PARSIOPSREL\norder by UF, MUNICIPIO");
}

void CadSiops::reabrir()
{
    auto mestres = ler(m_database, sqlParsiops(), colunasParsiops());
    auto detalhes = ler(m_database, sqlParsiopsRel(), colunasParsiopsRel());
    m_parsiops = std::move(mestres);
    m_parsiopsRel = std::move(detalhes);
}

std::vector<SiopsLinha> CadSiops::parsiopsRel(const SiopsLinha &mestre) const
{
    std::vector<SiopsLinha> linhas;
    for (const SiopsLinha &linha : m_parsiopsRel)
        if (mesmoMestre(linha, mestre))
            linhas.push_back(linha);
    return linhas;
}

void CadSiops::incluirParsiops(const SiopsLinha &nova)
{
    firebird::Transaction t(m_database);
    inserir(m_database, t, tabelaParsiops, colunasParsiops(), nova);
    t.commit();
}

void CadSiops::alterarParsiops(const SiopsLinha &antiga, const SiopsLinha &nova)
{
    const QStringList colunas = alteradas(colunasParsiops(), antiga, nova);
    if (colunas.isEmpty())
        return;
    const QStringList chave = {uf, municipio};

    firebird::Transaction t(m_database);
    firebird::Statement update(m_database, QStringLiteral("update PARSIOPS set ") + atribuicoes(colunas)
                                               + QStringLiteral(" where ") + condicao(chave, antiga));
    ligarAtribuicoes(update, colunas, nova);
    ligarCondicao(update, chave, antiga);
    if (update.execute(t) != 1)
        registroSumiu();

    if (!mesmoMestre(nova, antiga)) {
        // The detail rows follow their master's new key, or they would belong to nobody.
        firebird::Statement detalhes(m_database,
                                     QStringLiteral("update PARSIOPSREL set UF = :N0, MUNICIPIO = :N1 where ")
                                         + condicao(chave, antiga));
        ligar(detalhes, QStringLiteral("N0"), nova.valor(uf));
        ligar(detalhes, QStringLiteral("N1"), nova.valor(municipio));
        ligarCondicao(detalhes, chave, antiga);
        detalhes.execute(t);
    }
    t.commit();
}

void CadSiops::excluirParsiops(const SiopsLinha &linha)
{
    const QStringList chave = {uf, municipio};
    firebird::Transaction t(m_database);
    firebird::Query dependentes(m_database,
                                QStringLiteral("select count(*) from PARSIOPSREL where ") + condicao(chave, linha));
    ligarCondicao(dependentes, chave, linha);
    dependentes.open(t);
    if (dependentes.fieldAt(0).asInt64() > 0)
        throw EIBInterBaseError(QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que "
                                               "dependem dele e que não foram excluídos"),
                                isc_foreign_key);
    firebird::Statement del(m_database, QStringLiteral("delete from PARSIOPS where ") + condicao(chave, linha));
    ligarCondicao(del, chave, linha);
    if (del.execute(t) != 1)
        registroSumiu();
    t.commit();
}

void CadSiops::incluirParsiopsRel(const SiopsLinha &nova)
{
    firebird::Transaction t(m_database);
    inserir(m_database, t, tabelaParsiopsRel, colunasParsiopsRel(), nova);
    t.commit();
}

void CadSiops::alterarParsiopsRel(const SiopsLinha &antiga, const SiopsLinha &nova)
{
    const QStringList colunas = alteradas(colunasParsiopsRel(), antiga, nova);
    if (colunas.isEmpty())
        return;
    firebird::Transaction t(m_database);
    firebird::Statement update(m_database, QStringLiteral("update PARSIOPSREL set ") + atribuicoes(colunas)
                                               + QStringLiteral(" where ") + condicao(colunasParsiopsRel(), antiga)
                                               + QStringLiteral(" rows 1"));
    ligarAtribuicoes(update, colunas, nova);
    ligarCondicao(update, colunasParsiopsRel(), antiga);
    if (update.execute(t) != 1)
        registroSumiu();
    t.commit();
}

void CadSiops::excluirParsiopsRel(const SiopsLinha &linha)
{
    const QStringList &colunas = colunasParsiopsRel();
    firebird::Transaction t(m_database);
    firebird::Statement del(m_database, QStringLiteral("delete from PARSIOPSREL where ") + condicao(colunas, linha)
                                            + QStringLiteral(" rows 1"));
    ligarCondicao(del, colunas, linha);
    if (del.execute(t) != 1)
        registroSumiu();
    t.commit();
}

} // namespace vediv::sisadi
