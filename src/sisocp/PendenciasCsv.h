#pragma once

#include "core/Pendencia.h"

#include <QByteArray>
#include <QString>

namespace vediv::sisocp {

// The check's list as a spreadsheet opens it: UTF-8 with a byte-order mark (the list names the very
// characters code page 1252 cannot hold, and the mark is what makes Excel and Calc read UTF-8
// without asking), ";" between fields and amounts with a decimal comma, as a Brazilian
// spreadsheet expects, CR LF after every line. Fields holding ";", a quote or a line break are
// quoted, quotes doubled.
class PendenciasCsv
{
public:
    static QByteArray Conteudo(const Pendencias &APendencias);
    // Whole or nothing: an earlier file stays as it was on failure (EFileError).
    static void Salvar(const QString &ACaminho, const Pendencias &APendencias);
};

} // namespace vediv::sisocp
