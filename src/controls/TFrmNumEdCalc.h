#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;
class QPushButton;

namespace vediv::controls {

class TEvNumEdit;

// The numeric field's pop-up four-function calculator: a small tool window that stays on top,
// works without precedence (each operator first applies the pending one), and can put its
// result back into the field.
class TFrmNumEdCalc : public QDialog
{
    Q_OBJECT

public:
    enum class TOperator { None, Plus, Minus, Times, Divide };

    // The longest number that can be typed.
    static constexpr int MaxEnter = 14;

    explicit TFrmNumEdCalc(TEvNumEdit &field);

    double ValBuffer() const { return m_valBuffer; }
    const QString &LastEnter() const { return m_lastEnter; }
    TOperator Operator() const { return m_operator; }
    bool EnterChanged() const { return m_enterChanged; }
    QString displayText() const;

    // Empties everything: ValBuffer 0, no number typed, no operator.
    void Reset();
    // Reset and fill from the field's value, shown in the plain form.
    void prepare(double value);

    // What the buttons and keys do.
    void digitPressed(QChar digit);
    void separatorPressed();
    void backspacePressed();
    void operatorPressed(TOperator pressed);
    void equalsPressed();
    void percentPressed();
    void signPressed();
    void clearEntryPressed();
    void clearAllPressed();
    void okPressed();
    void cancelPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPushButton *addButton(const QString &name, const QString &caption, int x, int y, int width = 27);
    double enteredNumber() const;
    void apply();
    void showResult();
    void setDisplay(const QString &text);

    TEvNumEdit &m_field;
    double m_valBuffer = 0.0;
    QString m_lastEnter;
    TOperator m_operator = TOperator::None;
    bool m_enterChanged = false;
    bool m_wasActive = false;
    bool m_dragging = false;
    QPoint m_dragOffset;

    QLabel *PanDisplay = nullptr;
    QPushButton *BtnCE = nullptr;
    QPushButton *BtnC = nullptr;
    QPushButton *BtnSgn = nullptr;
    QPushButton *BtnPerc = nullptr;
    QPushButton *BtnMult = nullptr;
    QPushButton *BtnDiv = nullptr;
    QPushButton *BtnSub = nullptr;
    QPushButton *BtnAdd = nullptr;
    QPushButton *BtnSep = nullptr;
    QPushButton *BtnRes = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnDigit[10] = {};
};

} // namespace vediv::controls
