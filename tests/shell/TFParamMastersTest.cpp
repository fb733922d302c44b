// The SIOPS registration window over two municipalities: the clerk moves between the master rows,
// edits the institutions of the one in view, and leaves an edit with Esc.
#include "FixtureDatabase.h"
#include "RecordingCommandHost.h"
#include "shell/TFParam.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::shell;
using vediv::testing::RecordingCommandHost;

namespace {

class TFParamMastersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In the grid's order (UF, MUNICIPIO): Campinas first, with two institutions; São Paulo second, with one.
        fixture.execute(QStringLiteral("insert into PARSIOPS (UF, MUNICIPIO, NOMEREC, FONEREC) values "
                                       "('São Paulo', 'São Paulo', 'ANA', '(11) 3333-4444')"));
        fixture.execute(QStringLiteral("insert into PARSIOPS (UF, MUNICIPIO, NOMEREC, FONEREC) values "
                                       "('São Paulo', 'Campinas', 'BETO', '(19) 3232-0000')"));
        fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, FONE, TIPO) values "
                                       "('São Paulo', 'São Paulo', 'FUNDO DE SAÚDE', '(11) 3111-1111', 'Saúde')"));
        fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, FONE, TIPO) values "
                                       "('São Paulo', 'Campinas', 'HOSPITAL MUNICIPAL', '(19) 3222-2222', 'Saúde')"));
        fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, FONE, TIPO) values "
                                       "('São Paulo', 'Campinas', 'SANASA', '(19) 3333-3333', 'Saneamento')"));
    }

    // Builds a window over the fixture database, with message boxes going to the recording host.
    // abrir runs before show, so the grids already hold their rows when a test starts. Each test
    // or loop iteration owns its window through the unique_ptr and drops it at the end.
    std::unique_ptr<TFParam> janela()
    {
        auto w = std::make_unique<TFParam>(nullptr, fixture.database(), boxes);
        w->abrir();
        w->show();
        return w;
    }

    // Reads through the fixture instead of the window, so the checks compare stored rows, not what
    // the grids show. The expectations write each row as its columns joined by "|", with "<null>"
    // for a null.
    QStringList ler(const QString &sql) { return fixture.rowsSeenElsewhere(sql); }
    // Ordering by MUNICIPIO puts Campinas before São Paulo, matching the master grid order assumed
    // by the row numbers in the tests.
    QStringList mestres() { return ler(QStringLiteral("select MUNICIPIO, NOMEREC from PARSIOPS order by 1")); }
    QStringList detalhes()
    {
        // Ordering by municipality, then institution, gives a fixed order, so whole-list
        // comparisons do not depend on insertion order.
        return ler(QStringLiteral("select MUNICIPIO, INSTITUICAO, FONE, TIPO from PARSIOPSREL order by 1, 2"));
    }

    // The institutions the detail grid lists, by name.
    static QStringList instituicoes(const TFParam &w)
    {
        QStringList names;
        // Column 1 holds the institution name. Each row is expected to have an item there, because
        // QTableWidget::item returns null for an empty cell.
        for (int row = 0; row < w.gridParsiopsRel->rowCount(); ++row)
            names << w.gridParsiopsRel->item(row, 1)->text();
        return names;
    }

    static void digitar(QLineEdit *edit, const QString &texto)
    {
        // Focus and select-all make keyClicks replace the current text instead of adding to it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }

    test::FixtureDatabase fixture;
    RecordingCommandHost boxes;
};

// The visits go Campinas, São Paulo, then Campinas again. The detail grid must be refilled on
// every master change, and the return visit must show Campinas's two rows again, not the single
// row left from São Paulo.
TEST_F(TFParamMastersTest, EachMasterRowShowsItsOwnFieldsAndInstitutions)
{
    auto w = janela();
    ASSERT_EQ(w->gridParsiops->rowCount(), 2);
    const struct
    {
        int row;
        const char16_t *municipio;
        const char16_t *nome;
        QStringList institutions;
    } visits[] = {
        {0, u"Campinas", u"BETO", {QStringLiteral("HOSPITAL MUNICIPAL"), QStringLiteral("SANASA")}},
        {1, u"São Paulo", u"ANA", {QStringLiteral("FUNDO DE SAÚDE")}},
        {0, u"Campinas", u"BETO", {QStringLiteral("HOSPITAL MUNICIPAL"), QStringLiteral("SANASA")}},
    };
    for (const auto &v : visits) {
        SCOPED_TRACE(v.row);
        // Column 1 of the master grid is the municipality, as the next check reads it.
        w->gridParsiops->setCurrentCell(v.row, 1);
        EXPECT_EQ(w->gridParsiops->item(v.row, 1)->text(), QString::fromUtf16(v.municipio));
        EXPECT_EQ(w->campo(QStringLiteral("NOMEREC"))->text(), QString::fromUtf16(v.nome));
        EXPECT_EQ(instituicoes(*w), v.institutions);
        // The detail fields show the first institution of the master in view.
        EXPECT_EQ(w->campoRel(QStringLiteral("INSTITUICAO"))->text(), v.institutions.first());
    }
}

TEST_F(TFParamMastersTest, TheDetailFieldsFollowTheDetailRowAfterAMasterChange)
{
    auto w = janela();
    w->gridParsiops->setCurrentCell(0, 0);
    // Campinas's institutions are listed HOSPITAL MUNICIPAL then SANASA, so detail row 1 is
    // SANASA.
    w->gridParsiopsRel->setCurrentCell(1, 0); // SANASA of Campinas
    EXPECT_EQ(w->campoRel(QStringLiteral("INSTITUICAO"))->text(), QStringLiteral("SANASA"));

    // São Paulo has only one institution, so detail row 1 no longer exists. The current detail row
    // must fall back to 0, and every detail field must follow it, including the Tipo list.
    w->gridParsiops->setCurrentCell(1, 0); // São Paulo has one institution
    EXPECT_EQ(w->gridParsiopsRel->currentRow(), 0);
    EXPECT_EQ(w->campoRel(QStringLiteral("INSTITUICAO"))->text(), QStringLiteral("FUNDO DE SAÚDE"));
    EXPECT_EQ(w->campoRel(QStringLiteral("FONE"))->text(), QStringLiteral("(11) 3111-1111"));
    EXPECT_EQ(w->cbTipo->currentText(), QStringLiteral("Saúde"));

    // Page 1 holds the institutions. The ASSERT stops the test if the window refuses the page
    // change.
    w->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w->PageControl1->currentIndex(), 1);
    w->alterar();
    EXPECT_EQ(w->campoRel(QStringLiteral("INSTITUICAO"))->text(), QStringLiteral("FUNDO DE SAÚDE"));
    // Ten digits are typed. The stored "(11) 3434-0000" shows the telephone pattern adding the
    // brackets, space and hyphen.
    digitar(w->campoRel(QStringLiteral("FONE")), QStringLiteral("1134340000"));
    w->ok();
    // No recorded message means OK was accepted without a warning or error.
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(detalhes(), (QStringList{QStringLiteral("Campinas|HOSPITAL MUNICIPAL|(19) 3222-2222|Saúde"),
                                       QStringLiteral("Campinas|SANASA|(19) 3333-3333|Saneamento"),
                                       QStringLiteral("São Paulo|FUNDO DE SAÚDE|(11) 3434-0000|Saúde")}));
}

TEST_F(TFParamMastersTest, ANewInstitutionBelongsToTheMasterInView)
{
    auto w = janela();
    w->gridParsiops->setCurrentCell(1, 0);
    w->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w->PageControl1->currentIndex(), 1);
    // Only INSTITUICAO and Tipo are filled in. The stored row still gets São Paulo's UF and
    // MUNICIPIO, taken from the master in view, and FONE stays null.
    w->incluir();
    digitar(w->campoRel(QStringLiteral("INSTITUICAO")), QStringLiteral("SABESP"));
    // Index 1 of the Tipo list is stored as "Saneamento", as the expected row shows.
    w->cbTipo->setCurrentIndex(1);
    w->ok();
    EXPECT_EQ(detalhes(), (QStringList{QStringLiteral("Campinas|HOSPITAL MUNICIPAL|(19) 3222-2222|Saúde"),
                                       QStringLiteral("Campinas|SANASA|(19) 3333-3333|Saneamento"),
                                       QStringLiteral("São Paulo|FUNDO DE SAÚDE|(11) 3111-1111|Saúde"),
                                       QStringLiteral("São Paulo|SABESP|<null>|Saneamento")}));
    // After OK the detail grid is refilled with the new row, listed after the existing one.
    EXPECT_EQ(instituicoes(*w), (QStringList{QStringLiteral("FUNDO DE SAÚDE"), QStringLiteral("SABESP")}));
}

TEST_F(TFParamMastersTest, AlterarChangesOnlyTheMasterInView)
{
    auto w = janela();
    // Row 1 is São Paulo. After OK it must still be the current row, and only its NOMEREC changes.
    w->gridParsiops->setCurrentCell(1, 0);
    w->alterar();
    digitar(w->campo(QStringLiteral("NOMEREC")), QStringLiteral("ANA MARIA"));
    w->ok();
    EXPECT_EQ(mestres(), (QStringList{QStringLiteral("Campinas|BETO"), QStringLiteral("São Paulo|ANA MARIA")}));
    EXPECT_EQ(w->gridParsiops->currentRow(), 1);
    EXPECT_EQ(w->campo(QStringLiteral("NOMEREC"))->text(), QStringLiteral("ANA MARIA"));
}

// Esc is the Cancela button's: while a change is being typed it drops the change and the window stays.
TEST_F(TFParamMastersTest, EscWhileEditingCancelsTheEditAndKeepsTheWindowOpen)
{
    // The same Esc behaviour is checked for a master field (page 0) and a detail field (page 1).
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        auto w = janela();
        w->gridParsiops->setCurrentCell(1, 0);
        w->PageControl1->setCurrentIndex(page);
        ASSERT_EQ(w->PageControl1->currentIndex(), page);
        w->alterar();
        ASSERT_TRUE(w->editing());
        QLineEdit *field = page == 0 ? w->campo(QStringLiteral("NOMEREC")) : w->campoRel(QStringLiteral("INSTITUICAO"));
        const QString before = field->text();
        digitar(field, QStringLiteral("OUTRO"));
        // Esc goes to the field that holds the focus, not to the window.
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(w->editing());
        EXPECT_TRUE(w->isVisible()) << "Esc closed the window";
        // result() still 0 shows that Esc did not end the window with a result.
        EXPECT_EQ(w->result(), 0);
        EXPECT_EQ(field->text(), before);
        EXPECT_EQ(w->gridParsiops->currentRow(), 1);
        // Nothing typed was written: both masters keep their names, and the three institutions are
        // all still there.
        EXPECT_EQ(mestres(), (QStringList{QStringLiteral("Campinas|BETO"), QStringLiteral("São Paulo|ANA")}));
        EXPECT_EQ(detalhes().size(), 3);
    }
}

// Esc pressed on an open pick list (UF, Município, Tipo) closes the list and nothing else: the edit and what
// was typed in the other fields stay. A second Esc, the list closed, cancels the edit. Under X the key goes to
// the open list when it holds the keyboard, and to the window with the focus when it does not (no window
// manager, keys sent by another program).
TEST_F(TFParamMastersTest, EscOnAnOpenPickListClosesOnlyTheList)
{
    // Each case names a pick list by object name, with a text field on the same page that gets
    // typed into before the list opens.
    const struct
    {
        int page;
        const char *list;
        const char *field;
    } cases[] = {{0, "UF", "NOMEREC"}, {0, "MUNICIPIO", "NOMEREC"}, {1, "TIPO", "INSTITUICAO"}};
    for (const bool paraALista : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << c.list << (paraALista ? " (key to the list)" : " (key to the window)"));
            auto w = janela();
            w->gridParsiops->setCurrentCell(1, 0);
            w->PageControl1->setCurrentIndex(c.page);
            ASSERT_EQ(w->PageControl1->currentIndex(), c.page);
            w->alterar();
            QLineEdit *field = c.page == 0 ? w->campo(QLatin1String(c.field)) : w->campoRel(QLatin1String(c.field));
            const QString before = field->text();
            digitar(field, QStringLiteral("OUTRO"));
            // The lists are found by object name, so each combo box must carry its column's name.
            auto *list = w->findChild<QComboBox *>(QLatin1String(c.list));
            ASSERT_NE(list, nullptr);
            list->setFocus();
            list->showPopup();
            // The popup is the top-level window of the list's view, not the combo box itself. That
            // is the window that must close.
            QWidget *popup = list->view()->window();
            // The popup may not be shown and active right after showPopup. The test waits until it
            // is both visible and QApplication's active popup.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return popup->isVisible() && QApplication::activePopupWidget() == popup;
            })) << "the list did not open";

            // paraALista true sends Esc to the popup's window. False sends it to the TFParam
            // window, the route described in the comment above.
            QTest::keyClick(paraALista ? popup->windowHandle() : w->windowHandle(), Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); })) << "the list stayed open";
            EXPECT_TRUE(w->editing()) << "Esc on the list cancelled the edit";
            EXPECT_EQ(field->text(), QStringLiteral("OUTRO"));
            EXPECT_TRUE(w->isVisible());

            // With the list closed, this second Esc reaches the window and cancels the edit,
            // restoring the text held before typing.
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(w->editing());
            EXPECT_EQ(field->text(), before);
            EXPECT_TRUE(w->isVisible()) << "Esc closed the window";
        }
    }
}

} // namespace
