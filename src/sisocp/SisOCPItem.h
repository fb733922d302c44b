#pragma once

#include "core/DateTime.h"
#include "core/Money.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vediv::sisocp {

// One payment of the SisOCP file: a paid commitment, a paid sub-commitment, or a liquidated
// commitment not yet paid. Every number and date starts at 0, every text empty.
class TSisOCPItem
{
public:
    int TI = 0;      // group number; 0 until classified
    QString Recurso; // VINCODIGO.TIPO: free against linked resources
    QString VI;      // "S" linked group, "N" free group; empty until classified
    int SE = 0;      // sequence inside the group
    int SEQ = 0;     // always equal to SE
    QString Licit;   // procurement modality as typed on the commitment
    QString NumLic;
    QString Proc; // after ResolverNumeroProcesso
    QString ProcLic;
    QString NumLicMod;
    QString Balco; // VINGRUPO.VINCODIGO
    QString Nome;  // supplier name
    QString Insmf; // supplier tax number with punctuation
    QString Docum;
    int Nempg = 0;  // commitment number
    DateTime Datae; // date-times keep their time of day: they order the items
    Money Vadem;
    DateTime Venci;
    DateTime DtPag; // not set when unpaid
    int Subem = 0;
    int Sub = 0;   // 0 for a commitment without sub-commitments
    QString Catec; // dotted economic category code, e.g. 3.3.90.39
    DateTime DtJus;
    QString Pkemp;
    QString Documento;     // "NOTA FISCAL", "FATURA" or "OUTROS"
    QString Documento2;    // invoice number
    QString Parcela;       // always 16 characters once loaded
    QString DataPagamento; // 10 characters: date text or blanks
    QString Pagamento;     // "NAO" when unpaid, three blanks when paid
    QString Tipo;          // "Licitação" or "Despesa"
    QString Cnpj;          // digits of Insmf
    bool ErroCnpj = false; // Cnpj came out empty
    std::int64_t PkViewLiq = 0;
    DateTime DtLiq;
};

// The items of a run in file order; the list owns them.
using TSisOCPItemList = std::vector<std::unique_ptr<TSisOCPItem>>;

} // namespace vediv::sisocp
