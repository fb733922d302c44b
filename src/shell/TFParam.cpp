/*
 * Implements the SIOPS registration dialog. It has a master grid of UF/municipality rows, each
 * with responsible-person fields, and a detail grid of the institutions CadSiops links to the
 * current master. Inputs are bound to table columns by a property, and aplicarModo switches every
 * control between the browse and edit looks. Incluir and Alterar record the row in edit and what
 * each input showed. OK writes through CadSiops only the inputs that changed (every input for a
 * new row), then leaves edit and rereads both tables, reselecting the saved master. Cancela and
 * Esc leave edit without writing, and an event filter keeps an Esc that closes an open pick list
 * from also cancelling.
 */
#include "shell/TFParam.h"

#include "core/IDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vediv::shell {

namespace {

// Base colour of inputs in browse mode; edit mode puts back the window's normal Base colour.
const QColor cinzaNavegacao(0xE8, 0xE8, 0xE8);
// Dynamic property that holds an input's table column. Its presence marks the input as bound,
// which aplicarModo uses to decide what to clear and what to colour.
const char *colunaProperty = "coluna";

QString sp()
{
    return QStringLiteral("São Paulo");
}

// A line edit bound to a column: its width is the column's.
QLineEdit *campoDe(const QString &coluna, int largura, QHash<QString, QLineEdit *> &campos)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(coluna);
    edit->setProperty(colunaProperty, coluna);
    // The column width becomes the edit's maximum length, e.g. 60 for a name and 14 for a
    // telephone.
    edit->setMaxLength(largura);
    // Registered by column name, so mostrarMestre, mostrarDetalhe and tomar can walk the hash to
    // fill and read a row. A second field with the same column replaces the first in the hash.
    campos.insert(coluna, edit);
    return edit;
}

void colorir(QWidget *widget, const QColor &cor)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, cor);
    widget->setPalette(palette);
}

bool vinculado(const QWidget *widget)
{
    return widget->property(colunaProperty).isValid();
}

void aplicarModo(QWidget *window, bool edicao)
{
    if (!window)
        return;
    // Read from the window, whose palette this pass never changes, so edit mode restores the usual
    // colour and not the grey set by an earlier browse pass.
    const QColor normal = window->palette().color(QPalette::Active, QPalette::Base);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (edit->parent() && qobject_cast<QComboBox *>(edit->parent()))
                continue; // a pick list's own editor
            edit->setEnabled(edicao);
            colorir(edit, edicao ? normal : cinzaNavegacao);
            // Unbound line edits are emptied on each switch. Bound ones keep their text, which
            // mostrarMestre and mostrarDetalhe refill from the current row.
            if (!vinculado(edit))
                edit->clear();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->setEnabled(edicao);
            colorir(memo, edicao ? normal : cinzaNavegacao);
            // Every plain text edit is emptied on each switch, bound or not.
            memo->clear();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            combo->setEnabled(edicao);
            // Bound pick lists keep their palette in both modes; only their enabled state follows
            // the mode.
            if (!vinculado(combo))
                colorir(combo, edicao ? normal : cinzaNavegacao);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            const bool okOuCancela = button->objectName() == QLatin1String("btnOK")
                                     || button->objectName() == QLatin1String("btncancelar");
            // OK and Cancela are enabled only in edit mode; every other push button of the window,
            // such as Incluir, Alterar and Excluir, only in browse mode.
            button->setEnabled(okOuCancela ? edicao : !edicao);
        }
    }
}

QTableWidget *grade(const QStringList &colunas)
{
    // Whole-row, single selection with no in-place editing: changes go only through the form
    // inputs and OK. The rows are added by preencherGrades.
    auto *table = new QTableWidget(0, int(colunas.size()));
    table->setHorizontalHeaderLabels(colunas);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Selects a pick list's item for a row's value; a value the list does not offer is added for this edit
// (marked, so that leaving the edit takes it away), never replaced by another.
void selecionarValor(QComboBox *combo, const QString &valor)
{
    // The item added here carries true as its data, which is how retirarValoresDaEdicao finds it.
    // Items added with plain text have invalid data, whose toBool() is false. For example, a
    // stored UF missing from the list is appended and selected. An empty value stays at index -1,
    // which leaves no item selected.
    int index = combo->findText(valor);
    if (index < 0 && !valor.isEmpty()) {
        combo->addItem(valor, true);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

void retirarValoresDaEdicao(QComboBox *combo)
{
    // Walks from the end so that removing an item does not shift the indexes still to visit.
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemData(i).toBool())
            combo->removeItem(i);
}

// Detail grid columns in display order; preencherGrades reads each row's values by these names.
const QStringList colunasGradeRel = {QStringLiteral("TIPO"),  QStringLiteral("INSTITUICAO"),
                                     QStringLiteral("CNPJ"),  QStringLiteral("RESPONSAVEL"),
                                     QStringLiteral("EMAIL"), QStringLiteral("FONE")};

} // namespace

void TFParam::definirMascaraTelefone(QLineEdit *field)
{
    // An optional two-digit area code, then four and four digits; the punctuation is stored.
    field->setInputMask(QStringLiteral("(00) 9999-9999;_"));
}

QString TFParam::telefone(const QLineEdit *field)
{
    // With the input mask, the text still holds the literal punctuation when no digit was typed.
    // Any digit makes the whole text, punctuation included, the stored value; none gives empty.
    const QString text = field->text();
    for (const QChar c : text)
        if (c.isDigit())
            return text;
    return {};
}

TFParam::TFParam(QWidget *owner, firebird::Database &conexao, IDialogs &boxes, ShowFailure showFailure)
    : QDialog(owner), m_cad(conexao), m_boxes(boxes), m_showFailure(std::move(showFailure))
{
    setObjectName(QStringLiteral("FParam"));
    setWindowTitle(QStringLiteral("Dados Cadastrais - SIOPS"));

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    // autoDefault is off for every button, so Enter in an input does not press whichever button
    // the dialog would take as its default.
    auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        return b;
    };
    btnIncluir = botao("btnIncluir", QStringLiteral("&Incluir"), QStringLiteral("Inclui novo Destino"));
    btnAlterar = botao("btnAlterar", QStringLiteral("&Alterar"), QStringLiteral("Altera Destino"));
    btnExcluir = botao("btnExcluir", QStringLiteral("&Excluir"), QStringLiteral("Exclui Destino"));
    topo->addWidget(btnIncluir);
    topo->addWidget(btnAlterar);
    topo->addWidget(btnExcluir);
    topo->addStretch();
    layout->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // "Dados Gerais"
    auto *geral = new QWidget;
    auto *geralLayout = new QVBoxLayout(geral);
    auto *responsaveis = new QGroupBox(QStringLiteral(" Responsáveis pelo Preenchimento das Informações "));
    auto *respLayout = new QVBoxLayout(responsaveis);
    pcResponsaveis = new QTabWidget;
    // Each entry holds the tab title, then the name, email, telephone and CPF/CNPJ columns. The
    // three tabs all edit the same master row.
    const std::array<std::array<const char *, 5>, 3> tipos = {{
        {"Receita", "NOMEREC", "EMAILREC", "FONEREC", "CPFREC"},
        {"Despesa Saúde", "NOMEDPSAU", "EMAILDPSAU", "FONESAU", "CPFSAU"},
        {"Despesa Saneamento", "NOMEDPSAN", "EMAILDPSAN", "FONESAN", "CPFSAN"},
    }};
    for (const auto &tipo : tipos) {
        auto *aba = new QWidget;
        auto *form = new QFormLayout(aba);
        form->addRow(QStringLiteral("Nome"), campoDe(QLatin1String(tipo[1]), 60, m_campos));
        form->addRow(QStringLiteral("Email"), campoDe(QLatin1String(tipo[2]), 60, m_campos));
        QLineEdit *fone = campoDe(QLatin1String(tipo[3]), 14, m_campos);
        definirMascaraTelefone(fone);
        form->addRow(QStringLiteral("Telefone"), fone);
        form->addRow(QStringLiteral("CPF / CNPJ"), campoDe(QLatin1String(tipo[4]), 20, m_campos));
        pcResponsaveis->addTab(aba, QString::fromUtf8(tipo[0]));
    }
    respLayout->addWidget(pcResponsaveis);
    geralLayout->addWidget(responsaveis);

    auto *linhaBaixo = new QHBoxLayout;
    gridParsiops = grade({QStringLiteral("UF"), QStringLiteral("MUNICIPIO")});
    gridParsiops->setObjectName(QStringLiteral("gridParsiops"));
    linhaBaixo->addWidget(gridParsiops, 1);
    gbDadosCadastrais = new QGroupBox(QStringLiteral(" Dados Cadastrais "));
    gbDadosCadastrais->setObjectName(QStringLiteral("gbDadosCadastrais"));
    auto *cadForm = new QFormLayout(gbDadosCadastrais);
    cbUF = new QComboBox;
    cbUF->setObjectName(QStringLiteral("UF"));
    cbUF->setProperty(colunaProperty, QStringLiteral("UF"));
    // Both lists start with one place only. alterar adds a row's other stored value for the length
    // of the edit through selecionarValor.
    cbUF->addItem(sp());
    cbMunicipio = new QComboBox;
    cbMunicipio->setObjectName(QStringLiteral("MUNICIPIO"));
    cbMunicipio->setProperty(colunaProperty, QStringLiteral("MUNICIPIO"));
    cbMunicipio->addItem(sp());
    cadForm->addRow(QStringLiteral("UF"), cbUF);
    cadForm->addRow(QStringLiteral("Município"), cbMunicipio);
    // Shown only while Incluir or Alterar runs on the master page; sairDaEdicao hides it again.
    gbDadosCadastrais->hide();
    linhaBaixo->addWidget(gbDadosCadastrais);
    geralLayout->addLayout(linhaBaixo, 1);
    PageControl1->addTab(geral, QStringLiteral("Dados Gerais"));

    // "Administração Direta"
    auto *direta = new QWidget;
    auto *diretaLayout = new QVBoxLayout(direta);
    auto *despesa = new QGroupBox(QStringLiteral(" Despesa - Administração Direta "));
    auto *despesaLayout = new QVBoxLayout(despesa);
    gridParsiopsRel = grade(colunasGradeRel);
    gridParsiopsRel->setObjectName(QStringLiteral("gridParsiopsRel"));
    despesaLayout->addWidget(gridParsiopsRel, 1);
    pnlRel = new QWidget;
    pnlRel->setObjectName(QStringLiteral("pnlRel"));
    auto *relForm = new QFormLayout(pnlRel);
    relForm->addRow(QStringLiteral("Instituição"), campoDe(QStringLiteral("INSTITUICAO"), 60, m_camposRel));
    relForm->addRow(QStringLiteral("CNPJ"), campoDe(QStringLiteral("CNPJ"), 20, m_camposRel));
    relForm->addRow(QStringLiteral("Responsável"), campoDe(QStringLiteral("RESPONSAVEL"), 60, m_camposRel));
    relForm->addRow(QStringLiteral("Email"), campoDe(QStringLiteral("EMAIL"), 60, m_camposRel));
    QLineEdit *foneRel = campoDe(QStringLiteral("FONE"), 14, m_camposRel);
    definirMascaraTelefone(foneRel);
    relForm->addRow(QStringLiteral("Telefone"), foneRel);
    cbTipo = new QComboBox;
    cbTipo->setObjectName(QStringLiteral("TIPO"));
    cbTipo->setProperty(colunaProperty, QStringLiteral("TIPO"));
    cbTipo->addItems({QStringLiteral("Saúde"), QStringLiteral("Saneamento")});
    relForm->addRow(QStringLiteral("Tipo"), cbTipo);
    // Shown only while Incluir or Alterar runs on the detail page; sairDaEdicao hides it again.
    pnlRel->hide();
    despesaLayout->addWidget(pnlRel);
    diretaLayout->addWidget(despesa);
    PageControl1->addTab(direta, QStringLiteral("Administração Direta"));

    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    btnOK = botao("btnOK", QStringLiteral("&OK"), QString());
    btncancelar = botao("btncancelar", QStringLiteral("&Cancela"), QString());
    // Esc is the Cancela shortcut; eventFilter swallows it when it only closed an open list.
    btncancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    baixo->addWidget(btnOK);
    baixo->addWidget(btncancelar);
    layout->addLayout(baixo);

    connect(btnIncluir, &QPushButton::clicked, this, &TFParam::incluir);
    connect(btnAlterar, &QPushButton::clicked, this, &TFParam::alterar);
    connect(btnExcluir, &QPushButton::clicked, this, &TFParam::excluir);
    connect(btnOK, &QPushButton::clicked, this, &TFParam::ok);
    connect(btncancelar, &QPushButton::clicked, this, &TFParam::cancela);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFParam::paginaMudou);
    // The grids react only in browse mode: preencherGrades blocks their signals while rebuilding,
    // and entrarEmEdicao disables them. A new master row refills the detail grid from its first
    // row.
    connect(gridParsiops, &QTableWidget::currentCellChanged, this, [this] {
        if (m_estado == Estado::Navegando) {
            mostrarMestre();
            preencherGrades(gridParsiops->currentRow(), 0);
        }
    });
    connect(gridParsiopsRel, &QTableWidget::currentCellChanged, this, [this] {
        if (m_estado == Estado::Navegando)
            mostrarDetalhe();
    });

    // Opens on "Dados Gerais", where the first row of an empty table is entered.
    PageControl1->setCurrentIndex(0);
    ModoNavegacao(this);
    resize(640, 480);
    // Installed on the whole application, so the filter also sees key events sent to a pick list's
    // popup, which is a separate window from this dialog.
    qApp->installEventFilter(this);
}

bool TFParam::listaAberta() const
{
    // Any pick list of the dialog whose popup view is visible counts as open.
    for (const QComboBox *combo : findChildren<QComboBox *>())
        if (combo->view() && combo->view()->isVisible())
            return true;
    return false;
}

// Under X a key goes to the open list when it holds the keyboard and to the window with the focus when it
// does not (no window manager, keys sent by another program). Either way Esc first closes the list (as the
// override of the shortcuts) and then goes on as the Cancela button's shortcut or as a key press of this
// window, which would cancel the edit. Esc on an open list closes the list and nothing else.
bool TFParam::eventFilter(QObject *watched, QEvent *event)
{
    const bool esc = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
                     && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    // Only the first ShortcutOverride of an Esc with a list open sets the mark. The event still
    // goes on, so the list receives it and closes.
    if (event->type() == QEvent::ShortcutOverride && esc && !m_escFechaLista && listaAberta()) {
        // What follows of the same key comes in the same delivery: the mark lives until the event loop
        // runs again.
        m_escFechaLista = true;
        // A zero-delay timer clears the mark on the next pass of the event loop, after the rest of
        // the same key's delivery.
        QTimer::singleShot(0, this, [this] { m_escFechaLista = false; });
    } else if (m_escFechaLista
               && ((event->type() == QEvent::KeyPress && esc)
                   || (event->type() == QEvent::Shortcut && watched == btncancelar))) {
        // Swallowing the KeyPress keeps the dialog from rejecting, and swallowing the Shortcut
        // sent to Cancela keeps cancela from running.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Esc is the Cancela button's; the dialog must not close on it with a change pending.
void TFParam::reject()
{
    // While editing, Esc or closing the window only cancels the edit and the dialog stays open.
    if (editing())
        cancela();
    else
        QDialog::reject();
}

bool TFParam::Executar(QWidget *owner, firebird::Database &conexao, IDialogs &boxes, ShowFailure showFailure)
{
    // The dialog lives on the stack: exec() runs it modally and it is destroyed on return.
    TFParam window(owner, conexao, boxes, showFailure);
    try {
        // The tables are read before exec, so a read failure returns false without showing the
        // window.
        window.abrir();
    } catch (...) {
        window.mostrarFalha(std::current_exception());
        return false;
    }
    return window.exec() == QDialog::Accepted;
}

void TFParam::ModoNavegacao(QWidget *window)
{
    aplicarModo(window, false);
}

void TFParam::ModoEdicao(QWidget *window)
{
    aplicarModo(window, true);
}

void TFParam::abrir()
{
    ModoNavegacao(this);
    m_cad.reabrir();
    // Row 0 for both grids; preencherGrades clamps it and skips an empty table.
    preencherGrades(0, 0);
}

bool TFParam::paginaMestre() const
{
    return PageControl1->currentIndex() == 0;
}

sisadi::SiopsLinha TFParam::mestreAtual() const
{
    const int row = gridParsiops->currentRow();
    // An absent or out-of-range selection gives a default-constructed row.
    if (row < 0 || size_t(row) >= m_cad.parsiops().size())
        return {};
    return m_cad.parsiops()[size_t(row)];
}

sisadi::SiopsLinha TFParam::detalheAtual() const
{
    // With no current master, the default-constructed row is passed to CadSiops.
    const auto detalhes = m_cad.parsiopsRel(mestreAtual());
    const int row = gridParsiopsRel->currentRow();
    if (row < 0 || size_t(row) >= detalhes.size())
        return {};
    return detalhes[size_t(row)];
}

void TFParam::preencherGrades(int linhaMestre, int linhaDetalhe)
{
    {
        // Signals are blocked while the rows are rebuilt and the current cell is set, so the
        // currentCellChanged handlers do not run halfway through. The inputs are refreshed once,
        // at the end.
        const QSignalBlocker blocker(gridParsiops);
        const auto &mestres = m_cad.parsiops();
        gridParsiops->setRowCount(int(mestres.size()));
        for (size_t i = 0; i < mestres.size(); ++i) {
            gridParsiops->setItem(int(i), 0, new QTableWidgetItem(mestres[i].valor(QStringLiteral("UF"))));
            gridParsiops->setItem(int(i), 1, new QTableWidgetItem(mestres[i].valor(QStringLiteral("MUNICIPIO"))));
        }
        if (!mestres.empty())
            gridParsiops->setCurrentCell(std::clamp(linhaMestre, 0, int(mestres.size()) - 1), 0);
    }
    {
        const QSignalBlocker blocker(gridParsiopsRel);
        // Read after the master's current cell is set, so the details belong to the master now
        // selected.
        const auto detalhes = m_cad.parsiopsRel(mestreAtual());
        gridParsiopsRel->setRowCount(int(detalhes.size()));
        for (size_t i = 0; i < detalhes.size(); ++i)
            for (int c = 0; c < colunasGradeRel.size(); ++c)
                gridParsiopsRel->setItem(int(i), c, new QTableWidgetItem(detalhes[i].valor(colunasGradeRel[c])));
        // With no detail rows the current row is -1, so detalheAtual gives an empty row and
        // mostrarDetalhe shows blanks.
        if (!detalhes.empty())
            gridParsiopsRel->setCurrentCell(std::clamp(linhaDetalhe, 0, int(detalhes.size()) - 1), 0);
    }
    mostrarMestre();
    mostrarDetalhe();
}

void TFParam::mostrarMestre()
{
    const sisadi::SiopsLinha linha = mestreAtual();
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        it.value()->setText(linha.valor(it.key()));
}

void TFParam::mostrarDetalhe()
{
    const sisadi::SiopsLinha linha = detalheAtual();
    for (auto it = m_camposRel.cbegin(); it != m_camposRel.cend(); ++it)
        it.value()->setText(linha.valor(it.key()));
    // A TIPO value the list does not hold gives -1, which leaves no item selected.
    const int tipo = cbTipo->findText(linha.valor(QStringLiteral("TIPO")));
    cbTipo->setCurrentIndex(tipo);
}

// The row OK writes: the row in edit with what the clerk changed (a new row: everything shown).
sisadi::SiopsLinha TFParam::lerMestre() const
{
    // Starts from the row in edit, so columns no input shows, and columns whose input was left
    // unchanged, keep their values. For Incluir it starts from an empty row.
    sisadi::SiopsLinha linha = m_linhaEditada;
    for (QComboBox *combo : {cbUF, cbMunicipio})
        if (mudou(combo, combo->currentText()))
            linha.definir(combo->property(colunaProperty).toString(), combo->currentText());
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        tomar(linha, it.key(), it.value());
    return linha;
}

sisadi::SiopsLinha TFParam::lerDetalhe() const
{
    sisadi::SiopsLinha linha = m_linhaEditada;
    // A new detail row takes UF and MUNICIPIO from the master that was current when the edit
    // began, which links it to that master. In Alterar they come with the row as it was read.
    if (m_estado == Estado::Incluindo) {
        linha.definir(QStringLiteral("UF"), m_mestreEditado.valor(QStringLiteral("UF")));
        linha.definir(QStringLiteral("MUNICIPIO"), m_mestreEditado.valor(QStringLiteral("MUNICIPIO")));
    }
    for (auto it = m_camposRel.cbegin(); it != m_camposRel.cend(); ++it)
        tomar(linha, it.key(), it.value());
    if (mudou(cbTipo, cbTipo->currentText()))
        linha.definir(QStringLiteral("TIPO"), cbTipo->currentText());
    return linha;
}

void TFParam::entrarEmEdicao(Estado estado)
{
    ModoEdicao(this);
    m_estado = estado;
    // The row in edit stays the grids' current row: a click on another row must not retarget OK.
    gridParsiops->setEnabled(false);
    gridParsiopsRel->setEnabled(false);
    m_mestreEditado = mestreAtual();
    // Incluir starts from an empty row. Alterar starts from the master row or the current detail
    // row, depending on the page shown.
    m_linhaEditada = estado != Estado::Alterando ? sisadi::SiopsLinha{}
                     : paginaMestre()            ? m_mestreEditado
                                                 : detalheAtual();
}

void TFParam::sairDaEdicao()
{
    // The state goes back to browsing before the grids are enabled again, so their handlers act
    // once more.
    m_estado = Estado::Navegando;
    ModoNavegacao(this);
    gridParsiops->setEnabled(true);
    gridParsiopsRel->setEnabled(true);
    gbDadosCadastrais->hide();
    pnlRel->hide();
    // Values added by selecionarValor for this edit are taken back out of the lists.
    for (QComboBox *combo : {cbUF, cbMunicipio, cbTipo})
        retirarValoresDaEdicao(combo);
    m_mostrado.clear();
}

void TFParam::lembrarMostrado()
{
    // Taken after incluir or alterar has filled the inputs; mudou compares each input against this
    // snapshot.
    m_mostrado.clear();
    for (const QLineEdit *e : std::as_const(m_campos))
        m_mostrado.insert(e, e->text());
    for (const QLineEdit *e : std::as_const(m_camposRel))
        m_mostrado.insert(e, e->text());
    for (const QComboBox *combo : {cbUF, cbMunicipio, cbTipo})
        m_mostrado.insert(combo, combo->currentText());
}

bool TFParam::mudou(const QWidget *campo, const QString &texto) const
{
    // In Incluir every input counts as changed, so a new row gets every column, empty ones
    // included. In Alterar, a name still showing as it did when the edit began is not written, and
    // the row keeps its stored value.
    return m_estado == Estado::Incluindo || texto != m_mostrado.value(campo);
}

void TFParam::tomar(sisadi::SiopsLinha &linha, const QString &coluna, const QLineEdit *campo) const
{
    // A masked input, that is a telephone, is stored through telefone. An untouched mask therefore
    // becomes an empty value rather than bare punctuation.
    if (mudou(campo, campo->text()))
        linha.definir(coluna, campo->inputMask().isEmpty() ? campo->text() : telefone(campo));
}

void TFParam::incluir()
{
    entrarEmEdicao(Estado::Incluindo);
    if (paginaMestre()) {
        for (QLineEdit *e : std::as_const(m_campos))
            e->clear();
        // Both place lists hold their single default item at index 0.
        cbUF->setCurrentIndex(0);
        cbMunicipio->setCurrentIndex(0);
        gbDadosCadastrais->show();
        cbUF->setFocus();
    } else {
        for (QLineEdit *e : std::as_const(m_camposRel))
            e->clear();
        // With index -1 currentText() is empty. Since every input counts as changed in Incluir, a
        // type never picked is written as empty.
        cbTipo->setCurrentIndex(-1);
        pnlRel->show();
    }
    lembrarMostrado();
}

void TFParam::alterar()
{
    entrarEmEdicao(Estado::Alterando);
    if (paginaMestre()) {
        selecionarValor(cbUF, m_linhaEditada.valor(QStringLiteral("UF")));
        selecionarValor(cbMunicipio, m_linhaEditada.valor(QStringLiteral("MUNICIPIO")));
        gbDadosCadastrais->show();
        cbUF->setFocus();
    } else {
        selecionarValor(cbTipo, m_linhaEditada.valor(QStringLiteral("TIPO")));
        pnlRel->show();
    }
    lembrarMostrado();
}

// A telephone the clerk typed must fill the pattern (or be left empty): half a number reaches nobody.
bool TFParam::telefonesCompletos()
{
    struct Telefone
    {
        QLineEdit *campo;
        QString nome;
        int aba;
    };
    std::vector<Telefone> telefones;
    if (paginaMestre()) {
        telefones = {{campo(QStringLiteral("FONEREC")), QStringLiteral("Telefone (Receita)"), 0},
                     {campo(QStringLiteral("FONESAU")), QStringLiteral("Telefone (Despesa Saúde)"), 1},
                     {campo(QStringLiteral("FONESAN")), QStringLiteral("Telefone (Despesa Saneamento)"), 2}};
    } else {
        telefones = {{campoRel(QStringLiteral("FONE")), QStringLiteral("Telefone"), -1}};
    }
    for (const Telefone &t : telefones) {
        // A telephone is checked only when it changed and holds a digit. hasAcceptableInput tells
        // whether the digits the mask requires are all filled.
        if (!mudou(t.campo, t.campo->text()) || telefone(t.campo).isEmpty() || t.campo->hasAcceptableInput())
            continue;
        // Master telephones sit on the responsible-person tabs, so their tab is brought forward
        // before the focus moves. The detail telephone has no tab (-1).
        if (t.aba >= 0)
            pcResponsaveis->setCurrentIndex(t.aba);
        m_boxes.showMessage(QStringLiteral("%1 incompleto: \"%2\". Informe o número completo, como (11) 3333-4444, "
                                           "ou deixe o campo vazio.")
                                .arg(t.nome, t.campo->text()),
                            QStringLiteral("Atenção"), MessageIcon::Warning, MessageButtons::Ok);
        t.campo->setFocus();
        return false;
    }
    return true;
}

void TFParam::ok()
{
    // OK does nothing outside edit mode. An incomplete telephone keeps the row in edit with the
    // focus on that field.
    if (!editing() || !telefonesCompletos())
        return;
    // Remembered so the reload selects the same detail position again.
    const int linhaDetalhe = gridParsiopsRel->currentRow();
    // The master to reselect after the reload. It is the master current when the edit began, or
    // the master row just written, e.g. a new UF/MUNICIPIO pair.
    sisadi::SiopsLinha mestre = m_mestreEditado;
    try {
        if (paginaMestre()) {
            const sisadi::SiopsLinha nova = lerMestre();
            if (m_estado == Estado::Incluindo)
                m_cad.incluirParsiops(nova);
            else
                m_cad.alterarParsiops(m_linhaEditada, nova);
            mestre = nova;
        } else {
            const sisadi::SiopsLinha nova = lerDetalhe();
            if (m_estado == Estado::Incluindo)
                m_cad.incluirParsiopsRel(nova);
            else
                m_cad.alterarParsiopsRel(m_linhaEditada, nova);
        }
    } catch (...) {
        // Rolled back: the row stays in edit with what the clerk typed.
        mostrarFalha(std::current_exception());
        return;
    }
    // Saved: whatever the reading that follows meets, the row is no longer in edit.
    sairDaEdicao();
    recarregar(mestre, linhaDetalhe);
}

// Reads both tables again and shows the given master row; a failure reading is shown, the grids keep
// what they had.
void TFParam::recarregar(const sisadi::SiopsLinha &mestre, int linhaDetalhe)
{
    // Stays the current row when no reread master matches both UF and MUNICIPIO, or when the
    // reread throws.
    int linhaMestre = gridParsiops->currentRow();
    try {
        m_cad.reabrir();
        const auto &mestres = m_cad.parsiops();
        // When several rows share UF and MUNICIPIO, the last one matched is selected.
        for (size_t i = 0; i < mestres.size(); ++i)
            if (mestres[i].valor(QStringLiteral("UF")) == mestre.valor(QStringLiteral("UF"))
                && mestres[i].valor(QStringLiteral("MUNICIPIO")) == mestre.valor(QStringLiteral("MUNICIPIO")))
                linhaMestre = int(i);
    } catch (...) {
        mostrarFalha(std::current_exception());
    }
    preencherGrades(linhaMestre, linhaDetalhe);
}

void TFParam::cancela()
{
    sairDaEdicao();
    // Refilled after leaving edit: the current rows' stored values replace what was typed.
    mostrarMestre();
    mostrarDetalhe();
}

void TFParam::excluir()
{
    // The edit look is kept only while the question is open, so Incluir, Alterar and Excluir stay
    // disabled; m_estado stays Navegando.
    ModoEdicao(this);
    const bool mestre = paginaMestre();
    // With no current row on the page shown, nothing is deleted and no question is asked.
    const bool temLinha = mestre ? gridParsiops->currentRow() >= 0 : gridParsiopsRel->currentRow() >= 0;
    if (temLinha
        && m_boxes.showMessage(QStringLiteral("Deseja excluir o Parâmetro?"), QStringLiteral("Confirmação"),
                               MessageIcon::Question, MessageButtons::YesNo)
               == MessageAnswer::Yes) {
        // Taken before deleting; recarregar uses it to reselect. After a master is deleted no row
        // matches, so the selection stays at the same index, clamped.
        const sisadi::SiopsLinha atual = mestreAtual();
        const int linhaDetalhe = gridParsiopsRel->currentRow();
        bool excluido = false;
        try {
            if (mestre)
                m_cad.excluirParsiops(atual);
            else
                m_cad.excluirParsiopsRel(detalheAtual());
            excluido = true;
        } catch (...) {
            mostrarFalha(std::current_exception());
        }
        ModoNavegacao(this);
        if (excluido)
            recarregar(atual, linhaDetalhe);
        return;
    }
    ModoNavegacao(this);
}

void TFParam::paginaMudou(int index)
{
    // No page change while a row is in edit (OK acts on the page shown) nor while there is no master row.
    if (editing() || m_cad.parsiops().empty()) {
        const QSignalBlocker blocker(PageControl1);
        // The blocker keeps this setCurrentIndex from calling paginaMudou again. m_pagina holds
        // the last page that was accepted.
        PageControl1->setCurrentIndex(m_pagina);
        return;
    }
    m_pagina = index;
}

void TFParam::mostrarFalha(std::exception_ptr failure)
{
    // A supplied handler takes every failure; the message box below is used only when none was
    // given.
    if (m_showFailure) {
        m_showFailure(failure);
        return;
    }
    QString text;
    try {
        // Rethrowing is how the stored exception is inspected: a std::exception shows its what()
        // text, read as UTF-8, and anything else shows a generic message.
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Falha desconhecida ao gravar os dados.");
    }
    m_boxes.showMessage(text, QStringLiteral("Atenção"), MessageIcon::Error, MessageButtons::Ok);
}

} // namespace vediv::shell
