#pragma once

#include "ordemcronologica/TipoContrato.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vediv::ordemcronologica {

// Which kind of contract a commitment pays, from its economic category (CATEC, "3.3.90.39.10"):
// a table of elements ("39") and sub-elements ("39.10"); a sub-element decides before its element,
// and what the table does not name is a service. The defaults follow the STN's detailing of the
// elements (Portaria STN 448/2002): works 51; goods 30, 32 and 52; the rental sub-elements of 36
// (36.15 real estate, 36.16 movable goods) and of 39 (39.10 real estate, 39.11 software,
// 39.12 machines and equipment, 39.14 other movable goods). An entity replaces a kind's list in its
// section of Param.ini.
class TClassificacaoContrato
{
public:
    static TClassificacaoContrato CriarPadrao();

    // The Param.ini key of each kind: "OrdemCronologica_Bens", "OrdemCronologica_Locacoes",
    // "OrdemCronologica_Servicos", "OrdemCronologica_Obras".
    static QString ChaveParam(TTipoContrato tipo);

    // The defaults with every key that the reader finds replacing its kind's list. A list is codes
    // "EE" or "EE.SS" separated by commas, semicolons or blanks; an empty value empties the kind.
    // Throws vediv::Exception with a Portuguese text naming the key when a code is not one of those.
    using LeitorParam = std::function<std::optional<QString>(const QString &chave)>;
    static TClassificacaoContrato Ler(const LeitorParam &leitor);

    TTipoContrato Classificar(QStringView catec) const;
    // The kind's codes as written in Param.ini ("39.10"), sorted.
    QStringList Codigos(TTipoContrato tipo) const;

private:
    void definir(TTipoContrato tipo, const QStringList &codigos);

    QHash<QString, TTipoContrato> m_codigos; // digits: "39" or "3910"
};

} // namespace vediv::ordemcronologica
