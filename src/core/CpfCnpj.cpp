#include "core/CpfCnpj.h"

#include <algorithm>

namespace vediv {

namespace {

// The check digit of the first `count` digits with the given weights.
int digitoVerificador(QStringView digitos, const int *pesos, qsizetype count)
{
    int soma = 0;
    for (qsizetype i = 0; i < count; ++i)
        soma += (digitos[i].unicode() - u'0') * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool confere(QStringView digitos, const int *pesos1, const int *pesos2)
{
    const qsizetype n = digitos.size();
    return digitoVerificador(digitos, pesos1, n - 2) == digitos[n - 2].unicode() - u'0'
           && digitoVerificador(digitos, pesos2, n - 1) == digitos[n - 1].unicode() - u'0';
}

} // namespace

bool CpfCnpjValido(QStringView digitos)
{
    if (digitos.size() != 11 && digitos.size() != 14)
        return false;
    if (!std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    if (std::all_of(digitos.begin(), digitos.end(), [&](QChar c) { return c == digitos.front(); }))
        return false;
    if (digitos.size() == 11) {
        static const int cpf1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
        static const int cpf2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        return confere(digitos, cpf1, cpf2);
    }
    static const int cnpj1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int cnpj2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return confere(digitos, cnpj1, cnpj2);
}

} // namespace vediv
