#include "sisocp/SisOCPUtils.h"

#include "core/Exercicio.h"
#include "core/Text.h"

namespace vediv::sisocp {

namespace {

// The years a SisOCP semester may belong to.
constexpr int PrimeiroAno = 1900;
constexpr int UltimoAno = 2100;

} // namespace

bool ObterPeriodoSemestre(int ano, int semestre, Date &dataInicial, Date &dataFinal)
{
    dataInicial = Date();
    dataFinal = Date();
    if (!Exercicio::entre(ano, PrimeiroAno, UltimoAno))
        return false;
    switch (semestre) {
    case 0:
        dataInicial = Date::fromYmd(ano, 1, 1);
        dataFinal = Date::fromYmd(ano, 6, 30);
        return true;
    case 1:
        dataInicial = Date::fromYmd(ano, 7, 1);
        dataFinal = Date::fromYmd(ano, 12, 31);
        return true;
    default:
        return false;
    }
}

QString ResolverNumeroProcesso(QStringView proc, QStringView procLic, QStringView numLicMod, QStringView numLic,
                               int nempg)
{
    for (QStringView candidate : {proc, procLic, numLicMod}) {
        QString value = text::trim(candidate);
        if (!value.isEmpty())
            return value;
    }
    // A procurement number of 0 is how the suite records "no procurement".
    QString licitacao = text::trim(numLic);
    if (!licitacao.isEmpty() && licitacao != u"0")
        return licitacao;
    return QString::number(nempg);
}

} // namespace vediv::sisocp
