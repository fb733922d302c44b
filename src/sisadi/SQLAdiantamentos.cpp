#include "sisadi/SQLAdiantamentos.h"

namespace vediv::sisadi {

QString SQLAdiantamentos()
{
    // One line, its runs of blanks kept as the suite has always sent it; Annex I runs the same text.
    // An advance may have several accountability records (partial ones, or one registered again):
    // joined as they are, each would repeat the payment and grow the header's count and total. The
    // join takes one row per commitment instead, carrying its latest accountability date: the day
    // the advance's accounts were last rendered, which is when they stood complete.
    return QStringLiteral("select a.pkemp, a.nempg, a.numsub, desfor.nome, desfor.insmf, desfor.inest,        "
                          "a.vapag as vadem, a.dtpag, despes.catec, ad.dtprestacao as ate "
                          "from viewvapag a "
                          "inner join despes on despes.pkemp = a.pkemp "
                          "left join desfor on despes.codif = desfor.codif "
                          "left join (select pkemp, max(dtprestacao) as dtprestacao from despesad group by pkemp) ad "
                          "on ad.pkemp = despes.pkemp "
                          "where despes.tpem = 'AD'   and a.vapag > 0   "
                          "and a.dtpag between :DATAI and :DATAF "
                          "order by a.dtpag, a.nempg");
}

} // namespace vediv::sisadi
