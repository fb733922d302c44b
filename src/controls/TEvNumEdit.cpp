#include "controls/TEvNumEdit.h"

#include "controls/Beep.h"
#include "controls/NumberForms.h"
#include "controls/TEvBtnNumEdit.h"
#include "controls/TFrmNumEdCalc.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vediv::controls {

namespace {

constexpr ushort ctrlC = 3;
constexpr ushort backspaceKey = 8;
constexpr ushort enterKey = 13;
constexpr ushort ctrlV = 22;
constexpr ushort ctrlX = 24;
constexpr ushort escKey = 27;
// The space QLineEdit keeps between its contents rectangle and the text, on each side.
constexpr int textMargin = 2;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The edit's own entry of a standard menu: by its object name where Qt gives one (6.5 on), else by its
// caption, which comes from the same translation as the edit's ("&Paste\tCtrl+V").
bool isStandardAction(const QAction *action, const char *name, const char *caption)
{
    return action->objectName() == QLatin1String(name)
           || action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr(caption);
}

} // namespace

TEvNumEdit::TEvNumEdit(QWidget *parent) : QLineEdit(parent)
{
    m_button = new TEvBtnNumEdit(this);
    connect(m_button, &QAbstractButton::clicked, this, [this] { buttonClick(); });
    // Dropped text would pass by the key rules.
    setAcceptDrops(false);
    // Any edit after an ambiguous amount starts a new reading: what the clerk types next is read as typed.
    connect(this, &QLineEdit::textEdited, this, [this] { m_ambiguousInField = false; });
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(NumberForms::fixedForm(0.0, m_decimals));
    layoutButton();
}

TEvNumEdit::~TEvNumEdit()
{
    delete m_calculator;
}

double TEvNumEdit::TextToValue(const QString &text)
{
    return NumberForms::TextToValue(text);
}

double TEvNumEdit::Value() const
{
    return TextToValue(text());
}

void TEvNumEdit::setValue(double value)
{
    forgetAmbiguous();
    setText(NumberForms::fixedForm(value, m_decimals));
    selectAllIfEditing();
    update();
}

std::optional<Money> TEvNumEdit::moneyValue() const
{
    const std::optional<Money> amount = NumberForms::textToMoney(text());
    if (!amount)
        return std::nullopt;
    return NumberForms::roundMoney(*amount, m_decimals);
}

void TEvNumEdit::setDecimals(int decimals)
{
    const double value = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    setText(NumberForms::fixedForm(value, m_decimals));
    selectAllIfEditing();
    update();
}

void TEvNumEdit::setShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

void TEvNumEdit::setShowButton(bool show)
{
    m_showButton = show;
    layoutButton();
    update();
}

void TEvNumEdit::setAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    const Qt::Alignment horizontal = alignment == TAlignment::taLeftJustify ? Qt::AlignLeft
                                     : alignment == TAlignment::taCenter    ? Qt::AlignHCenter
                                                                            : Qt::AlignRight;
    QLineEdit::setAlignment(horizontal | Qt::AlignVCenter);
    update();
}

bool TEvNumEdit::EnabledBtn() const
{
    return m_enabledBtn;
}

void TEvNumEdit::setEnabledBtn(bool enabled)
{
    m_enabledBtn = enabled;
    m_button->setEnabled(enabled);
}

QString TEvNumEdit::HintBtn() const
{
    return m_button->toolTip();
}

void TEvNumEdit::setHintBtn(const QString &hint)
{
    m_button->setToolTip(hint);
}

QPixmap TEvNumEdit::Glyph() const
{
    return m_button->glyph();
}

void TEvNumEdit::setGlyph(const QPixmap &glyph)
{
    m_button->setGlyph(glyph);
}

QString TEvNumEdit::shownText() const
{
    // An amount in doubt is shown as typed: formatted, it would read as one of its two meanings.
    if (m_editing || isAmbiguous())
        return text();
    return m_showSeparator ? NumberForms::groupedForm(Value(), m_decimals)
                           : NumberForms::fixedForm(Value(), m_decimals);
}

void TEvNumEdit::selectAllIfEditing()
{
    if (hasFocus())
        selectAll();
}

void TEvNumEdit::rewriteFixed()
{
    setText(NumberForms::fixedForm(Value(), m_decimals));
}

bool TEvNumEdit::allSelected() const
{
    return !text().isEmpty() && selectedText().size() == text().size();
}

// ---------------------------------------------------------------------------------------------
// Keys

void TEvNumEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QChar typed;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        typed = QChar(enterKey);
    } else if (key == Qt::Key_Escape) {
        typed = QChar(escKey);
    } else if (key == Qt::Key_Backspace) {
        typed = QChar(backspaceKey);
    } else if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && key >= Qt::Key_A
               && key <= Qt::Key_Z) {
        // Control letters arrive as their control characters (Ctrl+C is 3, Ctrl+V 22, Ctrl+X 24).
        typed = QChar(ushort(key - Qt::Key_A + 1));
    } else if (event->text().size() == 1 && event->text().at(0).isPrint()) {
        typed = event->text().at(0);
    } else {
        // Moving, selecting and deleting keys work as in any edit; the other ways of pasting go
        // through the field's paste, and undo would bring back texts the rules never saw.
        if (event->matches(QKeySequence::Paste)) {
            pasteNumber();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();

    // Rule 1: Enter and Esc belong to the window (its default and cancel buttons).
    if (typed.unicode() == enterKey || typed.unicode() == escKey) {
        QWidget *target = window();
        if (target && target != this) {
            QKeyEvent forwarded(QEvent::KeyPress, key, modifiers, event->text());
            QCoreApplication::sendEvent(target, &forwarded);
        }
        return;
    }
    if (isReadOnly()) {
        // A read-only field only lets its text be copied.
        if (typed.unicode() == ctrlC)
            copy();
        return;
    }
    if (isAmbiguous() && text() == m_ambiguousTyped && !m_ambiguousKeyText.isEmpty()) {
        // The amount shown as typed holds a full stop no key rule put there: the key works on the text the
        // rules made of it, as if it had never been shown.
        const bool all = allSelected();
        setText(m_ambiguousKeyText);
        m_ambiguousFieldText = m_ambiguousKeyText;
        if (all)
            selectAll();
    }
    const QChar original = typed;
    const bool separatorBefore = text().contains(NumberForms::decimalSeparator()) && !allSelected();
    const bool typedAtEnd = !hasSelectedText() && cursorPosition() == text().size();
    if (keyRules(typed))
        performKey(typed);
    trackFullStopDigits(original, separatorBefore, typedAtEnd);
}

// Collects the digits typed at the end after a full stop that became the separator: exactly three
// make the amount ambiguous (anything else typed ends the count).
void TEvNumEdit::trackFullStopDigits(QChar original, bool separatorBefore, bool typedAtEnd)
{
    const QChar separator = NumberForms::decimalSeparator();
    if (original == QLatin1Char('.') && !separatorBefore && text().endsWith(separator)
        && text().count(separator) == 1) {
        m_digitsAfterFullStop = QString();
        return;
    }
    if (!m_digitsAfterFullStop)
        return;
    if (!isDigit(original) || !typedAtEnd) {
        m_digitsAfterFullStop.reset();
        return;
    }
    // Digits the key rules refuse (the places are full) count too: they are what the clerk typed.
    QString &digits = *m_digitsAfterFullStop;
    digits += original;
    if (digits.size() > 3) {
        // "80.5000" is no thousands: only exactly three digits are in doubt.
        m_ambiguousInField = false;
        return;
    }
    if (digits.size() < 3)
        return;
    // Told when the clerk tries to leave the field (a fourth digit may still follow).
    m_ambiguousTyped = text().left(text().indexOf(separator)) + QLatin1Char('.') + digits;
    m_ambiguousFieldText = text();
    m_ambiguousInField = true;
}

bool TEvNumEdit::isAmbiguous() const
{
    return m_ambiguousInField && text() == m_ambiguousFieldText;
}

bool TEvNumEdit::refuseIfAmbiguous()
{
    if (!isAmbiguous())
        return false;
    // The field shows what the report quotes: the amount as it was typed.
    if (text() != m_ambiguousTyped) {
        m_ambiguousKeyText = text();
        setText(m_ambiguousTyped);
        m_ambiguousFieldText = m_ambiguousTyped;
    }
    selectAllIfEditing();
    update();
    reportAmbiguous();
    return true;
}

void TEvNumEdit::reportAmbiguous()
{
    if (m_onAmbiguous)
        m_onAmbiguous(*this);
    else
        Beep::play();
}

void TEvNumEdit::forgetAmbiguous()
{
    m_digitsAfterFullStop.reset();
    m_ambiguousInField = false;
    m_ambiguousFieldText.clear();
    m_ambiguousTyped.clear();
    m_ambiguousKeyText.clear();
}

bool TEvNumEdit::keyRules(QChar &key)
{
    const QChar separator = NumberForms::decimalSeparator();
    const ushort code = key.unicode();

    // Rule 2: C is the button.
    if ((key == QLatin1Char('C') || key == QLatin1Char('c')) && m_enabledBtn) {
        buttonClick();
        return false;
    }

    const double value = Value();
    const bool selection = hasSelectedText();
    // Rule 3: what would not be visible is dropped without a sound.
    const bool numberKey = isDigit(key) || key == QLatin1Char(',') || key == QLatin1Char('.')
                           || key == QLatin1Char('-');
    if (numberKey && !selection && !fitsInTextArea(key) && !(key == QLatin1Char('-') && value < 0))
        return false;

    // Rule 4: the filter.
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = separator;
    const bool allowed = isDigit(key) || key == separator || key == QLatin1Char('-') || code == backspaceKey
                         || code == ctrlC || code == ctrlV || code == ctrlX;
    const int caret = selection ? selectionStart() : cursorPosition();
    if (!allowed || (value < 0 && !selection && caret == 0 && key != QLatin1Char('-'))
        || (key == separator && m_decimals == 0)) {
        Beep::play();
        return false;
    }

    // Rule 5: minus toggles the sign unless it replaces the whole text.
    if (key == QLatin1Char('-')) {
        if (allSelected())
            return true;
        if (value > 0) {
            setCursorPosition(0);
            insert(QStringLiteral("-"));
            setCursorPosition(caret + 1);
        } else if (value < 0) {
            setSelection(0, 1);
            del();
            setCursorPosition(std::max(0, caret - 1));
        }
        return false;
    }

    // Rule 6: one decimal separator, with at most Decimals places after it.
    if (key == separator) {
        const qsizetype existing = text().indexOf(separator);
        if (existing >= 0 && !allSelected()) {
            setCursorPosition(int(existing) + 1);
            return false;
        }
        if (!allSelected() && text().size() - caret > m_decimals) {
            const int keep = caret + m_decimals;
            const int selectionLength = selection ? int(selectedText().size()) : 0;
            setSelection(keep, int(text().size()) - keep);
            del();
            if (selectionLength > 0)
                setSelection(caret, std::min(selectionLength, int(text().size()) - caret));
            else
                setCursorPosition(caret);
        }
        return true;
    }

    // Rule 7: a full decimal part takes a new digit by dropping its last one, or refuses it at
    // the end. Copy, paste and cut are no digits: copying or cutting nothing must not drop one.
    const qsizetype separatorAt = text().indexOf(separator) + 1; // counted from 1; 0 when none
    const bool controlAction = code == ctrlC || code == ctrlV || code == ctrlX;
    if (separatorAt > 0 && !selection && caret >= separatorAt && text().size() - separatorAt >= m_decimals
        && code != backspaceKey && !controlAction) {
        if (caret < text().size()) {
            setSelection(int(text().size()) - 1, 1);
            del();
            setCursorPosition(caret);
        } else {
            Beep::play();
            return false;
        }
    }
    return true;
}

void TEvNumEdit::performKey(QChar key)
{
    switch (key.unicode()) {
    case backspaceKey:
        backspace();
        break;
    case ctrlC:
        copy();
        break;
    case ctrlV:
        pasteNumber();
        break;
    case ctrlX:
        cut();
        break;
    default:
        insert(QString(key));
        break;
    }
    update();
}

QRect TEvNumEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

bool TEvNumEdit::fitsInTextArea(QChar key) const
{
    const QFontMetrics metrics(font());
    const int room = textArea().width() - 2 * textMargin - metrics.horizontalAdvance(text()) - 3;
    return metrics.horizontalAdvance(key) <= room;
}

void TEvNumEdit::pasteNumber()
{
    pasteNumber(QClipboard::Clipboard);
}

void TEvNumEdit::pasteNumber(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString clipboard = QGuiApplication::clipboard()->text(mode);
    if (clipboard.isEmpty())
        return;
    if (NumberForms::pasteInDoubt(clipboard)) {
        // "80.000" read with the system's separators is 80 000 or 80, and the point of "12.5" separates no
        // thousands: neither is guessed.
        m_ambiguousTyped = clipboard.trimmed();
        m_ambiguousInField = false;
        reportAmbiguous();
        return;
    }
    const QString plain = NumberForms::plainForm(TextToValue(clipboard));
    selectAll();
    del();
    // Each character is typed at the end, where it goes: typed at the start, the separator's rule
    // would cut the integer digits already pasted ("80000,01" would become "80,01").
    for (QChar c : plain) {
        setCursorPosition(int(text().size()));
        QChar key = c;
        if (keyRules(key)) {
            setCursorPosition(int(text().size()));
            insert(QString(key));
        }
    }
    setCursorPosition(int(text().size()));
    update();
}

void TEvNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (isStandardAction(action, "edit-paste", "&Paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { pasteNumber(); });
        } else if (isStandardAction(action, "edit-undo", "&Undo") || isStandardAction(action, "edit-redo", "&Redo")) {
            action->setVisible(false);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---------------------------------------------------------------------------------------------
// Focus

void TEvNumEdit::focusInEvent(QFocusEvent *event)
{
    // Coming back to the window (after the calculator, another program) is no new entry.
    const bool entering = !m_editing;
    if (entering) {
        m_editing = true;
        m_originalValue = Value();
        if (isAmbiguous()) {
            // Left hidden with an amount in doubt: it is still the text to correct.
            m_digitsAfterFullStop.reset();
        } else {
            forgetAmbiguous();
            rewriteFixed();
        }
    }
    QLineEdit::focusInEvent(event);
    if (entering) {
        selectAll();
        m_selectAllOnMouseUp = event->reason() == Qt::MouseFocusReason;
        emit entered();
    }
    update();
}

void TEvNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_selectAllOnMouseUp = false;
    // Another window taking the activation, or a pop-up menu, leaves the field in editing.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        update();
        return;
    }
    if (m_editing)
        leave();
}

void TEvNumEdit::leave()
{
    if (refuseIfAmbiguous()) {
        if (isVisible()) {
            selectAll();
            setFocus(Qt::OtherFocusReason);
            return;
        }
        // A hidden field cannot keep the focus (asked for, it would take it back once shown, and refuse
        // again as the clerk moves on): it stops editing with the amount as typed, still in doubt.
        m_editing = false;
        update();
        emit exited();
        return;
    }
    const double value = Value();
    rewriteFixed();
    setModified(value != m_originalValue);
    if ((m_minValue != 0.0 || m_maxValue != 0.0) && (value < m_minValue || value > m_maxValue)) {
        if (m_onOutOfRange)
            m_onOutOfRange(*this);
        else
            Beep::play();
        selectAll();
        setFocus(Qt::OtherFocusReason);
        if (hasFocus() || isVisible())
            return;
        // A hidden field cannot keep the focus; it stops editing like any other.
    }
    m_editing = false;
    update();
    emit exited();
}

void TEvNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectAllOnMouseUp)
        selectAll();
}

void TEvNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X selection: through the same rules as any other paste.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        if (!isReadOnly()) {
            deselect();
            pasteNumber(QClipboard::Selection);
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectAllOnMouseUp) {
        selectAll();
        m_selectAllOnMouseUp = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing and layout

void TEvNumEdit::paintEvent(QPaintEvent *event)
{
    if (m_editing) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect area = textArea().adjusted(textMargin, 0, -textMargin, 0);
    const Qt::Alignment horizontal = m_alignment == TAlignment::taLeftJustify ? Qt::AlignLeft
                                     : m_alignment == TAlignment::taCenter    ? Qt::AlignHCenter
                                                                              : Qt::AlignRight;
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), shownText());
}

void TEvNumEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutButton();
}

void TEvNumEdit::layoutButton()
{
    if (!m_showButton) {
        m_button->setGeometry(0, 0, 0, 0);
        m_button->hide();
        setTextMargins(0, 0, 0, 0);
        return;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const int clientWidth = width() - 2 * frame;
    const int clientHeight = height() - 2 * frame;
    // A square as high as the client area at its right edge; the text ends 2 pixels before it.
    const int panelLeft = clientWidth - clientHeight - 1;
    m_button->setGeometry(frame + panelLeft + 1, frame, clientHeight, clientHeight);
    m_button->show();
    setTextMargins(0, 0, clientWidth - panelLeft + 2, 0);
}

// ---------------------------------------------------------------------------------------------
// Button and calculator

void TEvNumEdit::buttonClick()
{
    // A read-only field's value never changes by the clerk's hand, the calculator's included.
    if (isReadOnly())
        return;
    if (m_onBtnClick)
        m_onBtnClick(*this);
    else
        ShowCalculator();
}

QPoint TEvNumEdit::calculatorPosition(QPoint fieldTopLeft, QSize fieldSize, QSize calculatorSize, QRect desktop)
{
    const int x = fieldTopLeft.x();
    const int y = fieldTopLeft.y();
    const int left = x + 135 > desktop.x() + desktop.width() ? x + fieldSize.width() - calculatorSize.width() - 2
                                                             : x - 2;
    const int top = y + 205 > desktop.y() + desktop.height() ? y - calculatorSize.height() - 2
                                                             : y + fieldSize.height() - 3;
    return QPoint(left, top);
}

TFrmNumEdCalc *TEvNumEdit::calculator() const
{
    return m_calculator.data();
}

void TEvNumEdit::ShowCalculator()
{
    if (!m_calculator)
        m_calculator = new TFrmNumEdCalc(*this);
    QRect desktop(0, 0, 1024, 768);
    if (const QScreen *current = screen())
        desktop = current->virtualGeometry();
    m_calculator->move(
        calculatorPosition(mapToGlobal(QPoint(0, 0)), size(), m_calculator->frameGeometry().size(), desktop));
    m_calculator->prepare(Value());
    m_calculator->exec();
}

void TEvNumEdit::acceptCalculatorText(const QString &text)
{
    if (isReadOnly())
        return;
    setText(text);
    setFocus(Qt::OtherFocusReason);
    selectAll();
    update();
}

} // namespace vediv::controls
