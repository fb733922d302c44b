#pragma once

#include "core/Date.h"
#include "sisocp/SisOCPItem.h"
#include "sisocp/SisOCPParametros.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace vediv::sisocp {

// The fixed-width layout of the TCE-SP's SisOCP import file and its writing. No database and no
// screen: the SisOCP service delegates GerarLinhasArquivo and SalvarArquivo here.
//
// Records: "1" header (71 characters), "2" group (57 with a four-digit year), "3" item (260).
// Every width counts bytes of the code page 1252 file: the padding helpers first put each value
// in the form the file will hold (see CompletarDireita), so one character is one byte.
class TSisOCPArquivo
{
public:
    TSisOCPArquivo() = delete;

    static constexpr int HeaderWidth = 71;
    static constexpr int ItemWidth = 260;
    static constexpr int AmountWidth = 14;

    // Trimmed, then cut to the first n characters or completed with blanks on the right.
    // Before that the value is made writable in code page 1252: composed form (NFC), every
    // control character inside it a blank (a line break would split the record), and every
    // character the code page lacks replaced as the file writer does (best fit, else '?').
    static QString CompletarDireita(QStringView AValor, int ATamanho);
    // Made writable and trimmed likewise, then cut to the last n characters or completed with
    // "0" on the left.
    static QString CompletarEsquerda(QStringView AValor, int ATamanho);
    // Single and double quotes become blanks; then trimmed.
    static QString LimparAspas(QStringView AValor);
    // The 1st, 3rd, 5th and 6th characters of a dotted category code, as far as they exist
    // (3.3.90.39 gives 3390).
    static QString CodigoCategoria(QStringView ACatec);
    // "dd/mm/yyyy" with the user's date separator, or ten blanks when the date is not set.
    static QString dateText(Date date);

    static QString LinhaCabecalho(const TSisOCPParametros &AParams);
    // ATipoGrupo is "Vinculado" or "Não vinculado"; ACodigo the resource or category code.
    static QString LinhaGrupo(const TSisOCPParametros &AParams, const QString &ATipoGrupo, const QString &ACodigo);
    // Throws vediv::Exception when the amount does not fit its 14 characters.
    static QString LinhaItem(const TSisOCPItem &AItem, const TSisOCPParametros &AParams);

    // Replaces ADestino with the header, then for each item in list order a group record where
    // the group changes and the item record. A group record follows its group's first item
    // alone: none for the "NENHUM PGTO NO PERIODO" supplier or a linked group without code.
    // Items with an empty Licit or Cnpj, and the "NENHUM PGTO NO PERIODO" supplier, get no record.
    // On failure (an amount too wide) it throws vediv::Exception and ADestino is left empty, so
    // no partial file can be saved from it.
    static void GerarLinhasArquivo(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                                   QStringList &ADestino);

    // The same lines handed to ALinha one by one as they are made, none kept: a semester of a
    // large municipality is hundreds of thousands of records. Throws where GerarLinhasArquivo does,
    // after the lines before the failing one were handed over.
    using LineSink = std::function<void(const QString &ALinha)>;
    static void GerarLinhas(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams, const LineSink &ALinha);
    // Throws what GerarLinhasArquivo would throw for these items (an amount too wide for its field),
    // without making any line.
    static void VerificarLinhas(const TSisOCPItemList &AItens);
    // The file of GerarLinhas written as SalvarArquivo writes a list, whole or not at all.
    static void SalvarItens(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                            const QString &ACaminhoArquivo);

private:
    // LinhaItem with the part every item shares already made.
    static QString linhaItem(const TSisOCPItem &AItem, const QString &ATail);
    // The amount as the record writes it; throws when it does not fit its field.
    static QString amountText(const TSisOCPItem &AItem);
    // Whether the item gets a record of its own.
    static bool hasRecord(const TSisOCPItem &AItem);

public:
    // Code page 1252, no byte-order mark, CR LF after every line, replacing any file of that
    // name whole or not at all; throws vediv::EFileError and leaves an earlier file as it was.
    static void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo);
};

} // namespace vediv::sisocp
