#include "errors/StatusCodes.h"

#include <ibase.h>

#include <algorithm>
#include <array>

namespace vediv::errors {

namespace {

// Failures after which a new connection is the remedy. Some of them (network error, read error,
// lost connection) also have a message of the table below; reconnecting is what the clerk needs,
// so they take the connection path.
constexpr std::array<long, 8> ConnectionLostCodes = {
    isc_network_error,       // Unable to complete network request to host
    isc_net_connect_err,     // Failed to establish a connection
    isc_net_read_err,        // Error reading data from the connection
    isc_net_write_err,       // Error writing data to the connection
    isc_lost_db_connection,  // Connection lost to database
    isc_conn_lost,           // Connection lost to pipe server
    isc_att_shutdown,        // connection shutdown
    isc_net_server_shutdown, // server shutdown
};

enum class TakesText {
    No,
    Yes,
    SupportContact,
};

struct CodeMessage
{
    long code;
    const char16_t *text;
    TakesText takes;
};

// The handler's status-code table (ShowInterBaseError). \r breaks lines in a message box.
constexpr CodeMessage Messages[] = {
    {isc_arith_except, u"Expressão numérica inválida ou string truncada. Contate Suporte", TakesText::No},
    {isc_bad_db_handle, u"Endereço inválido para o Banco de dados. Conexão não está Ativa", TakesText::Yes},
    {isc_metadata_corrupt, u"Tabelas de Sistema Corrompidas", TakesText::No},
    {isc_req_no_trans, u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", TakesText::No},
    {isc_unavailable,
     u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
     u"(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
     u"ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo",
     TakesText::No},
    {isc_locnotmar, u"Internal ERROR. ", TakesText::Yes},
    {isc_badrelation, u"Internal ERROR. ", TakesText::Yes},
    {isc_corrupt, u"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate",
     TakesText::SupportContact},
    {isc_update_conflict,
     u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro "
     u"Usuário",
     TakesText::No},
    {isc_foreign_key,
     u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos",
     TakesText::No},
    {isc_login, u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", TakesText::Yes},
    {isc_except, u"Exceção encontrata no banco de dados. ", TakesText::Yes},
    {isc_primary_key_notnull, u"Voce não pode entrar com um Registro NULO.", TakesText::No},
    {isc_unique_key_violation, u"Chave Primária já existente. Regitro não pode ser duplicado", TakesText::No},
    {isc_sort_mem_err, u"Falta de Memória no Servidor Interbase", TakesText::No},
    {isc_host_unknown, u"O Nome do Servidor não foi Encontrado ", TakesText::Yes},
    {isc_network_error, u"O servidor de rede selecionado no VelMorado não foi encontrado ", TakesText::Yes},
    {isc_net_connect_err, u"Erro na Conexão de Rede Local ", TakesText::Yes},
    {isc_net_read_err, u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", TakesText::No},
    {isc_lost_db_connection,
     u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
     u"selecionada ou tente mais tarde.",
     TakesText::No},
    {isc_bad_protocol, u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", TakesText::No},
    {isc_usrname_not_found, u"Usuário Já Existente no Interbase", TakesText::No},
    {isc_error_adding_sec_record, u"Erro Adicionando Usuário", TakesText::No},
    {isc_error_modifying_sec_record, u"Erro Modificando dados do Usuário", TakesText::No},
    {isc_error_deleting_sec_record, u"Erro deletando Usuário do Servidor Interbase", TakesText::No},
};

const CodeMessage *find(long code)
{
    const auto it =
        std::find_if(std::begin(Messages), std::end(Messages), [code](const CodeMessage &m) { return m.code == code; });
    return it == std::end(Messages) ? nullptr : it;
}

} // namespace

bool isConnectionLost(long code)
{
    return std::find(ConnectionLostCodes.begin(), ConnectionLostCodes.end(), code) != ConnectionLostCodes.end();
}

bool isTableUnknown(long code)
{
    return code == isc_dsql_relation_err;
}

long structureCodeOf(const std::vector<long> &codes)
{
    // Only a statement that could not be prepared names an unknown table or column; the same codes
    // inside a longer chain (a procedure's own failure, say) are not a structure fault of ours.
    if (codes.empty() || codes.front() != isc_dsql_error)
        return 0;
    for (const long code : codes)
        if (code == isc_dsql_relation_err || code == isc_dsql_field_err)
            return code;
    return 0;
}

bool hasStatusCodeMessage(long code)
{
    return find(code) != nullptr;
}

StatusKind statusKindOf(long primaryCode)
{
    return statusKindOf(std::vector<long>{primaryCode});
}

StatusKind statusKindOf(const std::vector<long> &codes)
{
    const long primary = codes.empty() ? 0 : codes.front();
    if (isConnectionLost(primary))
        return StatusKind::ConnectionLost;
    if (structureCodeOf(codes) != 0)
        return StatusKind::Structure;
    if (hasStatusCodeMessage(primary))
        return StatusKind::InterBase;
    return StatusKind::Layer;
}

std::optional<QString> statusCodeMessage(long code, const QString &M, const QString &supportContact)
{
    const CodeMessage *entry = find(code);
    if (!entry)
        return std::nullopt;
    QString message = QString::fromUtf16(entry->text);
    switch (entry->takes) {
    case TakesText::No:
        break;
    case TakesText::Yes:
        message += M;
        break;
    case TakesText::SupportContact:
        message += QLatin1Char(' ') + supportContact;
        break;
    }
    return message;
}

} // namespace vediv::errors
