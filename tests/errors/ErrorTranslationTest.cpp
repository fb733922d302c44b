/*
 * Table-driven tests for translateFailure and parameterListBox: each Case names a failure kind,
 * status code and text, and the whole expected Translation (boxes and reconnection) is compared at
 * once. Three tables cover the status-code messages, chain A for the connection and dataset
 * layers, and chain B for other failures plus the conversion and access-violation kinds. A fourth
 * table checks the masking of secrets in a parameter list. Small builders (infoBox, structure,
 * one, s1 to s4) assemble the expected values, so each case states only what differs.
 */
#include "errors/ErrorTranslation.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vediv::errors;
using vediv::MessageIcon;

namespace vediv::errors {
// gtest finds PrintTo by argument-dependent lookup, so these must sit in the types' own namespace;
// they make a failing EXPECT_EQ print caption, icon number and text instead of raw bytes.
void PrintTo(const ErrorBox &b, std::ostream *os)
{
    *os << "{" << b.caption.toStdString() << " | " << int(b.icon) << " | " << b.text.toStdString() << "}";
}
// Prints the reconnection as its underlying number, followed by one indented line per box; an
// empty translation prints only the header.
void PrintTo(const Translation &t, std::ostream *os)
{
    *os << "reconnection " << int(t.reconnection) << ", boxes:";
    for (const ErrorBox &b : t.boxes) {
        *os << "\n  ";
        PrintTo(b, os);
    }
}
} // namespace vediv::errors

namespace {

// Caption of ordinary boxes; structure-error boxes use Structure instead.
const QString Caption = QStringLiteral("Atenção");
const QString Structure = QStringLiteral("ERRO DE ESTRUTURA");
// Passed as supportContact; the CorruptNamesTheSupportContact case expects it appended verbatim at
// the end of its message.
const QString Contact = QStringLiteral("o suporte da prefeitura.");

// Builds most expected boxes: the given text with the ordinary caption and the information icon.
// Other icons are spelled out in the cases that need them, as A0 (Error) and A3 (Warning).
ErrorBox infoBox(const QString &text)
{
    return {text, Caption, MessageIcon::Information};
}

// Wraps one box into a translation; reconnection defaults to None, and only the A21 and B3 cases
// pass a variant.
Translation one(ErrorBox box, Reconnection reconnection = Reconnection::None)
{
    return {{std::move(box)}, reconnection};
}

// A value-initialized translation with no boxes, for failures the handler shows nothing for;
// comparing against it also checks that the reconnection equals the default one.
const Translation Nothing{};

struct Case
{
    // Used as the gtest parameter name, so it may hold only letters, digits and underscores, and
    // it must be unique within its instantiation.
    const char *name;
    FailureKind kind;
    // Status code; for the connection and dataset kinds most cases pass 0, because the chain-A
    // rules decide on the text.
    long code;
    QString text;
    Translation expected;
    // Only the access-violation case sets this; with the flag false, that kind shows nothing.
    bool debugger = false;
};

// Prints just the case name when gtest reports a parameter, instead of dumping the struct's bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class TranslationTable : public ::testing::TestWithParam<Case>
{ };

// Runs every row of the three tables: builds settings with the shared contact and the row's
// debugger flag, translates, and compares the full Translation with its operator==.
TEST_P(TranslationTable, GivesTheBoxesAndTheReconnection)
{
    const Case &c = GetParam();
    TranslationSettings settings;
    settings.supportContact = Contact;
    settings.debuggerAttached = c.debugger;
    // Failure is built from kind, code and text, in that order.
    EXPECT_EQ(translateFailure(Failure{c.kind, c.code, c.text}, settings), c.expected);
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    // Gives each generated test a readable name, for example
    // StatusCodes/TranslationTable.GivesTheBoxesAndTheReconnection/ArithExcept.
    return info.param.name;
}

QString S(const char16_t *text)
{
    // Builds from a UTF-16 literal so the accented Portuguese text is compared code unit for code
    // unit, whatever encoding the compiler assumes for narrow literals.
    return QString::fromUtf16(text);
}

// Short aliases keep each table row compact; FD and DB enter chain A at different steps, and IB
// never enters it.
constexpr auto IB = FailureKind::InterBase;
constexpr auto FD = FailureKind::FDException;
constexpr auto DB = FailureKind::DatabaseError;
constexpr auto Other = FailureKind::Other;

// Marker failure text for the status-code table below. A row expecting S(...) + M shows that
// code's message is followed by the failure's own text; a row without M shows the text is dropped.
// Codes 335544752, 335544569 and 0 expect no box, and 335544345 gives no box even with texts that
// chain A would translate or reconnect on.
const QString M = QStringLiteral("texto do erro");

// ShowInterBaseError: the code picks the message; + M appends the failure's text.
INSTANTIATE_TEST_SUITE_P(
    StatusCodes, TranslationTable,
    ::testing::Values(
        Case{"ArithExcept", IB, 335544321, M,
             one(infoBox(S(u"Expressão numérica inválida ou string truncada. Contate Suporte")))},
        Case{"BadDbHandle", IB, 335544324, M,
             one(infoBox(S(u"Endereço inválido para o Banco de dados. Conexão não está Ativa") + M))},
        Case{"MetadataCorrupt", IB, 335544346, M, one(infoBox(S(u"Tabelas de Sistema Corrompidas")))},
        Case{"ReqNoTrans", IB, 335544363, M,
             one(infoBox(S(u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ")))},
        Case{
            "Unavailable", IB, 335544375, M,
            one(infoBox(S(
                u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo")))},
        Case{"LocNotMar", IB, 335544402, M, one(infoBox(S(u"Internal ERROR. ") + M))},
        Case{"BadRelation", IB, 335544415, M, one(infoBox(S(u"Internal ERROR. ") + M))},
        Case{"CorruptNamesTheSupportContact", IB, 335544404, M,
             one(infoBox(S(u"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ")
                         + Contact))},
        Case{
            "UpdateConflict", IB, 335544451, M,
            one(infoBox(S(
                u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário")))},
        Case{
            "ForeignKey", IB, 335544466, M,
            one(infoBox(S(
                u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos")))},
        Case{"Login", IB, 335544472, M,
             one(infoBox(S(u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") + M))},
        Case{"Except", IB, 335544517, M, one(infoBox(S(u"Exceção encontrata no banco de dados. ") + M))},
        Case{"PrimaryKeyNotNull", IB, 335544531, M, one(infoBox(S(u"Voce não pode entrar com um Registro NULO.")))},
        Case{"UniqueKeyViolation", IB, 335544665, M,
             one(infoBox(S(u"Chave Primária já existente. Regitro não pode ser duplicado")))},
        Case{"SortMemErr", IB, 335544676, M, one(infoBox(S(u"Falta de Memória no Servidor Interbase")))},
        Case{"HostUnknown", IB, 335544706, M, one(infoBox(S(u"O Nome do Servidor não foi Encontrado ") + M))},
        Case{"NetworkError", IB, 335544721, M,
             one(infoBox(S(u"O servidor de rede selecionado no VelMorado não foi encontrado ") + M))},
        Case{"NetConnectErr", IB, 335544722, M, one(infoBox(S(u"Erro na Conexão de Rede Local ") + M))},
        Case{"NetReadErr", IB, 335544726, M,
             one(infoBox(S(u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")))},
        Case{
            "LostDbConnection", IB, 335544741, M,
            one(infoBox(S(
                u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade selecionada ou tente mais tarde.")))},
        Case{"BadProtocol", IB, 335544751, M,
             one(infoBox(S(u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido")))},
        Case{"Code752InsideTheRunShowsNothing", IB, 335544752, M, Nothing},
        Case{"Code753", IB, 335544753, M, one(infoBox(S(u"Usuário Já Existente no Interbase")))},
        Case{"Code754", IB, 335544754, M, one(infoBox(S(u"Erro Adicionando Usuário")))},
        Case{"Code755", IB, 335544755, M, one(infoBox(S(u"Erro Modificando dados do Usuário")))},
        Case{"Code756", IB, 335544756, M, one(infoBox(S(u"Erro deletando Usuário do Servidor Interbase")))},
        Case{"UnlistedCodeShowsNothing", IB, 335544569, M, Nothing}, Case{"CodeZeroShowsNothing", IB, 0, M, Nothing},
        Case{"NeverRunThroughChainA", IB, 335544345, QStringLiteral("Key violation"), Nothing},
        Case{"NeverReconnects", IB, 335544345, QStringLiteral("unable to complete network request"), Nothing}),
    caseName);

// Prefix of every reconnecting box: A21 for the connection layer (variant 1) and the dataset layer
// (variant 2), and B3 for other failures (variant 3), each append the failure text to it.
const QString Connection = S(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
// Only a vendor-library text that also mentions the architecture stops at A0, and only for the
// connection-layer kind. Without that word, or as a dataset error, the text falls through and is
// shown as it stands.
const QString VendorText = QStringLiteral("Cannot load vendor library [fbclient.dll]. Bad Image Architecture");
// Shared middle part of the structure messages built by s1, s3 and s4; s2 spells out a different
// menu path instead.
const QString PieceP = S(u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

QString s1(const QString &field, const QString &table)
{
    // A1 message: the field and table come from a text shaped like DS: Field 'NAME' not found.
    // Without a table prefix the table is empty, and without a closing apostrophe the field runs
    // to the end of the text, as in NAME NOT FOUND.
    return S(u"O Campo \"") + field + S(u"\" não foi encontrado na tabela ") + table
           + S(u"!! \rAtualize a estrutura dos arquivos!!!\r") + PieceP
           + S(u"\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

QString s2(const QString &field)
{
    // A2 message: names only the field, taken from between the apostrophes.
    return S(u"O Tipo do Campo \"") + field
           + S(u"\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site.");
}

QString s3(const QString &table)
{
    // B1 message: the table name is the word after Table unknown, whether a line feed or a blank
    // separates them, and the trailing blank is part of the expected text. In the same table, B4
    // still shows its header when the text is empty.
    return S(u"A Tabela \"") + table
           + S(u"\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r") + PieceP
           + S(u"\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. ");
}

QString s4(const QString &column)
{
    // B2 message: the column is the next line or word after Column unknown, matched in either
    // case. A longer name is cut: 25000 X after "column unknown " becomes 19999 X.
    return S(u"O Campo \"") + column + S(u"\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r")
           + PieceP
           + S(u"\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou pelo site.");
}

ErrorBox structure(const QString &text)
{
    // Structure-error boxes differ from ordinary ones only by caption; the icon is still
    // Information.
    return {text, Structure, MessageIcon::Information};
}

// Shared A20 input, expected as value <150%>, label Percentual de Consumo, and bounds <0> and
// <100%>. Below, PercPerda has its own label, and other fields such as Custo appear as written,
// with the "to" in Custo leaving the bounds 2 and 8 intact. A text lacking the range phrase still
// gets a box. In the same table, exactly Key violation gives a Warning box (A3), Key violation.
// gives A18 with the original appended, and empty text shows nothing (A23).
const QString RangeText =
    QStringLiteral("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100");

// Chain A: the first step that holds decides. FD starts at A0 and reconnects by variant 1, DB
// starts at A1 and reconnects by variant 2.
INSTANTIATE_TEST_SUITE_P(
    ChainA, TranslationTable,
    ::testing::Values(
        Case{
            "A0_VendorLibraryArchitecture", FD, 0, VendorText,
            one({S(u"DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma versão e 32 bits (x86).\r\r")
                     + VendorText,
                 Caption, MessageIcon::Error})},
        Case{"A0_VendorLibraryWithoutArchitectureGoesOn", FD, 0,
             QStringLiteral("Cannot load vendor library [fbclient.dll]"),
             one(infoBox(QStringLiteral("Cannot load vendor library [fbclient.dll]")))},
        Case{"A0_NotTriedForDatasetErrors", DB, 0, VendorText, one(infoBox(VendorText))},
        Case{"A1_FieldNotFound", DB, 0, QStringLiteral("DS: Field 'NAME' not found"),
             one(structure(s1(QStringLiteral("NAME"), QStringLiteral("DS"))))},
        Case{"A1_FieldNotFoundFromTheQueryLayer", FD, 0, QStringLiteral("qrCliente: Field 'CGC' not found"),
             one(structure(s1(QStringLiteral("CGC"), QStringLiteral("qrCliente"))))},
        Case{"A1_WithoutATableNameGivesAnEmptyOne", DB, 0, QStringLiteral("Field 'NAME' not found"),
             one(structure(s1(QStringLiteral("NAME"), QString())))},
        Case{"A1_WithoutClosingApostropheTakesTheRest", DB, 0, QStringLiteral("DS: Field 'NAME NOT FOUND"),
             one(structure(s1(QStringLiteral("NAME NOT FOUND"), QStringLiteral("DS"))))},
        Case{"A2_FieldOfTheWrongType", DB, 0, QStringLiteral("Q: Field 'VALOR' is not of the expected type"),
             one(structure(s2(QStringLiteral("VALOR"))))},
        Case{"A3_KeyViolationExactly", DB, 0, QStringLiteral("Key violation"),
             one({S(u"Não foi possível inserir este Registro. Violação de Chave!!"), Caption, MessageIcon::Warning})},
        Case{
            "A4_MasterHasDetail", DB, 0, QStringLiteral("Master has detail records. Cannot delete or modify."),
            one(infoBox(S(
                u"Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente novamente...")))},
        Case{"A5_InvalidDate", DB, 0, QStringLiteral("'31/02/2024' is not a valid date"),
             one(infoBox(S(u"Data inválida, favor redigitá-la.")))},
        Case{"A6_MustHaveAValue", DB, 0, QStringLiteral("Field 'NAME' must have a value"),
             one(infoBox(S(u"O Campo 'NAME' deve ser preenchido!!")))},
        Case{
            "A7_RecordLocked", FD, 0, QStringLiteral("Record locked by another user"),
            one(infoBox(S(
                u"Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde.")))},
        Case{"A8_RecordDeleted", DB, 0, QStringLiteral("Record/Key deleted"),
             one(infoBox(S(u"Este registro foi excluído por outro usuário!!")))},
        Case{"A9_FieldValueRequired", DB, 0, QStringLiteral("Field value required. Field: CODIGO"),
             one(infoBox(S(u"O Campo CODIGO deve ser preenchido!!")))},
        Case{"A10_ClosedDataset", DB, 0, QStringLiteral("Cannot perform this operation on a closed dataset"),
             one(infoBox(S(u"Um Arquivo utilizado por esta janela não está Aberto!!")))},
        Case{"A11_NoDefaultPrinter", DB, 0, QStringLiteral("There is no default printer currently selected"),
             one(infoBox(S(u"ATENÇÃO! Não existe impressora instala ou definida como padrão.")))},
        Case{"A12_TableDoesNotExist", DB, 0, QStringLiteral("Table does not exist. File: CADCLI.DB"),
             one(infoBox(S(u"O Arquivo não existe. -> CADCLI.DB")))},
        Case{"A13_NotInEditMode", DB, 0, QStringLiteral("Dataset not in edit or insert mode"),
             one(infoBox(S(u"O Arquivo não está em modo edição ou inserção!!")))},
        Case{"A14_CannotFocus", DB, 0, QStringLiteral("Cannot focus a disabled or invisible window"),
             one(infoBox(S(u"Não é possível focar uma janela invisível ou inexistente!!")))},
        Case{"A15_EmptyDataset", DB, 0, QStringLiteral("Cannot perform this operation on an empty dataset"),
             one(infoBox(S(u"Operação inválida em uma tabela vazia!!")))},
        Case{"A16_CircularDatalinks", DB, 0, QStringLiteral("Circular datalinks are not allowed"),
             one(infoBox(S(u"Ocorreu um Circular Datalink!!")))},
        Case{"A17_NotAFloatingPointValue", DB, 0, QStringLiteral("'1,2,3' is not a valid floating point value"),
             one(infoBox(S(u"Número inválido favor redigitá-lo!")))},
        Case{"A18_KeyViolationWithMoreText", DB, 0, QStringLiteral("Key violation."),
             one(infoBox(S(u"Violação de chave primária! Código já existe! Verifique! \rKey violation.")))},
        Case{
            "A19_InvalidInputValue", DB, 0, QStringLiteral("Invalid input value.  Use escape key to abandon changes"),
            one(infoBox(S(
                u"Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior")))},
        Case{
            "A20_RangeMessage", DB, 0, RangeText,
            one(infoBox(S(
                u"O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <0>  e  <100%>")))},
        Case{
            "A20_PercPerdaIsNamed", DB, 0,
            QStringLiteral("7 is not a valid value for field 'PercPerda'. The allowed range is 1 to 5"),
            one(infoBox(S(
                u"O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  <1>  e  <5%>")))},
        Case{
            "A20_FieldNameWithToKeepsTheBounds", DB, 0,
            QStringLiteral("9 is not a valid value for field 'Custo'. The allowed range is 2 to 8"),
            one(infoBox(S(
                u"O Valor Informado de: <9%> é Inválido!!  O Valor do Campo  <Custo>  deve estar entre  <2>  e  <8%>")))},
        Case{
            "A20_WithoutTheRangePhraseStillGivesAMessage", DB, 0, QStringLiteral("x is not a valid value for field"),
            one(infoBox(S(
                u"O Valor Informado de: <x%> é Inválido!!  O Valor do Campo  <>  deve estar entre  <>  e  <is not a valid value for field%>")))},
        Case{"A21_ConnectionLayerReconnectsByVariant1", FD, 335544721,
             QStringLiteral("unable to complete network request"),
             one(infoBox(Connection + QStringLiteral("unable to complete network request")), Reconnection::Variant1)},
        Case{"A21_DatasetLayerReconnectsByVariant2", DB, 0, QStringLiteral("Unable to complete the request"),
             one(infoBox(Connection + QStringLiteral("Unable to complete the request")), Reconnection::Variant2)},
        Case{"A22_AnythingElseAsItStands", FD, 335544569, QStringLiteral("Dynamic SQL Error"),
             one(infoBox(QStringLiteral("Dynamic SQL Error")))},
        Case{"A23_EmptyConnectionLayerTextShowsNothing", FD, 0, QString(), Nothing},
        Case{"A23_EmptyDatasetTextShowsNothing", DB, 0, QString(), Nothing}),
    caseName);

// Chain B, every other failure, and the two kinds with a box of their own.
INSTANTIATE_TEST_SUITE_P(
    ChainB, TranslationTable,
    ::testing::Values(
        Case{"B1_TableUnknown", Other, 335544580, QStringLiteral("Table unknown\nDESSUB\nDynamic SQL Error"),
             one(structure(s3(QStringLiteral("DESSUB"))))},
        Case{"B1_TableUnknownWithoutLineFeed", Other, 0, QStringLiteral("Table unknown DESSUB"),
             one(structure(s3(QStringLiteral("DESSUB"))))},
        Case{"B2_ColumnUnknown", Other, 335544578, QStringLiteral("Column unknown\nE.CRONO_ORDEM\nAt line 1"),
             one(structure(s4(QStringLiteral("E.CRONO_ORDEM"))))},
        Case{"B2_LongColumnNameIsCut", Other, 0, QStringLiteral("column unknown ") + QString(25000, QLatin1Char('X')),
             one(structure(s4(QString(19999, QLatin1Char('X')))))},
        Case{"B3_UnableToCompleteReconnectsByVariant3", Other, 0, QStringLiteral("unable to complete network request"),
             one(infoBox(Connection + QStringLiteral("unable to complete network request")), Reconnection::Variant3)},
        Case{"B4_AnythingElse", Other, 0, QStringLiteral("boom"),
             one(infoBox(S(u"O seguinte erro ocorreu...\rErro:boom")))},
        Case{"B4_EmptyText", Other, 0, QString(), one(infoBox(S(u"O seguinte erro ocorreu...\rErro:")))},
        Case{
            "ConvertError", FailureKind::ConvertError, 0, QStringLiteral("'x' is not a valid integer value"),
            one(infoBox(S(
                u"Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:'x' is not a valid integer value")))},
        Case{"AccessViolationWithoutDebuggerShowsNothing", FailureKind::AccessViolation, 0,
             QStringLiteral("Access violation"), Nothing},
        Case{
            "AccessViolationUnderDebugger", FailureKind::AccessViolation, 0, QStringLiteral("Access violation"),
            one(infoBox(S(
                u"Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo que você está operando\r e contate seu representante...\r\rAccess violation"))),
            true}),
    caseName);

// One row of the masking table: the parameter list as text, the secrets to hide and the expected
// box text.
struct MaskCase
{
    const char *name;
    QString list;
    // Every string in this list is hidden wherever it occurs, both as a key's value and inside
    // other values such as a database path.
    QStringList secrets;
    QString expected;
};

class ParameterListBox : public ::testing::TestWithParam<MaskCase>
{ };

// parameterListBox returns an ordinary information box; each occurrence of a secret becomes the
// same eleven asterisks, so the masked text does not reveal a secret's length.
TEST_P(ParameterListBox, HidesEveryUserNameAndPassword)
{
    const MaskCase &c = GetParam();
    // The rows below also show that matching is case-sensitive, so an upper-case variant of a
    // listed secret stays visible. They also show that empty strings in the list leave the text
    // untouched.
    EXPECT_EQ(parameterListBox(c.list, c.secrets), infoBox(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Masking, ParameterListBox,
    ::testing::Values(
        MaskCase{"SuiteDefaults",
                 QStringLiteral("User_Name=QALOADM8\r\nPassword=hvbn\r\nRoleName=RoleName\r\n"),
                 {QStringLiteral("QALOADM8"), QStringLiteral("hvbn")},
                 QStringLiteral("User_Name=***********\r\nPassword=***********\r\nRoleName=RoleName\r\n")},
        MaskCase{
            "ValuesInUseAndEveryOccurrence",
            QStringLiteral("User_Name=FISCAL\r\nPassword=s3cr3t\r\nDataBase=/x/s3cr3t/FISCAL.FDB\r\n"),
            {QStringLiteral("QALOADM8"), QStringLiteral("FISCAL"), QStringLiteral("hvbn"), QStringLiteral("s3cr3t")},
            QStringLiteral(
                "User_Name=***********\r\nPassword=***********\r\nDataBase=/x/***********/***********.FDB\r\n")},
        MaskCase{"CaseSensitive",
                 QStringLiteral("Password=HVBN\r\n"),
                 {QStringLiteral("hvbn")},
                 QStringLiteral("Password=HVBN\r\n")},
        MaskCase{
            "EmptySecretsChangeNothing", QStringLiteral("a=b\r\n"), {QString(), QString()}, QStringLiteral("a=b\r\n")}),
    [](const ::testing::TestParamInfo<MaskCase> &info) { return std::string(info.param.name); });

} // namespace
