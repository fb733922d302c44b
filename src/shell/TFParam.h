#pragma once

#include "sisadi/CadSiops.h"

#include <QDialog>
#include <QHash>

#include <exception>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace vediv::firebird {
class Database;
}

namespace vediv {
class IDialogs;
}

namespace vediv::shell {

// The SIOPS registration window: the state/municipality rows with the people responsible for the
// return ("Dados Gerais") and their direct-administration institutions ("Administração Direta").
// A change is written only on OK, whole or not at all; a change the database refuses keeps the row in
// edit with what was typed and shows the reason.
class TFParam : public QDialog
{
    Q_OBJECT
public:
    // Shows a failure to the clerk (the application's error handler); empty: its plain text in a box.
    using ShowFailure = std::function<void(std::exception_ptr)>;

    TFParam(QWidget *owner, firebird::Database &conexao, IDialogs &boxes, ShowFailure showFailure = {});

    // Creates the window, reads both tables, shows it modally. True only for the OK result, which none of
    // its buttons sets. A failure while reading reaches showFailure and the window is not shown.
    static bool Executar(QWidget *owner, firebird::Database &conexao, IDialogs &boxes, ShowFailure showFailure = {});

    // Browse and edit modes of every control of a window; an empty window does nothing.
    static void ModoNavegacao(QWidget *window);
    static void ModoEdicao(QWidget *window);

    // Reads both tables again and shows the first row (the opening step).
    void abrir();

    void incluir();
    void alterar();
    void ok();
    void cancela();
    void excluir();

    bool editing() const { return m_estado != Estado::Navegando; }
    sisadi::CadSiops &dados() { return m_cad; }

    QTabWidget *PageControl1 = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btncancelar = nullptr;
    QTabWidget *pcResponsaveis = nullptr;
    QTableWidget *gridParsiops = nullptr;
    QGroupBox *gbDadosCadastrais = nullptr;
    QComboBox *cbUF = nullptr;
    QComboBox *cbMunicipio = nullptr;
    QTableWidget *gridParsiopsRel = nullptr;
    QWidget *pnlRel = nullptr;
    QComboBox *cbTipo = nullptr;

    // The input bound to a column of the page's table ("FONEREC", "INSTITUICAO", ...).
    QLineEdit *campo(const QString &coluna) const { return m_campos.value(coluna); }
    QLineEdit *campoRel(const QString &coluna) const { return m_camposRel.value(coluna); }

    // The text a telephone field stores: its punctuation kept, empty when no digit was typed.
    static QString telefone(const QLineEdit *field);
    static void definirMascaraTelefone(QLineEdit *field);

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Estado { Navegando, Incluindo, Alterando };

    // True while a pick list of this window is open.
    bool listaAberta() const;
    void entrarEmEdicao(Estado estado);
    void sairDaEdicao();
    void lembrarMostrado();
    bool mudou(const QWidget *campo, const QString &texto) const;
    void tomar(sisadi::SiopsLinha &linha, const QString &coluna, const QLineEdit *campo) const;
    bool telefonesCompletos();
    void recarregar(const sisadi::SiopsLinha &mestre, int linhaDetalhe);

    bool paginaMestre() const;
    void mostrarMestre();
    void mostrarDetalhe();
    void preencherGrades(int linhaMestre, int linhaDetalhe);
    sisadi::SiopsLinha mestreAtual() const;
    sisadi::SiopsLinha detalheAtual() const;
    sisadi::SiopsLinha lerMestre() const;
    sisadi::SiopsLinha lerDetalhe() const;
    void mostrarFalha(std::exception_ptr failure);
    void paginaMudou(int index);

    sisadi::CadSiops m_cad;
    IDialogs &m_boxes;
    ShowFailure m_showFailure;
    Estado m_estado = Estado::Navegando;
    // The row put in edit (Alterar) and its master, as read when the edit began: OK writes that row,
    // whatever row the grids may show.
    sisadi::SiopsLinha m_linhaEditada;
    sisadi::SiopsLinha m_mestreEditado;
    // What each input showed when the edit began: an input left as it was keeps the row's value.
    QHash<const QWidget *, QString> m_mostrado;
    int m_pagina = 0;
    // Esc closed an open pick list: its key press, which follows, is not the Cancela button's.
    bool m_escFechaLista = false;
    QHash<QString, QLineEdit *> m_campos;
    QHash<QString, QLineEdit *> m_camposRel;
};

} // namespace vediv::shell
