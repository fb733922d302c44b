#include "controls/TFrmNumEdCalc.h"

#include "controls/NumberForms.h"
#include "controls/TEvNumEdit.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace vediv::controls {

namespace {

const QColor red(0xFF, 0x00, 0x00);
const QColor maroon(0x80, 0x00, 0x00);

void colourCaption(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

TFrmNumEdCalc::TFrmNumEdCalc(TEvNumEdit &field) : QDialog(&field), m_field(field)
{
    setObjectName(QStringLiteral("FrmNumEdCalc"));
    setWindowTitle(QStringLiteral("Calculadora"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(124, 166);
    // Modal to the field's window, like the suite's other pop-ups.
    setWindowModality(Qt::WindowModal);

    PanDisplay = new QLabel(QStringLiteral("0"), this);
    PanDisplay->setObjectName(QStringLiteral("PanDisplay"));
    PanDisplay->setGeometry(2, 2, 120, 21);
    PanDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PanDisplay->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanDisplay->setMargin(2);
    QFont bold = PanDisplay->font();
    bold.setBold(true);
    PanDisplay->setFont(bold);
    // Dragging the display moves the window, like its background.
    PanDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);

    const int columns[] = {2, 33, 64, 95};
    BtnCE = addButton(QStringLiteral("BtnCE"), QStringLiteral("CE"), columns[0], 26);
    BtnC = addButton(QStringLiteral("BtnC"), QStringLiteral("C"), columns[1], 26);
    BtnSgn = addButton(QStringLiteral("BtnSgn"), QStringLiteral("±"), columns[2], 26);
    BtnPerc = addButton(QStringLiteral("BtnPerc"), QStringLiteral("%"), columns[3], 26);
    const int digitRows[3] = {48, 70, 92};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const int digit = (2 - row) * 3 + column + 1;
            BtnDigit[digit] = addButton(QStringLiteral("Btn") + QString::number(digit), QString::number(digit),
                                        columns[column], digitRows[row]);
        }
    BtnMult = addButton(QStringLiteral("BtnMult"), QStringLiteral("×"), columns[3], 48);
    BtnDiv = addButton(QStringLiteral("BtnDiv"), QStringLiteral("÷"), columns[3], 70);
    BtnSub = addButton(QStringLiteral("BtnSub"), QStringLiteral("−"), columns[3], 92);
    BtnDigit[0] = addButton(QStringLiteral("Btn0"), QStringLiteral("0"), columns[0], 114);
    BtnSep = addButton(QStringLiteral("BtnSep"), QString(NumberForms::decimalSeparator()), columns[1], 114);
    BtnRes = addButton(QStringLiteral("BtnRes"), QStringLiteral("="), columns[2], 114);
    BtnAdd = addButton(QStringLiteral("BtnAdd"), QStringLiteral("+"), columns[3], 114);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(2, 137, 120, 4);
    BtnCancel = addButton(QStringLiteral("BtnCancel"), QStringLiteral("&Cancelar"), 2, 145, 58);
    BtnOK = addButton(QStringLiteral("BtnOK"), QStringLiteral("&OK"), 64, 145, 58);

    colourCaption(BtnCE, red);
    colourCaption(BtnC, red);
    colourCaption(BtnRes, maroon);

    for (int digit = 0; digit <= 9; ++digit)
        connect(BtnDigit[digit], &QPushButton::clicked, this, [this, digit] { digitPressed(QChar(u'0' + digit)); });
    connect(BtnSep, &QPushButton::clicked, this, &TFrmNumEdCalc::separatorPressed);
    connect(BtnAdd, &QPushButton::clicked, this, [this] { operatorPressed(TOperator::Plus); });
    connect(BtnSub, &QPushButton::clicked, this, [this] { operatorPressed(TOperator::Minus); });
    connect(BtnMult, &QPushButton::clicked, this, [this] { operatorPressed(TOperator::Times); });
    connect(BtnDiv, &QPushButton::clicked, this, [this] { operatorPressed(TOperator::Divide); });
    connect(BtnPerc, &QPushButton::clicked, this, &TFrmNumEdCalc::percentPressed);
    connect(BtnRes, &QPushButton::clicked, this, &TFrmNumEdCalc::equalsPressed);
    connect(BtnCE, &QPushButton::clicked, this, &TFrmNumEdCalc::clearEntryPressed);
    connect(BtnC, &QPushButton::clicked, this, &TFrmNumEdCalc::clearAllPressed);
    connect(BtnSgn, &QPushButton::clicked, this, &TFrmNumEdCalc::signPressed);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmNumEdCalc::cancelPressed);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmNumEdCalc::okPressed);
}

QPushButton *TFrmNumEdCalc::addButton(const QString &name, const QString &caption, int x, int y, int width)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(x, y, width, 19);
    // Keys belong to the window, which handles them before any button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

QString TFrmNumEdCalc::displayText() const
{
    return PanDisplay->text();
}

void TFrmNumEdCalc::setDisplay(const QString &text)
{
    PanDisplay->setText(text);
}

void TFrmNumEdCalc::Reset()
{
    m_valBuffer = 0.0;
    m_lastEnter.clear();
    m_operator = TOperator::None;
    m_enterChanged = false;
}

void TFrmNumEdCalc::prepare(double value)
{
    Reset();
    m_valBuffer = value;
    setDisplay(NumberForms::plainForm(value));
}

double TFrmNumEdCalc::enteredNumber() const
{
    if (m_lastEnter.isEmpty())
        return 0.0;
    QString number = m_lastEnter;
    number.replace(NumberForms::decimalSeparator(), QLatin1Char('.'));
    number.replace(QLatin1Char('E'), QLatin1Char('e'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // A lone separator or sign reads as the field reads it (0), not as an error.
    return ok ? value : NumberForms::TextToValue(m_lastEnter);
}

void TFrmNumEdCalc::digitPressed(QChar digit)
{
    if (m_lastEnter.size() >= MaxEnter)
        return;
    m_lastEnter += digit;
    m_enterChanged = true;
    setDisplay(m_lastEnter);
}

void TFrmNumEdCalc::separatorPressed()
{
    if (m_lastEnter.contains(NumberForms::decimalSeparator()))
        return;
    digitPressed(NumberForms::decimalSeparator());
}

void TFrmNumEdCalc::backspacePressed()
{
    if (m_lastEnter.isEmpty())
        return;
    m_lastEnter.chop(1);
    setDisplay(m_lastEnter.isEmpty() ? QStringLiteral("0") : m_lastEnter);
}

void TFrmNumEdCalc::apply()
{
    const double x = enteredNumber();
    switch (m_operator) {
    case TOperator::Plus:
        m_valBuffer += x;
        break;
    case TOperator::Minus:
        m_valBuffer -= x;
        break;
    case TOperator::Times:
        m_valBuffer *= x;
        break;
    case TOperator::Divide:
        if (x == 0.0) {
            Reset();
            setDisplay(QStringLiteral("E"));
        } else {
            m_valBuffer /= x;
        }
        break;
    case TOperator::None:
        break;
    }
}

void TFrmNumEdCalc::showResult()
{
    if (displayText() == QLatin1String("E"))
        return;
    setDisplay(std::fabs(m_valBuffer) >= 1e15 ? QStringLiteral("E") : NumberForms::plainForm(m_valBuffer));
}

void TFrmNumEdCalc::operatorPressed(TOperator pressed)
{
    if (m_enterChanged && m_operator != TOperator::None) {
        apply();
        showResult();
        m_lastEnter.clear();
    } else if (m_valBuffer == 0.0 || !m_lastEnter.isEmpty()) {
        m_valBuffer = enteredNumber();
        m_lastEnter.clear();
    }
    m_operator = pressed;
    m_enterChanged = false;
}

void TFrmNumEdCalc::equalsPressed()
{
    if (!m_enterChanged || m_operator == TOperator::None)
        return;
    apply();
    showResult();
    m_lastEnter.clear();
    m_operator = TOperator::None;
    m_enterChanged = false;
}

void TFrmNumEdCalc::percentPressed()
{
    if (m_lastEnter.isEmpty())
        return;
    m_lastEnter = NumberForms::plainForm(enteredNumber() / 100.0 * m_valBuffer).left(MaxEnter);
    setDisplay(m_lastEnter);
}

void TFrmNumEdCalc::signPressed()
{
    if (m_valBuffer == 0.0 || !m_lastEnter.isEmpty()) {
        if (m_lastEnter.isEmpty())
            return;
        if (m_lastEnter.startsWith(QLatin1Char('-')))
            m_lastEnter.remove(0, 1);
        else
            m_lastEnter.prepend(QLatin1Char('-'));
        setDisplay(m_lastEnter);
    } else {
        m_valBuffer = -m_valBuffer;
        showResult();
    }
}

void TFrmNumEdCalc::clearEntryPressed()
{
    m_lastEnter.clear();
    setDisplay(QStringLiteral("0"));
}

void TFrmNumEdCalc::clearAllPressed()
{
    Reset();
    setDisplay(QStringLiteral("0"));
}

void TFrmNumEdCalc::okPressed()
{
    if (displayText() != QLatin1String("E"))
        m_field.acceptCalculatorText(displayText());
    accept();
}

void TFrmNumEdCalc::cancelPressed()
{
    reject();
}

void TFrmNumEdCalc::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    QPushButton *button = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || c == QLatin1Char('='))
        button = BtnRes;
    else if (key == Qt::Key_Escape)
        button = BtnCE;
    else if (key == Qt::Key_Backspace) {
        backspacePressed();
        event->accept();
        return;
    } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        button = BtnDigit[c.unicode() - u'0'];
    else if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QChar(0x00B7) || key == Qt::Key_periodcentered)
        button = BtnSep;
    else if (c == QLatin1Char('+'))
        button = BtnAdd;
    else if (c == QLatin1Char('-'))
        button = BtnSub;
    else if (c == QLatin1Char('*'))
        button = BtnMult;
    else if (c == QLatin1Char('/'))
        button = BtnDiv;
    else if (c == QLatin1Char('%'))
        button = BtnPerc;
    else if (c == QLatin1Char('L') || c == QLatin1Char('l'))
        button = BtnC;
    else if (c == QLatin1Char('T') || c == QLatin1Char('t'))
        button = BtnSgn;
    else if (c == QLatin1Char('C') || c == QLatin1Char('c'))
        button = BtnCancel;
    else if (c == QLatin1Char('O') || c == QLatin1Char('o'))
        button = BtnOK;
    if (button) {
        button->click();
        event->accept();
        return;
    }
    event->ignore();
}

void TFrmNumEdCalc::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    const bool active = isActiveWindow();
    if (m_wasActive && !active && isVisible() && m_field.AutoHideCalculator())
        reject();
    m_wasActive = active;
}

void TFrmNumEdCalc::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TFrmNumEdCalc::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void TFrmNumEdCalc::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

} // namespace vediv::controls
