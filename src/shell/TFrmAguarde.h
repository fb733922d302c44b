#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vediv::shell {

// The wait window: a borderless strip on top of everything, centred on the screen, shown while a
// long task runs. While it is visible the screen shows the busy cursor. Its "Cancelar" asks the task
// to stop (cancelar()); the task's owner decides what that means.
class TFrmAguarde : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmAguarde(QWidget *parent = nullptr);
    ~TFrmAguarde() override;

    QLabel *lblTitulo() const { return m_lblTitulo; }
    QProgressBar *progresso() const { return m_progresso; }
    QPushButton *btnCancelar() const { return m_btnCancelar; }

signals:
    void cancelar();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restoreCursor();

    QLabel *m_lblTitulo;
    QProgressBar *m_progresso;
    QPushButton *m_btnCancelar;
    bool m_cursorSet = false;
};

} // namespace vediv::shell
