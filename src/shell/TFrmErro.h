#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vediv::shell {

// The error-list window: the caller clears Memo1, adds its lines and shows it modally.
class TFrmErro : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmErro(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1() const { return m_memo; }
    QPushButton *Button1() const { return m_button; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_memo;
    QPushButton *m_button;
};

} // namespace vediv::shell
