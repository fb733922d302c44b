#pragma once

#include "core/Money.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vediv {

// How far a problem keeps a payment from reaching the court as it stands.
enum class Gravidade {
    ForaDoArquivo, // the file leaves the payment out (or the whole file cannot be made)
    Rejeitado,     // the payment is written, but the court is known to reject it
    Aviso,         // the payment is written; something in it was filled or replaced
};

// One problem that the pre-flight check of a court file finds in one payment or advance.
struct Pendencia
{
    Gravidade gravidade = Gravidade::Aviso;
    QString motivo;     // what is wrong, in the clerk's words
    QString empenho;    // commitment number, "/" and sub-commitment number when there is one
    QString fornecedor; // supplier name as registered
    Money valor;

    bool operator==(const Pendencia &) const = default;
};

using Pendencias = std::vector<Pendencia>;

// "Fora do arquivo", "Rejeitado pelo TCE" or "Aviso".
QString TextoGravidade(Gravidade gravidade);

// True when some payment would not reach the court as it stands (left out or rejected).
bool HaBloqueio(const Pendencias &pendencias);

// "Nenhuma pendência: ..." or "N pendência(s): F fora do arquivo, R que o TCE rejeita, A aviso(s).".
QString ResumoPendencias(const Pendencias &pendencias);

// One line per problem for the error-list window and the batch tool:
// "Empenho 123 - Fornecedor X - R$ 1.234,50: motivo".
QStringList DescreverPendencias(const Pendencias &pendencias);

// The characters of the text that code page 1252 cannot hold, each once, in order.
QString CaracteresForaDoCp1252(QStringView texto);
// The reason given for such characters in a field.
QString MotivoCaractere(QStringView campo, const QString &caracteres);

} // namespace vediv
