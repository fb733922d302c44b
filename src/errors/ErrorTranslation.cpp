/*
 * Turns a classified failure into the message boxes the handler shows and the reconnection it asks
 * for. translateFailure picks by kind: a status code goes to the StatusCodes table, the two data
 * layers go through chain A, conversion and memory faults get fixed texts, and everything else
 * goes through chain B. Each chain tests its rules in a fixed order and the first match answers,
 * so moving a rule changes which message a text gets. Text wraps the failure text once, and the
 * extractors cut names out of it by 1-based positions that never fail on a text lacking its
 * pieces.
 */
#include "errors/ErrorTranslation.h"

#include "core/Text.h"
#include "errors/StatusCodes.h"

namespace vediv::errors {

namespace {

// The handler's text rules count positions from 1, as the suite always has; these helpers keep
// every out-of-range position harmless so that a text lacking its pieces still gives a message.
class Text
{
public:
    // m is a reference, not a copy, so a Text must not outlive the string it wraps. The
    // case-folded copies are made once here, so that every upperContains and lowerContains in a
    // chain reads them instead of folding the text again.
    explicit Text(const QString &M) : m(M), upper(text::upperAscii(M)), lower(text::lowerAscii(M)) { }

    qsizetype len() const { return m.size(); }

    // Position of the first occurrence of x, 0 when there is none.
    qsizetype pos(QStringView x) const { return m.indexOf(x) + 1; }
    // The same, searched from position `from` on.
    qsizetype posFrom(QStringView x, qsizetype from) const
    {
        // A start below 1 counts as 1. Past the end there is nothing to find, so the answer is 0
        // without a search.
        if (from < 1)
            from = 1;
        if (from > m.size())
            return 0;
        // indexOf takes a 0-based start and gives -1 on a miss, so the +1 turns a miss into 0 and
        // a hit into its 1-based position.
        return m.indexOf(x, from - 1) + 1;
    }

    // At most n characters from position s: s below 1 counts as 1, n of 0 or less is empty, and
    // the piece stops at the end.
    QString copy(qsizetype s, qsizetype n) const { return copyOf(m, s, n); }

    // Example: copyOf("ABCDEF", 3, 10) gives "CDEF", because mid starts at index 2 and the count
    // is cut to 6 - 3 + 1 = 4. copyOf(s, 0, 2) reads as copyOf(s, 1, 2).
    static QString copyOf(const QString &source, qsizetype s, qsizetype n)
    {
        if (n <= 0)
            return QString();
        if (s < 1)
            s = 1;
        if (s > source.size())
            return QString();
        return source.mid(s - 1, std::min(n, source.size() - s + 1));
    }

    bool contains(QStringView x) const { return m.contains(x); }
    bool equals(QStringView x) const { return m == x; }
    bool upperContains(QStringView x) const { return upper.contains(x); }
    bool lowerContains(QStringView x) const { return lower.contains(x); }

    const QString &m;
    const QString upper;
    const QString lower;
};

// A piece with no line feed comes back whole.
QString upToLineFeed(const QString &piece)
{
    const qsizetype lf = piece.indexOf(QLatin1Char('\n'));
    return lf < 0 ? piece : piece.left(lf);
}

// N1, the field name: from the second character after "Field " up to the next apostrophe.
QString fieldName(const Text &t)
{
    // Example: in "Field 'NOME' not found", p is 1 and rest starts at position 7, giving "'NOME'
    // not found". The apostrophe searched from index 1 is at 5, so mid(1, 4) gives NOME. Without
    // "Field", p is 0 and rest starts at position 6. Without a closing apostrophe, the name runs
    // to the end.
    const qsizetype p = t.pos(u"Field");
    const QString rest = t.copy(p + 6, t.len());
    if (rest.size() < 2)
        return QString();
    const qsizetype apostrophe = rest.indexOf(QLatin1Char('\''), 1);
    return apostrophe < 0 ? rest.mid(1) : rest.mid(1, apostrophe - 1);
}

// N2, the table name: the text before "Field" less its last two characters.
QString tableNameBeforeField(const Text &t)
{
    // Example: in "CLIENTES: Field 'NOME' not found", "Field" is at 11, so the count is 8 and the
    // result is CLIENTES. Without "Field" the count is -3 and the name is empty.
    return t.copy(1, t.pos(u"Field") - 3);
}

// N3: the characters 7 to q - 2, with q the position of "must have a value".
QString requiredFieldName(const Text &t)
{
    // Example: in "Field 'NOME' must have a value", q is 14, so 6 characters from position 7 give
    // 'NOME' with its apostrophes.
    return t.copy(7, t.pos(u"must have a value") - 8);
}

// N4.
QString valueRequiredFieldName(const Text &t)
{
    // Without "Field:", r is 0 and the piece starts at position 7.
    const qsizetype r = t.pos(u"Field:");
    return t.copy(r + 7, r + 27);
}

// N5: the rest after "File: ".
QString missingFileName(const Text &t)
{
    const qsizetype f = t.pos(u"File:");
    // The count reaches exactly the last character: from f + 6, it ends at f + 6 + (len - f - 5) -
    // 1 = len. Without "File:", f is 0 and the piece is everything from position 6.
    return t.copy(f + 6, t.len() - f - 5);
}

// N6: from position 15 up to the first line feed.
QString unknownTableName(const Text &t)
{
    // Example: "Table unknown\nCLIENTES" has its line feed at 14, so position 15 starts CLIENTES.
    return upToLineFeed(t.copy(15, t.len()));
}

// N7: after "UNKNOWN " up to the first line feed, at most 19,999 characters.
QString unknownColumnName(const Text &t)
{
    // UNKNOWN is searched in the upper-case copy, so any case matches. Example: in "Column
    // unknown\nNOME", u is 8 and the name starts at 16, just past the line feed at 15. Without
    // UNKNOWN, u is 0 and the piece starts at position 8.
    const qsizetype u = t.upper.indexOf(u"UNKNOWN") + 1;
    return upToLineFeed(t.copy(u + 8, t.len())).left(19999);
}

// R, the range message.
QString rangeMessage(const Text &t)
{
    const QStringView rangePhrase = u"The allowed range is";
    const qsizetype a = t.pos(u"is not a valid value for field");
    const qsizetype b = t.pos(rangePhrase);
    // "to" is searched after the phrase, so a field name holding "to" does not cut the bounds.
    const qsizetype c = t.posFrom(u"to", b + rangePhrase.size());

    // Example: "150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100"
    // gives a = 5 and b = 49. V is 150. G is the 9 characters from 37, PercPerda, which is renamed
    // below. c is 72, so L is 0 and H is 100, and the message ends with <100%>.
    const QString V = text::trim(t.copy(1, a - 1));
    QString G = text::trim(t.copy(a + 32, b - a - 35));
    // Only these two field names get a Portuguese label; any other name stays as written.
    if (G == u"PercConsumo")
        G = QStringLiteral("Percentual de Consumo");
    else if (G == u"PercPerda")
        G = QStringLiteral("Percentual da Perda");
    const QString L = text::trim(t.copy(b + 20, c - b - 20));
    // The count runs past the end and copy stops there, so H is the whole rest after "to".
    const QString H = text::trim(t.copy(c + 2, t.len() - c + 2));
    return QStringLiteral("O Valor Informado de: <") + V + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + G
           + QStringLiteral(">  deve estar entre  <") + L + QStringLiteral(">  e  <") + H + QStringLiteral("%>");
}

const QChar CR = QLatin1Char('\r');
const QChar DQ = QLatin1Char('"');

QString pieceP()
{
    return QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
}

// S1 to S4 are the structure texts. CR is the box's line break, and each text pulls its name out
// with the extractors above.
QString structureS1(const Text &t)
{
    return QStringLiteral("O Campo ") + DQ + fieldName(t) + DQ + QStringLiteral(" não foi encontrado na tabela ")
           + tableNameBeforeField(t) + QStringLiteral("!! ") + CR
           + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + pieceP() + CR + CR
           + QStringLiteral(
               "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
               "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

QString structureS2(const Text &t)
{
    return QStringLiteral("O Tipo do Campo ") + DQ + fieldName(t) + DQ + QStringLiteral(" foi modificado !!  ") + CR
           + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR
           + QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                            "\"Correção da Estrutura\"!!!")
           + CR + CR
           + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela "
                            "internet no site.");
}

QString structureS3(const Text &t)
{
    return QStringLiteral("A Tabela ") + DQ + unknownTableName(t) + DQ
           + QStringLiteral(" não foi encontrada no banco de dados !! ") + CR
           + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + pieceP() + CR + CR
           + QStringLiteral(
               "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
               "pelo atualizador automático ou pela internet no site. ");
}

QString structureS4(const Text &t)
{
    return QStringLiteral("O Campo ") + DQ + unknownColumnName(t) + DQ
           + QStringLiteral(" não foi encontrado na tabela !! ") + CR
           + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR + pieceP() + CR + CR
           + QStringLiteral(
               "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
               "através do módulo \"atualizador automático via internet\" ou pelo site.");
}

// The icon defaults to Information; in chain A only A0 (Error) and A3 (Warning) pass another.
ErrorBox box(QString text, MessageIcon icon = MessageIcon::Information)
{
    return ErrorBox{std::move(text), defaultCaption(), icon};
}

ErrorBox structureBox(QString text)
{
    return ErrorBox{std::move(text), structureCaption(), MessageIcon::Information};
}

QString connectionFailureText(const QString &M)
{
    // M is appended straight after "!!", with no separator.
    return QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + M;
}

// Chain A, for the connection and query layer (from A0) and the dataset layer (from A1).
Translation chainA(const Text &t, bool fromA0, Reconnection reconnection)
{
    // one fixes the reconnection at None; only A21 passes the caller's reconnection on.
    auto one = [](const char *step, ErrorBox b) { return Translation{{std::move(b)}, Reconnection::None, step}; };

    // Only the connection layer (fromA0) tests this rule. Both phrases are matched on the
    // lower-case copy, so their case does not matter.
    if (fromA0 && t.lowerContains(u"cannot load vendor library") && t.lowerContains(u"architecture"))
        return one("A0",
                   box(QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de "
                                      "mesma versão e 32 bits (x86).\r\r")
                           + t.m,
                       MessageIcon::Error));
    // A1 and A2 need "Field" in exactly that case, but the rest of the phrase in any case.
    if (t.contains(u"Field") && t.upperContains(u"NOT FOUND"))
        return one("A1", structureBox(structureS1(t)));
    if (t.contains(u"Field") && t.upperContains(u"IS NOT OF THE EXPECTED TYPE"))
        return one("A2", structureBox(structureS2(t)));
    // The exact text "Key violation" is tested here, before A18 catches any text that merely holds
    // it. The bare text gets this short message; a longer one gets A18's message with the text
    // appended.
    if (t.equals(u"Key violation"))
        return one("A3", box(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                             MessageIcon::Warning));
    if (t.equals(u"Master has detail records. Cannot delete or modify."))
        return one("A4", box(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                            "cadastro(s).\r\rVerifique e tente novamente...")));
    if (t.contains(u"a valid date"))
        return one("A5", box(QStringLiteral("Data inválida, favor redigitá-la.")));
    if (t.contains(u"must have a value"))
        return one("A6",
                   box(QStringLiteral("O Campo ") + requiredFieldName(t) + QStringLiteral(" deve ser preenchido!!")));
    if (t.contains(u"Record locked by another user"))
        return one("A7",
                   box(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                      "Verifique, ou tente mais tarde.")));
    if (t.equals(u"Record/Key deleted"))
        return one("A8", box(QStringLiteral("Este registro foi excluído por outro usuário!!")));
    if (t.contains(u"Field value required"))
        return one("A9", box(QStringLiteral("O Campo ") + valueRequiredFieldName(t)
                             + QStringLiteral(" deve ser preenchido!!")));
    if (t.equals(u"Cannot perform this operation on a closed dataset"))
        return one("A10", box(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")));
    if (t.contains(u"There is no default printer currently selected"))
        return one("A11", box(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")));
    if (t.contains(u"Table does not exist"))
        return one("A12", box(QStringLiteral("O Arquivo não existe. -> ") + missingFileName(t)));
    if (t.contains(u"Dataset not in edit or insert mode"))
        return one("A13", box(QStringLiteral("O Arquivo não está em modo edição ou inserção!!")));
    if (t.contains(u"Cannot focus a disable"))
        return one("A14", box(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")));
    if (t.contains(u"empty dataset"))
        return one("A15", box(QStringLiteral("Operação inválida em uma tabela vazia!!")));
    if (t.contains(u"Circular datalinks are not"))
        return one("A16", box(QStringLiteral("Ocorreu um Circular Datalink!!")));
    if (t.contains(u"is not a valid floating point"))
        return one("A17", box(QStringLiteral("Número inválido favor redigitá-lo!")));
    if (t.contains(u"Key violation"))
        return one("A18", box(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + t.m));
    if (t.contains(u"Invalid input value."))
        return one("A19", box(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                                             "retornar o conteúdo anterior")));
    if (t.contains(u"is not a valid value for field"))
        return one("A20", box(rangeMessage(t)));
    // A21 is the only rule in chain A that asks to reconnect: Variant1 for the connection layer
    // and Variant2 for the dataset layer, as translateFailure passes them.
    if (t.upperContains(u"UNABLE TO COMPLETE"))
        return Translation{{box(connectionFailureText(t.m))}, reconnection, "A21"};
    // Any text that no rule matched is shown as it is.
    if (!t.m.isEmpty())
        return one("A22", box(t.m));
    // An empty text gives no box at all, so nothing is shown.
    return Translation{{}, Reconnection::None, "A23"};
}

// Chain B, for every other failure.
Translation chainB(const Text &t)
{
    // Order decides between overlapping texts: a text naming both an unknown table and an unknown
    // column gets the table message.
    if (t.upperContains(u"TABLE UNKNOWN"))
        return {{structureBox(structureS3(t))}, Reconnection::None, "B1"};
    if (t.upperContains(u"COLUMN UNKNOWN"))
        return {{structureBox(structureS4(t))}, Reconnection::None, "B2"};
    // Unlike chain A, chain B's connection failure always asks for Variant3.
    if (t.upperContains(u"UNABLE TO COMPLETE"))
        return {{box(connectionFailureText(t.m))}, Reconnection::Variant3, "B3"};
    return {{box(QStringLiteral("O seguinte erro ocorreu...\rErro:") + t.m)}, Reconnection::None, "B4"};
}

} // namespace

QString defaultCaption()
{
    return QStringLiteral("Atenção");
}

QString structureCaption()
{
    return QStringLiteral("ERRO DE ESTRUTURA");
}

Translation translateFailure(const Failure &failure, const TranslationSettings &settings)
{
    // t wraps failure.text by reference, and it stays valid for the whole call.
    const Text t(failure.text);
    switch (failure.kind) {
    case FailureKind::InterBase: {
        // Never chain A, whatever the text: an unknown code shows nothing.
        const std::optional<QString> message = statusCodeMessage(failure.statusCode, t.m, settings.supportContact);
        // A code missing from that table gives a Translation with no boxes, still tagged IB.
        if (!message)
            return Translation{{}, Reconnection::None, "IB"};
        return {{box(*message)}, Reconnection::None, "IB"};
    }
    case FailureKind::FDException:
        return chainA(t, true, Reconnection::Variant1);
    case FailureKind::DatabaseError:
        return chainA(t, false, Reconnection::Variant2);
    case FailureKind::ConvertError:
        return {{box(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                    "permitida! O seguinte Erro Ocorreu:")
                     + t.m)},
                Reconnection::None,
                "Convert"};
    case FailureKind::AccessViolation:
        // Without a debugger the memory fault gives no box and no reconnection.
        if (!settings.debuggerAttached)
            return Translation{{}, Reconnection::None, "AV"};
        return {{box(QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote "
                                    "o módulo que você está operando\r e contate seu representante...\r\r")
                     + t.m)},
                Reconnection::None,
                "AV"};
    // Other leaves the switch and goes on to chain B.
    case FailureKind::Other:
        break;
    }
    return chainB(t);
}

QString maskSecrets(QString text, const QStringList &secrets)
{
    const QString mask = QStringLiteral("***********");
    // Each non-empty secret is replaced everywhere, case-sensitive, in list order. An empty secret
    // is skipped, so a blank user name or password masks nothing.
    for (const QString &secret : secrets)
        if (!secret.isEmpty())
            text.replace(secret, mask, Qt::CaseSensitive);
    return text;
}

// The parameter box takes the default caption and the Information icon.
ErrorBox parameterListBox(const QString &parameterListText, const QStringList &secrets)
{
    return box(maskSecrets(parameterListText, secrets));
}

} // namespace vediv::errors
