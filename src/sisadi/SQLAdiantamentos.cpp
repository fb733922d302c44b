#include "sisadi/SQLAdiantamentos.h"

namespace vediv::sisadi {

QString SQLAdiantamentos()
{
    // One line, its runs of blanks kept as the suite has always sent it; Annex I runs the same text.
    return QStringLiteral("select a.pkemp, a.nempg, a.numsub, desfor.nome, desfor.insmf, desfor.inest,        "
                          "a.vapag as vadem, a.dtpag, despes.catec, ad.dtprestacao as ate "
                          "from viewvapag a "
                          "inner join despes on despes.pkemp = a.pkemp "
                          "left join desfor on despes.codif = desfor.codif "
                          "left join despesad ad on ad.pkemp = despes.pkemp "
                          "where despes.tpem = 'AD'   and a.vapag > 0   "
                          "and a.dtpag between :DATAI and :DATAF "
                          "order by a.dtpag, a.nempg");
}

} // namespace vediv::sisadi
