/*
 * Parses the shared SisOCP options into a value or the wrong-usage message to show, returned as
 * the alternative of a std::variant.
 */
#include "cli/SisocpOptions.h"

#include <optional>

namespace vediv::cli::sisocpoptions {

namespace {

// The window's field takes 0 to 999.999.999.999,99, with two decimals.
const Money largestCutoff = Money::fromRaw(9999999999999900);

} // namespace

std::variant<int, QString> semestreIndex(const QString &text)
{
    // Only the exact strings "1" and "2" match, so " 1" or "01" is refused.
    if (text == QLatin1String("1"))
        return 0;
    if (text == QLatin1String("2"))
        return 1;
    return QStringLiteral("Semestre inválido: \"%1\". Use 1 ou 2.").arg(text);
}

std::variant<Money, QString> valorCorte(const QString &text)
{
    // Ambiguity is tested before parsing, so an ambiguous amount is refused with advice instead of
    // being read one way or the other.
    if (Money::checkTyped(text) == Money::TypedAmount::Ambiguous)
        return QStringLiteral("Valor ambíguo para --acima: \"%1\". %2").arg(text, Money::ambiguousAdvice());
    const std::optional<Money> parsed = Money::parseTyped(text);
    // The upper bound is compared after rounding to cents, and that same rounded value is the one
    // returned.
    if (!parsed || *parsed < Money() || parsed->roundedToCents() > largestCutoff)
        return QStringLiteral("Valor inválido para --acima: \"%1\". Informe um valor de 0 a 999999999999,99, com "
                              "vírgula ou ponto antes dos centavos.")
            .arg(text);
    return parsed->roundedToCents();
}

} // namespace vediv::cli::sisocpoptions
