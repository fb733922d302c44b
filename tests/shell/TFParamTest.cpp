/*
 * Checks the SIOPS registration window against a fixture database holding one master row with one
 * institution. Each test builds a window with janela, drives it through incluir, alterar, excluir,
 * ok and cancela, or through keys and clicks. It then compares the stored rows and the messages
 * captured by RecordingCommandHost, whose queued answers reply to questions. The telephone pattern
 * is tested on a bare QLineEdit. A subclass adds rows with awkward stored values. One test runs
 * Executar modally with real message boxes, driven from a polling timer.
 */
#include "shell/TFParam.h"
#include "FixtureDatabase.h"
#include "ParamNames.h"
#include "QStringPrinter.h"
#include "RecordingCommandHost.h"
#include "shell/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::shell;
using vediv::testing::RecordingCommandHost;

namespace {

class TFParamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One master and one institution. The institution is what keeps this master from being
        // deleted in AMasterWithInstitutionsIsNotDeleted.
        fixture.execute(QStringLiteral("insert into PARSIOPS (UF, MUNICIPIO, NOMEREC, FONEREC) values "
                                       "('São Paulo', 'São Paulo', 'ANA', '(11) 3333-4444')"));
        fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, TIPO) values "
                                       "('São Paulo', 'São Paulo', 'FUNDO DE SAÚDE', 'Saúde')"));
    }

    std::unique_ptr<TFParam> janela()
    {
        // abrir loads the rows before show. The caller owns the window and destroys it when the
        // unique_ptr goes out of scope.
        auto w = std::make_unique<TFParam>(nullptr, fixture.database(), boxes);
        w->abrir();
        w->show();
        return w;
    }

    QStringList ler(const QString &sql) { return fixture.rowsSeenElsewhere(sql); }
    QStringList mestres()
    {
        // EMAILDPSAU is never set in SetUp, so it reads "<null>" until a test writes it.
        return ler(QStringLiteral("select MUNICIPIO, NOMEREC, FONEREC, EMAILDPSAU from PARSIOPS order by 1"));
    }
    QStringList detalhes()
    {
        // Sorted by institution only, so a new row sorts among the others by name.
        return ler(QStringLiteral("select MUNICIPIO, INSTITUICAO, FONE, TIPO from PARSIOPSREL order by 2"));
    }

    static void digitar(QLineEdit *edit, const QString &texto)
    {
        edit->setFocus();
        edit->selectAll();
        // setCursorPosition drops the selection and moves the cursor to the start. In a masked
        // telephone field, typing then fills the pattern from its first position.
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, texto);
    }

    test::FixtureDatabase fixture;
    RecordingCommandHost boxes;
};

TEST_F(TFParamTest, OpensOnDadosGeraisInBrowseMode)
{
    auto w = janela();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dados Cadastrais - SIOPS"));
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("Dados Gerais"));
    EXPECT_EQ(w->PageControl1->tabText(1), QStringLiteral("Administração Direta"));
    EXPECT_EQ(w->btnIncluir->toolTip(), QStringLiteral("Inclui novo Destino"));
    EXPECT_EQ(w->campo(QStringLiteral("NOMEREC"))->text(), QStringLiteral("ANA"));
    EXPECT_EQ(w->gridParsiopsRel->rowCount(), 1);
    // gbDadosCadastrais is shown only during incluir and the failed OK that follows it, as later
    // tests check.
    EXPECT_FALSE(w->gbDadosCadastrais->isVisible());
}

TEST_F(TFParamTest, BrowseAndEditModesSwitchEveryKindOfControl)
{
    auto w = janela();
    QLineEdit *nome = w->campo(QStringLiteral("NOMEREC"));
    // The order is: field, UF list, Tipo list, OK, Cancela, Incluir, Alterar, Excluir. Browse mode
    // is the exact inverse of edit mode.
    auto estado = [&] {
        return std::vector<bool>{nome->isEnabled(),          w->cbUF->isEnabled(),        w->cbTipo->isEnabled(),
                                 w->btnOK->isEnabled(),      w->btncancelar->isEnabled(), w->btnIncluir->isEnabled(),
                                 w->btnAlterar->isEnabled(), w->btnExcluir->isEnabled()};
    };
    EXPECT_EQ(estado(), (std::vector<bool>{false, false, false, false, false, true, true, true}));
    // In browse mode a disabled field is painted with base colour E8E8E8, yet it keeps its bound
    // value.
    EXPECT_EQ(nome->palette().color(QPalette::Base), QColor(0xE8, 0xE8, 0xE8));
    EXPECT_EQ(nome->text(), QStringLiteral("ANA")) << "a bound field keeps its value in browse mode";

    TFParam::ModoEdicao(w.get());
    EXPECT_EQ(estado(), (std::vector<bool>{true, true, true, true, true, false, false, false}));
    EXPECT_NE(nome->palette().color(QPalette::Base), QColor(0xE8, 0xE8, 0xE8));

    TFParam::ModoNavegacao(w.get());
    EXPECT_EQ(estado(), (std::vector<bool>{false, false, false, false, false, true, true, true}));
    // The test expects a null window to be accepted and the call to return without crashing.
    TFParam::ModoNavegacao(nullptr);
}

TEST_F(TFParamTest, IncluirThenOkWritesTheMasterAndTheTelephoneWithItsPunctuation)
{
    // Both tables are emptied, so the row added by incluir is the only master.
    fixture.execute(QStringLiteral("delete from PARSIOPSREL"));
    fixture.execute(QStringLiteral("delete from PARSIOPS"));
    auto w = janela();
    // Nothing is typed for UF or MUNICIPIO, yet the stored row has São Paulo for both. That is the
    // value the lists start on.
    w->incluir();
    EXPECT_TRUE(w->gbDadosCadastrais->isVisible());
    digitar(w->campo(QStringLiteral("NOMEREC")), QStringLiteral("JOSÉ"));
    // Ten digits become "(18) 3555-0100".
    digitar(w->campo(QStringLiteral("FONEREC")), QStringLiteral("1835550100"));
    w->ok();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_FALSE(w->editing());
    EXPECT_FALSE(w->gbDadosCadastrais->isVisible());
    EXPECT_EQ(mestres(), QStringList{QStringLiteral("São Paulo|JOSÉ|(18) 3555-0100|<null>")});
    // Column 2 is FONEREC. Its 14 characters are 4 for "(18)", 1 for the space, 4 for "3555", 1
    // for the hyphen and 4 for "0100". No trailing pattern blanks are stored.
    EXPECT_EQ(mestres()[0].section(QLatin1Char('|'), 2, 2).size(), 14);
}

struct CasoTelefone
{
    const char *digitado;
    const char *gravado;
};

class TelefoneTest : public TFParamTest, public ::testing::WithParamInterface<CasoTelefone>
{ };

// A bare QLineEdit with only the telephone pattern, so the cases test the pattern and
// TFParam::telefone apart from any window.
TEST_P(TelefoneTest, StoresWhatThePatternKeeps)
{
    QLineEdit edit;
    TFParam::definirMascaraTelefone(&edit);
    edit.show();
    QTest::keyClicks(&edit, QString::fromUtf8(GetParam().digitado));
    EXPECT_EQ(TFParam::telefone(&edit), QString::fromUtf8(GetParam().gravado));
}

// Cases. Ten digits get punctuated. Nothing typed stores an empty string. In "18abc3555-0100" the
// letters are rejected and the typed hyphen lands on the pattern's own hyphen. In "183555010099"
// the two digits beyond ten have no place and are dropped.
INSTANTIATE_TEST_SUITE_P(Patterns, TelefoneTest,
                         ::testing::Values(CasoTelefone{"1835550100", "(18) 3555-0100"}, CasoTelefone{"", ""},
                                           CasoTelefone{"18abc3555-0100", "(18) 3555-0100"},
                                           CasoTelefone{"183555010099", "(18) 3555-0100"}),
                         vediv::testing::describedBy([](const CasoTelefone &c) { return c.digitado; }));

TEST_F(TFParamTest, AlterarChangesTheMasterAndDetailRows)
{
    auto w = janela();
    // On page 0, alterar edits the master. After the page change below, the same call edits the
    // current institution.
    w->alterar();
    digitar(w->campo(QStringLiteral("EMAILDPSAU")), QStringLiteral("saude@sp.example"));
    w->ok();
    EXPECT_EQ(mestres(), QStringList{QStringLiteral("São Paulo|ANA|(11) 3333-4444|saude@sp.example")});

    w->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w->PageControl1->currentIndex(), 1);
    w->alterar();
    // pnlRel, the detail edit panel, is visible only while an institution is being edited.
    EXPECT_TRUE(w->pnlRel->isVisible());
    digitar(w->campoRel(QStringLiteral("FONE")), QStringLiteral("1132321000"));
    w->cbTipo->setCurrentIndex(1);
    w->ok();
    EXPECT_EQ(detalhes(), QStringList{QStringLiteral("São Paulo|FUNDO DE SAÚDE|(11) 3232-1000|Saneamento")});

    // Incluir runs while page 1 is still open, so it adds an institution to São Paulo, not a
    // master.
    w->incluir();
    digitar(w->campoRel(QStringLiteral("INSTITUICAO")), QStringLiteral("SABESP"));
    w->cbTipo->setCurrentIndex(1);
    w->ok();
    EXPECT_EQ(detalhes().size(), 2);
    EXPECT_EQ(w->gridParsiopsRel->rowCount(), 2);

    // The answer is queued before excluir, so the host replies Yes to the delete question.
    boxes.answers.push_back(MessageAnswer::Yes);
    // Row 1 is the SABESP row just added. Deleting it leaves only the edited FUNDO DE SAÚDE row.
    w->gridParsiopsRel->setCurrentCell(1, 0);
    w->excluir();
    EXPECT_EQ(boxes.messages.back().text, QStringLiteral("Deseja excluir o Parâmetro?"));
    EXPECT_EQ(detalhes(), QStringList{QStringLiteral("São Paulo|FUNDO DE SAÚDE|(11) 3232-1000|Saneamento")});
}

TEST_F(TFParamTest, CancelaLeavesTheDatabaseUntouched)
{
    const QStringList antes = mestres();
    auto w = janela();
    w->alterar();
    digitar(w->campo(QStringLiteral("NOMEREC")), QStringLiteral("OUTRO"));
    // cancela drops the typed "OUTRO". The field goes back to "ANA" and no row is written.
    w->cancela();
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(mestres(), antes);
    EXPECT_EQ(w->campo(QStringLiteral("NOMEREC"))->text(), QStringLiteral("ANA"));
}

TEST_F(TFParamTest, NoToTheDeleteQuestionKeepsTheData)
{
    auto w = janela();
    w->PageControl1->setCurrentIndex(1);
    boxes.answers.push_back(MessageAnswer::No);
    w->excluir();
    ASSERT_EQ(boxes.messages.size(), 1u);
    // The delete question offers Yes and No. No keeps the row and leaves the window in browse mode
    // with Incluir enabled.
    EXPECT_EQ(boxes.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(detalhes().size(), 1);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(w->btnIncluir->isEnabled());
}

TEST_F(TFParamTest, ItsBoxesComeUpOverItNotOverTheMainWindow)
{
    // The main window's real boxes, as the SIOPS page passes them.
    QWidget mainWindow;
    mainWindow.show();
    QtMessageBoxes realBoxes(&mainWindow);

    // Both windows are modal: they are driven from the event loop that shows them.
    TFParam *shown = nullptr;
    bool deleteDone = false;
    QString question;
    QWidget *owner = nullptr;
    // Every 10 ms the slot looks at the active modal widget. A message box has its text and parent
    // recorded, then is answered with its escape button. The TFParam window is, on first sight,
    // moved to page 1 and given a queued excluir. After that delete it is closed, so that Executar
    // returns.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            question = box->text();
            owner = box->parentWidget();
            box->escapeButton()->click(); // "Não"
        } else if (auto *window = qobject_cast<TFParam *>(modal)) {
            if (deleteDone) {
                window->close();
            } else if (!shown) {
                shown = window;
                window->PageControl1->setCurrentIndex(1);
                // Queued, excluir runs from the event loop after this slot returns. Its own modal
                // box is then met by a later poll, inside the box's event loop.
                QMetaObject::invokeMethod(
                    window,
                    [window, &deleteDone] {
                        window->excluir();
                        deleteDone = true;
                    },
                    Qt::QueuedConnection);
            }
        }
    });
    poll.start();
    // Executar does not return until the poll closes the window.
    TFParam::Executar(&mainWindow, fixture.database(), realBoxes);
    poll.stop();

    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(question, QStringLiteral("Deseja excluir o Parâmetro?"));
    // The box's parent is the TFParam window shown, not mainWindow, so it comes up over TFParam.
    EXPECT_EQ(owner, shown);
    // The "Não" answer kept the institution, and no modal widget is left after Executar returns.
    EXPECT_EQ(detalhes().size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TFParamTest, AMasterWithInstitutionsIsNotDeleted)
{
    auto w = janela();
    w->excluir();
    // Two messages are recorded, and the second is the refusal to delete a master that still has
    // institutions. The master stays.
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(boxes.messages[1].text.startsWith(QStringLiteral("Este registro não pode ser excluído")));
    EXPECT_EQ(mestres().size(), 1);
}

TEST_F(TFParamTest, ARefusedChangeKeepsTheRowInEditWithTheTypedValues)
{
    auto w = janela();
    // incluir starts on São Paulo/São Paulo, the key of the existing master, so OK hits a
    // duplicate key.
    w->incluir(); // "São Paulo"/"São Paulo" again: a duplicate key
    digitar(w->campo(QStringLiteral("NOMEREC")), QStringLiteral("DUPLICADO"));
    w->ok();
    ASSERT_EQ(boxes.messages.size(), 1u);
    // The refusal is an error box. The row stays in edit with gbDadosCadastrais shown and
    // "DUPLICADO" still typed, and nothing is stored.
    EXPECT_EQ(boxes.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(w->editing());
    EXPECT_TRUE(w->gbDadosCadastrais->isVisible());
    EXPECT_EQ(w->campo(QStringLiteral("NOMEREC"))->text(), QStringLiteral("DUPLICADO"));
    EXPECT_EQ(mestres().size(), 1);

    std::vector<std::exception_ptr> falhas;
    // This window is given an error handler. The test then expects the database failure to reach
    // the handler, one exception_ptr per failure.
    TFParam traduzida(nullptr, fixture.database(), boxes, [&](std::exception_ptr f) { falhas.push_back(f); });
    traduzida.abrir();
    traduzida.PageControl1->setCurrentIndex(1);
    traduzida.incluir();
    // Sixty characters are typed. The maximum length is then raised to 100 and 61 characters are
    // set directly, a value the database refuses, as the one failure below shows.
    digitar(traduzida.campoRel(QStringLiteral("EMAIL")), QString(60, QLatin1Char('a')));
    traduzida.campoRel(QStringLiteral("EMAIL"))->setMaxLength(100);
    traduzida.campoRel(QStringLiteral("EMAIL"))->setText(QString(61, QLatin1Char('a')));
    traduzida.ok();
    EXPECT_EQ(falhas.size(), 1u) << "the error handler gets the database's failure";
    EXPECT_TRUE(traduzida.editing());
    // After the failure the 61 characters are still in the field, and no institution was added.
    EXPECT_EQ(traduzida.campoRel(QStringLiteral("EMAIL"))->text().size(), 61);
    EXPECT_EQ(detalhes().size(), 1);
}

TEST_F(TFParamTest, PageChangeIsRefusedWithoutAMasterRowAndWhileEditing)
{
    {
        auto w = janela();
        w->alterar();
        w->PageControl1->setCurrentIndex(1);
        // While editing, the page change is refused and the tab stays on 0. After cancela it is
        // allowed.
        EXPECT_EQ(w->PageControl1->currentIndex(), 0);
        w->cancela();
        w->PageControl1->setCurrentIndex(1);
        EXPECT_EQ(w->PageControl1->currentIndex(), 1);
    }
    // With no master rows there is nothing for page 1 to belong to, so the change to it is
    // refused.
    fixture.execute(QStringLiteral("delete from PARSIOPSREL"));
    fixture.execute(QStringLiteral("delete from PARSIOPS"));
    auto w = janela();
    w->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
}

// What a clerk met: faults of the edit that wrote another row, or a value nobody typed.
class TFParamEdicaoTest : public TFParamTest
{
protected:
    // Adds Campinas with a nine-digit FONESAU and no FONEREC. It also adds SABESP with a
    // RESPONSAVEL, and CONSÓRCIO with a telephone stored without punctuation, a type set directly
    // in the table and a single space as EMAIL.
    void SetUp() override
    {
        TFParamTest::SetUp();
        fixture.execute(QStringLiteral("insert into PARSIOPS (UF, MUNICIPIO, NOMEREC, FONESAU) values "
                                       "('São Paulo', 'Campinas', 'RUI', '(19) 93232-1000')"));
        fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, RESPONSAVEL, TIPO) "
                                       "values ('São Paulo', 'São Paulo', 'SABESP', 'LIA', 'Saneamento')"));
        fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, FONE, TIPO, EMAIL) "
                                       "values ('São Paulo', 'São Paulo', 'CONSÓRCIO', '1133334444', 'Outro', ' ')"));
    }

    QStringList tudo()
    {
        // Every column of both tables, so any stray write to any column shows up in the
        // comparison.
        return ler(QStringLiteral("select * from PARSIOPS order by MUNICIPIO"))
               + ler(QStringLiteral("select * from PARSIOPSREL order by INSTITUICAO"));
    }

    // Replaces what an input holds, as the clerk does: select all, erase, type.
    static void substituir(QLineEdit *edit, const QString &texto)
    {
        edit->setFocus();
        edit->selectAll();
        // Backspace erases the selected text. The cursor then goes to the start, so a masked field
        // fills from its first position.
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, texto);
    }

    // Clicks a grid's row as the clerk does, with the mouse.
    static void clicarLinha(QTableWidget *grid, int row)
    {
        // Clicks the centre of the row's column-0 cell in viewport coordinates, as a mouse would.
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static int linhaCom(QTableWidget *grid, int column, const QString &text)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, column)->text() == text)
                return r;
        // Returns -1 when no row holds the text. Rows are found by name, so no detail row order is
        // assumed.
        return -1;
    }
};

TEST_F(TFParamEdicaoTest, ClickingAnotherRowWhileEditingDoesNotRetargetOk)
{
    auto w = janela();
    // Master page: "Campinas" is row 0, "São Paulo" row 1.
    w->gridParsiops->setCurrentCell(0, 0);
    w->alterar();
    substituir(w->campo(QStringLiteral("NOMEREC")), QStringLiteral("RUI BARBOSA"));
    // Clicking row 1 during the edit must leave row 0 current, so OK writes the new name to
    // Campinas and not to São Paulo.
    clicarLinha(w->gridParsiops, 1);
    EXPECT_EQ(w->gridParsiops->currentRow(), 0);
    w->ok();
    EXPECT_EQ(mestres(), (QStringList{QStringLiteral("Campinas|RUI BARBOSA|<null>|<null>"),
                                      QStringLiteral("São Paulo|ANA|(11) 3333-4444|<null>")}));

    // Detail page of "São Paulo".
    w->gridParsiops->setCurrentCell(1, 0);
    w->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w->PageControl1->currentIndex(), 1);
    const int sabesp = linhaCom(w->gridParsiopsRel, 1, QStringLiteral("SABESP"));
    const int fundo = linhaCom(w->gridParsiopsRel, 1, QStringLiteral("FUNDO DE SAÚDE"));
    w->gridParsiopsRel->setCurrentCell(sabesp, 0);
    w->alterar();
    substituir(w->campoRel(QStringLiteral("RESPONSAVEL")), QStringLiteral("TEO"));
    // Another institution is clicked before OK. Only SABESP may get "TEO", and the other rows keep
    // a null RESPONSAVEL.
    clicarLinha(w->gridParsiopsRel, fundo);
    w->ok();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(ler(QStringLiteral("select INSTITUICAO, RESPONSAVEL from PARSIOPSREL order by 1")),
              (QStringList{QStringLiteral("CONSÓRCIO|<null>"), QStringLiteral("FUNDO DE SAÚDE|<null>"),
                           QStringLiteral("SABESP|TEO")}));
}

// The row in edit stays the current row of its grid: a row clicked meanwhile would otherwise be the one the
// next action (Excluir, Alterar) takes once the edit is over.
TEST_F(TFParamEdicaoTest, TheGridsTakeNoClickWhileARowIsInEdit)
{
    const struct
    {
        int page;
        bool ok;
    } cases[] = {{0, true}, {0, false}, {1, true}, {1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << (c.ok ? " OK" : " Cancela"));
        auto w = janela();
        // "São Paulo" is master row 1; its institutions are in the detail grid.
        w->gridParsiops->setCurrentCell(1, 0);
        w->PageControl1->setCurrentIndex(c.page);
        ASSERT_EQ(w->PageControl1->currentIndex(), c.page);
        QTableWidget *grid = c.page == 0 ? w->gridParsiops : w->gridParsiopsRel;
        const int edited = c.page == 0 ? 1 : linhaCom(grid, 1, QStringLiteral("SABESP"));
        const int other = c.page == 0 ? 0 : linhaCom(grid, 1, QStringLiteral("FUNDO DE SAÚDE"));
        grid->setCurrentCell(edited, 0);
        w->alterar();
        // Both grids are disabled during an edit on either page. That is why the click below
        // cannot move the current row.
        EXPECT_FALSE(w->gridParsiops->isEnabled());
        EXPECT_FALSE(w->gridParsiopsRel->isEnabled());
        clicarLinha(grid, other);
        EXPECT_EQ(grid->currentRow(), edited);
        if (c.ok)
            w->ok();
        else
            w->cancela();
        ASSERT_FALSE(w->editing());
        EXPECT_TRUE(grid->isEnabled());
        const QString shown = c.page == 0 ? w->campo(QStringLiteral("NOMEREC"))->text()
                                          : w->campoRel(QStringLiteral("INSTITUICAO"))->text();
        // After OK or Cancela the fields still show the edited row, not the one clicked during the
        // edit.
        EXPECT_EQ(shown, c.page == 0 ? QStringLiteral("ANA") : QStringLiteral("SABESP"));
    }
}

TEST_F(TFParamEdicaoTest, AlterarAndOkWithNothingChangedChangesNothing)
{
    const QStringList antes = tudo();
    auto w = janela();
    // "Campinas" is not in the Município list, its telephone has nine digits, "CONSÓRCIO" has a type the
    // list does not offer and a telephone stored without punctuation.
    w->gridParsiops->setCurrentCell(0, 0);
    w->alterar();
    EXPECT_EQ(w->cbMunicipio->currentText(), QStringLiteral("Campinas"));
    w->ok();
    w->gridParsiops->setCurrentCell(1, 0);
    w->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w->gridParsiopsRel->rowCount(), 3);
    // Each of São Paulo's three institutions is opened and saved with nothing typed. tudo() equal
    // to antes means values such as the unpunctuated telephone, the unlisted type and the
    // single-space EMAIL are written back unchanged.
    for (int r = 0; r < w->gridParsiopsRel->rowCount(); ++r) {
        w->gridParsiopsRel->setCurrentCell(r, 0);
        w->alterar();
        w->ok();
    }
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front().text.toStdString();
    EXPECT_EQ(tudo(), antes);

    // The list offers again only what it offers once the edit is over; a value picked is written.
    EXPECT_EQ(w->cbMunicipio->count(), 1);
    w->PageControl1->setCurrentIndex(0);
    w->gridParsiops->setCurrentCell(0, 0);
    w->alterar();
    // Picking São Paulo for Campinas's row gives the key of the other master. OK is refused with
    // one message, the row stays in edit, and nothing is stored.
    w->cbMunicipio->setCurrentIndex(w->cbMunicipio->findText(QStringLiteral("São Paulo")));
    w->ok();
    ASSERT_EQ(boxes.messages.size(), 1u) << "São Paulo/São Paulo exists";
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(tudo(), antes);
}

struct TelefoneIncompleto
{
    // nome names the test case. coluna is the field edited, digitado is what is typed into it, and
    // campo is the label the warning must start with.
    const char *nome;
    int pagina;
    const char *coluna;
    const char *digitado;
    const char *campo;
};

class TelefoneIncompletoTest : public TFParamEdicaoTest, public ::testing::WithParamInterface<TelefoneIncompleto>
{ };

TEST_P(TelefoneIncompletoTest, IsRefusedNamingTheFieldAndTheRowStaysInEdit)
{
    const TelefoneIncompleto &c = GetParam();
    const QStringList antes = tudo();
    auto w = janela();
    w->gridParsiops->setCurrentCell(1, 0);
    w->PageControl1->setCurrentIndex(c.pagina);
    w->alterar();
    QLineEdit *fone = c.pagina == 0 ? w->campo(QLatin1String(c.coluna)) : w->campoRel(QLatin1String(c.coluna));
    // Page-0 telephones sit on pcResponsaveis tabs. The test opens the field's tab to type, then
    // goes back to tab 0, so the field is hidden when OK runs. The window must then bring it into
    // view again.
    if (c.pagina == 0)
        w->pcResponsaveis->setCurrentIndex(w->pcResponsaveis->indexOf(fone->parentWidget()));
    substituir(fone, QLatin1String(c.digitado));
    if (c.pagina == 0)
        w->pcResponsaveis->setCurrentIndex(0);
    w->ok();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].caption, QStringLiteral("Atenção"));
    // The warning starts with the field label followed by ` incompleto: "`, and it is the only
    // message.
    EXPECT_TRUE(boxes.messages[0].text.startsWith(QString::fromUtf8(c.campo) + QStringLiteral(" incompleto: \"")))
        << boxes.messages[0].text.toStdString();
    EXPECT_TRUE(w->editing());
    EXPECT_TRUE(fone->isVisibleTo(w.get()));
    EXPECT_EQ(tudo(), antes);

    // Emptied, it is accepted.
    fone->selectAll();
    fone->del();
    w->ok();
    EXPECT_FALSE(w->editing());
}

// Six digits for FONEREC and for FONE, and four for FONESAN. Neither is a complete telephone.
INSTANTIATE_TEST_SUITE_P(Patterns, TelefoneIncompletoTest,
                         ::testing::Values(TelefoneIncompleto{"Receita", 0, "FONEREC", "111234", "Telefone (Receita)"},
                                           TelefoneIncompleto{"Saneamento", 0, "FONESAN", "1899",
                                                              "Telefone (Despesa Saneamento)"},
                                           TelefoneIncompleto{"Instituicao", 1, "FONE", "111234", "Telefone"}),
                         vediv::testing::describedBy([](const TelefoneIncompleto &c) { return c.nome; }));

TEST_F(TFParamEdicaoTest, AFailureReadingAgainAfterASavedChangeLeavesTheEdit)
{
    // Reading PARSIOPSREL fails once it has four rows.
    fixture.execute(QStringLiteral("alter table PARSIOPSREL add FALHA computed by "
                                   "(1 / (4 - (select count(*) from PARSIOPSREL)))"));
    std::vector<std::exception_ptr> falhas;
    TFParam w(nullptr, fixture.database(), boxes, [&](std::exception_ptr f) { falhas.push_back(f); });
    w.abrir();
    w.show();
    w.PageControl1->setCurrentIndex(1);
    w.incluir();
    digitar(w.campoRel(QStringLiteral("INSTITUICAO")), QStringLiteral("SAAE"));
    // The insert makes four rows, so rereading PARSIOPSREL after the save divides by zero and
    // fails.
    w.ok();
    EXPECT_EQ(falhas.size(), 1u);
    // The failure reaches the handler once. The window still leaves edit mode, hides pnlRel and
    // enables the detail grid again.
    EXPECT_FALSE(w.editing());
    EXPECT_FALSE(w.pnlRel->isVisible());
    EXPECT_TRUE(w.gridParsiopsRel->isEnabled());
    // A second OK with no edit in progress must not write again, so SAAE is stored exactly once.
    w.ok();
    EXPECT_EQ(ler(QStringLiteral("select count(*) from PARSIOPSREL where INSTITUICAO = 'SAAE'")),
              QStringList{QStringLiteral("1")});
}

} // namespace
