#include "shell/TFrmErro.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vediv::shell {

TFrmErro::TFrmErro(QWidget *parent)
    : QDialog(parent), m_memo(new QPlainTextEdit(this)), m_button(new QPushButton(QStringLiteral("Fechar")))
{
    setObjectName(QStringLiteral("FrmErro"));
    setWindowTitle(QStringLiteral("Listagem de Erros"));
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    // 640 x 354 with the frame of a desktop window: the client area is 632 x 320.
    resize(632, 320);

    m_memo->setObjectName(QStringLiteral("Memo1"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(48);
    m_button->setParent(panel);
    m_button->setObjectName(QStringLiteral("Button1"));
    m_button->setGeometry(536, 10, 79, 29);
    connect(m_button, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_memo, 1);
    layout->addWidget(panel);
}

void TFrmErro::showEvent(QShowEvent *event)
{
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace vediv::shell
