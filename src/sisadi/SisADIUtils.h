#pragma once

#include "core/Date.h"
#include "core/Money.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vediv::sisadi {

// The lines of the TCE-SP's SisADI import file: fields separated by a single comma, nothing quoted,
// amounts with a point and two decimals whatever the regional settings, dates with the process-wide
// date separator.
//
// Every text field is written trimmed (characters up to the blank removed at both ends). A comma or
// a control character inside a text becomes a blank: the format has no quoting, so a comma in a
// supplier's name would shift the fields after it and a line break would split the record.

// "organ,year,preparer,responsible,count,total,dd/mm/yyyy,SisAdi".
QString LinhaCabecalhoSisADI(QStringView AOrgaoCodigo, QStringView AExercicio, QStringView AElaborador,
                             QStringView AResponsavel, int AQuantidade, Money AValorTotal, Date AData);

// "nempg,nempg,element,document,name,amount,dd/mm,dd/mm": the element is the first six digits of
// the category, the document the digits of the CPF/CNPJ, the last date the accountability date when
// set, else the payment date. False, with ALinha empty, when the document holds no digit.
bool LinhaItemSisADI(QStringView ANempg, QStringView ACatec, QStringView AInsmf, QStringView ANome, Money AVadem,
                     Date ADtPag, Date AAte, QString &ALinha);

// The commitment number of line ALinha (counted from 1) of a SisADI file: the line's text before its
// first comma, or the whole line when it has none, trimmed. Empty when the path is blank, names no
// file, the number is not above 1 (line 1 is the header), or the file has fewer lines. The file is
// read as code page 1252; CR LF, LF and CR each end a line. Throws vediv::EFileError when the file
// exists but cannot be read.
QString ObterEmpenhoDaLinha(const QString &ACaminhoArquivo, int ALinha);

// Line ALinha (counted from 1) of a file, decoded from code page 1252 and untrimmed, read as
// ObterEmpenhoDaLinha reads it; nothing when the file has fewer lines. Throws vediv::EFileError when
// the file cannot be read.
std::optional<QString> LinhaDoArquivo(const QString &ACaminhoArquivo, int ALinha);

} // namespace vediv::sisadi
