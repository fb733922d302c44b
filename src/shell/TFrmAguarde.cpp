#include "shell/TFrmAguarde.h"

#include "shell/ShellPictures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vediv::shell {

TFrmAguarde::TFrmAguarde(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_lblTitulo(new QLabel(QStringLiteral("  Aguarde..."), this)), m_progresso(new QProgressBar(this)),
      m_btnCancelar(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("FrmAguarde"));
    setWindowTitle(QStringLiteral("Aguarde...."));
    setFixedSize(639, 71);
    setWindowOpacity(235.0 / 255.0);

    auto *picture = new QLabel(this);
    picture->setPixmap(ShellPictures::hourglass());
    picture->setFixedSize(48, 48);

    m_lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont bold = m_lblTitulo->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    m_lblTitulo->setFont(bold);
    m_lblTitulo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    m_progresso->setObjectName(QStringLiteral("progresso"));
    m_progresso->setTextVisible(false);
    m_progresso->setFixedHeight(8);
    m_progresso->setValue(0);

    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // The strip never takes the focus from the window below: a click is what stops the task.
    m_btnCancelar->setFocusPolicy(Qt::NoFocus);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TFrmAguarde::cancelar);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 4, 12, 0);
    row->addWidget(picture);
    row->addWidget(m_lblTitulo, 1);
    row->addWidget(m_btnCancelar, 0, Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(row, 1);
    layout->addWidget(m_progresso);
}

TFrmAguarde::~TFrmAguarde()
{
    // Destroyed while shown (a task that failed): the cursor must not stay busy.
    restoreCursor();
}

void TFrmAguarde::showEvent(QShowEvent *event)
{
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    if (!m_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    QWidget::showEvent(event);
}

void TFrmAguarde::hideEvent(QHideEvent *event)
{
    restoreCursor();
    QWidget::hideEvent(event);
}

void TFrmAguarde::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0.0, Qt::black);
    gradient.setColorAt(1.0, ShellPictures::teal());
    p.fillRect(rect(), gradient);
}

void TFrmAguarde::restoreCursor()
{
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

} // namespace vediv::shell
