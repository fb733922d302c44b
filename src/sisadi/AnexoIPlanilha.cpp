#include "sisadi/AnexoIPlanilha.h"

#include "core/Cancellation.h"
#include "core/Date.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/Text.h"
#include "sisadi/AnexoIUtils.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace vediv::sisadi {

namespace {

QString nomeArquivo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// A text in column A that reads as a number counts as that number, as the workbook's own conversion of a
// cell to an integer does; either decimal separator is taken.
bool numeroDeTexto(const QString &texto, double &valor)
{
    QString limpo = text::trim(texto);
    limpo.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = QLocale::c().toDouble(limpo, &ok);
    return ok && std::isfinite(valor);
}

} // namespace

QString AnexoIPlanilha::nomeFolha()
{
    return QStringLiteral("ADIANTAMENTOS");
}

int AnexoIPlanilha::ultimaLinhaListada(const std::vector<CellValue> &colunaA, const QString &arquivo)
{
    int linha = PrimeiraLinha;
    for (const CellValue &celula : colunaA) {
        double valor = 0;
        if (const double *numero = std::get_if<double>(&celula)) {
            valor = *numero;
        } else if (const QString *texto = std::get_if<QString>(&celula)) {
            // An empty cell comes back from the sheet as an empty text, so a blank text is an empty cell.
            if (!text::isBlank(*texto) && !numeroDeTexto(*texto, valor))
                throw Exception(QStringLiteral("A célula A%1 da planilha \"%2\" do arquivo \"%3\" contém \"%4\", "
                                               "que não é um número de empenho.\rCorrija ou apague essa célula e "
                                               "exporte de novo; nada foi gravado na planilha.")
                                    .arg(linha)
                                    .arg(nomeFolha(), nomeArquivo(arquivo), text::trim(*texto)));
        }
        // Converted to an integer the way the cell's value always was: to the nearest, halves to even.
        if (std::nearbyint(valor) < 1)
            break;
        ++linha;
    }
    return linha - 1;
}

AnexoIPlanilha::Plano AnexoIPlanilha::planejar(const std::vector<CellValue> &colunaA,
                                               const TAnexoIPlanilhaPedido &pedido)
{
    Plano plano;
    plano.ultimaLinhaListada = ultimaLinhaListada(colunaA, pedido.Caminho);
    if (pedido.Limpar)
        plano.ultimaLinhaLimpa = plano.ultimaLinhaListada;
    else
        plano.primeiraLinhaNova = plano.ultimaLinhaListada + 1;

    const long long quantidade = static_cast<long long>(pedido.Adiantamentos.size());
    const long long lugares = UltimaLinha - plano.primeiraLinhaNova + 1;
    if (quantidade > lugares)
        throw Exception(QStringLiteral("O mês tem %1 adiantamentos, mas a planilha \"%2\" do arquivo \"%3\" só tem "
                                       "lugar para %4 a partir da linha %5 (a linha %6 é a das assinaturas).\r"
                                       "Nada foi gravado na planilha. Use a opção \"Limpar Planilha\" ou uma "
                                       "planilha nova.")
                            .arg(quantidade)
                            .arg(nomeFolha(), nomeArquivo(pedido.Caminho))
                            .arg(std::max(0LL, lugares))
                            .arg(plano.primeiraLinhaNova)
                            .arg(LinhaNomes));
    return plano;
}

std::vector<CellRow> AnexoIPlanilha::linhas(const std::vector<TAnexoIAdiantamento> &adiantamentos)
{
    std::vector<CellRow> linhas;
    linhas.reserve(adiantamentos.size());
    for (const TAnexoIAdiantamento &a : adiantamentos) {
        linhas.push_back(CellRow{
            double(a.Nempg),
            NomeProprio(a.Nome),
            a.Inest,
            a.Insmf,
            a.Catec,
            a.Vadem.toDouble(),
            TextoPeriodoAdiantamento(a.DtPag, a.Ate),
        });
    }
    return linhas;
}

void AnexoIPlanilha::exportar(ISpreadsheetApp &aplicativo, const TAnexoIPlanilhaPedido &pedido)
{
    // Dropping the workbook on any refusal below closes it unsaved: nothing has been written yet.
    std::unique_ptr<ISpreadsheetWorkbook> pasta = aplicativo.open(pedido.Caminho);
    std::unique_ptr<ISpreadsheetSheet> folha = pasta->sheet(nomeFolha());
    if (!folha)
        throw Exception(QStringLiteral("O arquivo \"%1\" não tem a planilha \"%2\".\rEscolha a planilha de "
                                       "adiantamentos do TCE-SP nos parâmetros; nada foi gravado.")
                            .arg(nomeArquivo(pedido.Caminho), nomeFolha()));

    if (pedido.Salvar && pasta->readOnly())
        throw Exception(QStringLiteral("O arquivo \"%1\" não pode ser gravado: está aberto em outro programa ou "
                                       "é somente leitura.\rFeche-o e exporte de novo; nada foi gravado.")
                            .arg(nomeArquivo(pedido.Caminho)));
    const Plano plano = planejar(folha->readColumn(1, PrimeiraLinha, UltimaLinha), pedido);
    const std::vector<CellRow> novas = linhas(pedido.Adiantamentos);

    if (plano.ultimaLinhaLimpa >= PrimeiraLinha)
        folha->clear(PrimeiraLinha, plano.ultimaLinhaLimpa, 1, Colunas);
    if (!novas.empty())
        folha->writeBlock(plano.primeiraLinhaNova, 1, novas);
    folha->writeCell(LinhaNomes, 2, pedido.NomeContador);
    folha->writeCell(LinhaNomes, 5, pedido.NomePrefeito);

    // Stopped while the rows went in: the workbook is dropped unsaved, as on a refusal.
    Cancellation::throwIfRequested();
    if (pedido.Salvar)
        pasta->save();
    else
        pasta->handOver(nomeFolha());
}

} // namespace vediv::sisadi
