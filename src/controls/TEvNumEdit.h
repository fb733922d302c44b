#pragma once

#include "core/Money.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <optional>

namespace vediv::controls {

class TEvBtnNumEdit;
class TFrmNumEdCalc;

// The suite's one-line amount field. While it has the focus it holds plain editable text; without
// it, it draws its value with the system's separators. Typed characters go through the field's
// key rules (only what makes up a number, the decimal places kept, minus as a sign toggle), a
// range can be enforced when leaving it, and its button (or the C key) opens a small calculator.
//
// Value is the floating value the suite's components exchange; moneyValue() is the same reading
// of the text kept exact, which is what amounts for the database and the files are taken from.
class TEvNumEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
    using SenderEvent = std::function<void(TEvNumEdit &)>;

    explicit TEvNumEdit(QWidget *parent = nullptr);
    ~TEvNumEdit() override;

    // Reading applies TextToValue to the text; writing puts the fixed form in the text (all of
    // it selected when the field has the focus).
    double Value() const;
    void setValue(double value);
    // The text read as TextToValue reads it, exact, rounded to Decimals places (what leaving the
    // field would show); nullopt when it does not fit the money type.
    std::optional<Money> moneyValue() const;

    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    bool ShowButton() const { return m_showButton; }
    void setShowButton(bool show);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    using QLineEdit::setAlignment;
    bool AutoHideCalculator() const { return m_autoHideCalculator; }
    void setAutoHideCalculator(bool autoHide) { m_autoHideCalculator = autoHide; }
    double MinValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    bool EnabledBtn() const;
    void setEnabledBtn(bool enabled);
    QString HintBtn() const;
    void setHintBtn(const QString &hint);
    QPixmap Glyph() const;
    // A null pixmap reloads the resource bitmap "NUMED_CALC".
    void setGlyph(const QPixmap &glyph);
    void setOnBtnClick(SenderEvent handler) { m_onBtnClick = std::move(handler); }
    void setOnOutOfRange(SenderEvent handler) { m_onOutOfRange = std::move(handler); }
    // Called instead of the beep when the clerk types or pastes an ambiguous amount (see below).
    void setOnAmbiguous(SenderEvent handler) { m_onAmbiguous = std::move(handler); }

    // A full stop typed as the decimal separator and followed by exactly three digits ("80.000",
    // "1.500") is what a Brazilian clerk writes for thousands, while the key rules read it as
    // decimals and keep 80,00. The field does not guess: it remembers what was typed, refuses to
    // be left until the text is corrected (as it does out of its range), and a pasted text of that
    // form is refused, the field unchanged. ambiguousText() is the last such amount as typed or
    // pasted ("80.000"); isAmbiguous() says whether the field's text is still the one it gave.
    bool isAmbiguous() const;
    QString ambiguousText() const { return m_ambiguousTyped; }
    // When the text is in doubt: shows the amount as typed (what the report quotes), all selected, and
    // reports it (OnAmbiguous, or a beep); true then. Any edit afterwards is read anew.
    bool refuseIfAmbiguous();

    // The value when the field last received the focus.
    double OriginalValue() const { return m_originalValue; }

    static double TextToValue(const QString &text);

    // What the field shows: the text while it has the focus, otherwise the formatted value.
    QString shownText() const;
    // Whether the field is in its editing state (it received the focus and has not left it).
    bool editing() const { return m_editing; }

    TEvBtnNumEdit *button() const { return m_button; }
    // The calculator, once it has been opened.
    TFrmNumEdCalc *calculator() const;

    // Opens the calculator for this field, modally, placed beside the field.
    void ShowCalculator();
    // Where the calculator opens for a field at fieldTopLeft (screen) of fieldSize on the desktop:
    // below and left-aligned, or right-aligned / above near the right / bottom edge.
    static QPoint calculatorPosition(QPoint fieldTopLeft, QSize fieldSize, QSize calculatorSize, QRect desktop);

    // Pastes the clipboard's number as the field's paste does (see paste rules in the source); the
    // middle button pastes the X selection the same way.
    void pasteNumber();
    void pasteNumber(QClipboard::Mode mode);

    // Called by the calculator when the clerk accepts its result.
    void acceptCalculatorText(const QString &text);

signals:
    // The field was entered / left (not fired when leaving was refused by the range check).
    void entered();
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Runs the key rules on one typed character; returns true when the character is to be
    // handed to the edit (inserted, or its control action done). May change the text.
    bool keyRules(QChar &key);
    void performKey(QChar key);
    void buttonClick();
    bool fitsInTextArea(QChar key) const;
    bool allSelected() const;
    void layoutButton();
    void rewriteFixed();
    void leave();
    void trackFullStopDigits(QChar original, bool separatorBefore, bool typedAtEnd);
    void reportAmbiguous();
    void forgetAmbiguous();
    void selectAllIfEditing();
    QRect textArea() const;

    int m_decimals = 2;
    bool m_showSeparator = true;
    bool m_showButton = false;
    TAlignment m_alignment = TAlignment::taRightJustify;
    bool m_autoHideCalculator = true;
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
    SenderEvent m_onBtnClick;
    SenderEvent m_onOutOfRange;
    SenderEvent m_onAmbiguous;
    // Digits typed at the end since a full stop became the separator; none when not counting.
    std::optional<QString> m_digitsAfterFullStop;
    // The field's text when an ambiguous amount was typed, and that amount as typed; the text
    // stays ambiguous until it changes.
    QString m_ambiguousFieldText;
    QString m_ambiguousTyped;
    // The text the key rules had made when the amount was shown as typed.
    QString m_ambiguousKeyText;
    bool m_ambiguousInField = false;
    double m_originalValue = 0.0;
    bool m_editing = false;
    bool m_selectAllOnMouseUp = false;
    bool m_enabledBtn = true;
    TEvBtnNumEdit *m_button = nullptr;
    QPointer<TFrmNumEdCalc> m_calculator;
};

} // namespace vediv::controls
