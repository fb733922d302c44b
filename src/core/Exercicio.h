#pragma once

#include <QString>

#include <optional>

namespace vediv {

// A year as it is typed: "ano" of the settings file, MEXER of the entity record, the window's budget
// year. The text stays as typed (the window shows it and the year's database is named by it);
// its number is the whole text read as a decimal number, blanks around allowed.
class Exercicio
{
public:
    Exercicio() = default;
    explicit Exercicio(QString texto) : m_texto(std::move(texto)) { }

    const QString &texto() const { return m_texto; }
    // The number of the text; none when the text is not a whole number.
    std::optional<int> numero() const;
    // The number, or padrao when the text is not a whole number.
    int numeroOu(int padrao) const { return numero().value_or(padrao); }
    // The number when it lies from primeiro to ultimo; none otherwise.
    std::optional<int> numeroEntre(int primeiro, int ultimo) const;

    // The entity record's year (MEXER) as Annex I and the chronological order list take it: a whole
    // number from 1 to 9999. Otherwise throws vediv::Exception "O exercício do cadastro da entidade
    // (campo MEXER) não é um ano válido: "…"." with what to do next.
    static int doCadastroDaEntidade(const QString &mexer);

    // Whether a year's number lies from primeiro to ultimo.
    static bool entre(int ano, int primeiro, int ultimo) { return ano >= primeiro && ano <= ultimo; }

private:
    QString m_texto;
};

} // namespace vediv
