#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace vediv {

// What reading an input as typed gave: its value, or the message that refuses it, in the words the
// clerk reads (the window shows it, the batch tool prints it). The one way a reader of a typed value
// answers; a command's own refusals go through its ICommandHost.
template <typename T>
class Leitura
{
public:
    Leitura(T valor) : m_valor(std::move(valor)) { }
    static Leitura Recusada(QString motivo)
    {
        Leitura leitura;
        leitura.m_motivo = std::move(motivo);
        return leitura;
    }

    bool Aceita() const { return m_valor.has_value(); }
    // The value; only when Aceita().
    const T &Valor() const { return *m_valor; }
    // Why it was refused; empty when Aceita().
    const QString &Motivo() const { return m_motivo; }

private:
    Leitura() = default;

    std::optional<T> m_valor;
    QString m_motivo;
};

} // namespace vediv
