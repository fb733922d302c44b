/*
 * Paints the focused input control with a highlight base colour, text colour and font, and
 * restores its own look when the focus moves on. Each instance listens to the application's
 * focusChanged signal. Every change first restores the control highlighted before, then decides
 * whether the new focus widget qualifies and, if so, saves its palette and font and paints it. The
 * highlighted control and what it had live in one function-local static shared by every instance,
 * so one control at most is highlighted. Setters that alter the look re-run the decision on the
 * current focus widget so the change shows at once.
 */
#include "controls/TEvFocusColor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace vediv::controls {

namespace {

// The control highlighted now and what it had of its own, to give it back.
struct Highlight
{
    // A QPointer reads null once the control is destroyed, so restoring skips a deleted control.
    QPointer<QWidget> control;
    // A palette read back always has values even when inherited, so whether the control had set
    // its own is kept apart to restore inheritance rather than freezing the inherited values.
    bool ownPalette = false;
    QPalette palette;
    bool ownFont = false;
    QFont font;
};

Highlight &current()
{
    static Highlight highlight;
    return highlight;
}

void restoreHighlighted()
{
    Highlight &h = current();
    if (QWidget *control = h.control.data()) {
        // Without a palette or font of its own the control goes back to inheriting its window's.
        control->setPalette(h.ownPalette ? h.palette : QPalette());
        control->setFont(h.ownFont ? h.font : QFont());
        control->update();
    }
    h = Highlight();
}

int tagOf(const QWidget &control)
{
    // A control without a "tag" property reads 0, which never triggers skipping because a SkipTag
    // of 0 is ignored.
    return control.property("tag").toInt();
}

// An editable combo box's focus lands on its line edit; the combo box is the control.
QWidget *controlOf(QWidget *focused)
{
    if (focused && qobject_cast<QLineEdit *>(focused))
        if (auto *combo = qobject_cast<QComboBox *>(focused->parentWidget()); combo && combo->lineEdit() == focused)
            return combo;
    return focused;
}

} // namespace

TEvFocusColor::TEvFocusColor(QWidget *owner) : QObject(owner)
{
    // The tooltip base colour is the default highlight; the owner window's font and text colour
    // are the default font, falling back to the application's without an owner.
    m_color = QApplication::palette().color(QPalette::ToolTipBase);
    QWidget *window = owner ? owner->window() : nullptr;
    m_font = window ? window->font() : QApplication::font();
    m_fontColor = window ? window->palette().color(QPalette::WindowText)
                         : QApplication::palette().color(QPalette::WindowText);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
}

TEvFocusColor::~TEvFocusColor()
{
    // The shared highlight is restored so no control is left painted once the component is gone.
    restoreHighlighted();
}

QWidget *TEvFocusColor::highlighted()
{
    return current().control.data();
}

TEvFocusColor::TFocusControl TEvFocusColor::kindOf(const QWidget &control)
{
    // An editable combo box reaches here as the combo itself, because controlOf replaced its line
    // edit, so it counts as fcComboBox.
    if (qobject_cast<const QLineEdit *>(&control) || qobject_cast<const QAbstractSpinBox *>(&control))
        return fcEdit;
    if (qobject_cast<const QPlainTextEdit *>(&control))
        return fcMemo;
    if (qobject_cast<const QTextEdit *>(&control))
        return fcRichEdit;
    if (qobject_cast<const QComboBox *>(&control))
        return fcComboBox;
    if (const auto *tree = qobject_cast<const QTreeView *>(&control))
        // A tree without branches is a list in report view.
        return tree->rootIsDecorated() ? fcTreeView : fcListView;
    if (qobject_cast<const QTableView *>(&control))
        return fcListView;
    if (const auto *list = qobject_cast<const QListView *>(&control))
        return list->viewMode() == QListView::IconMode ? fcListView : fcListBox;
    // 0 is no enumerator; qualifies tests the result against 0.
    return TFocusControl(0);
}

bool TEvFocusColor::qualifies(const QWidget &control) const
{
    const TFocusControl kind = kindOf(control);
    // Known kinds go by the Controls flags alone; SpecialControls apply only to widgets of no
    // known kind.
    if (kind != 0)
        return m_controls.testFlag(kind);
    const QString className = QString::fromLatin1(control.metaObject()->className());
    // The last part after "::", e.g. "a::b::Grid" gives "Grid", so a list entry matches with or
    // without its namespace.
    const QString shortName = className.section(QStringLiteral("::"), -1);
    return m_specialControls.contains(className) || m_specialControls.contains(shortName);
}

void TEvFocusColor::focusChanged(QWidget *now)
{
    // 1. The highlighted control gets its own colour and font back.
    restoreHighlighted();
    QWidget *control = controlOf(now);
    // 2. and 3. Only qualifying controls, with something to change, not skipped by their tag.
    if (!control || !qualifies(*control))
        return;
    // With neither colour nor font to change nothing is recorded, so restoring later has nothing
    // to undo.
    if (!m_changeColor && !m_changeFont)
        return;
    if (m_skipTag != 0 && tagOf(*control) == m_skipTag)
        return;
    // 4. The owner may refuse.
    if (m_onChangeControl) {
        bool allow = true;
        m_onChangeControl(*this, *control, allow);
        if (!allow)
            return;
    }
    // 5. Remember what it had and paint it.
    Highlight &h = current();
    h.control = control;
    // The original palette and font are saved before painting, so restoreHighlighted gets them
    // back.
    h.ownPalette = control->testAttribute(Qt::WA_SetPalette);
    h.palette = control->palette();
    h.ownFont = control->testAttribute(Qt::WA_SetFont);
    h.font = control->font();
    // Starting from the control's own palette changes only the Base, Button and text roles.
    QPalette palette = control->palette();
    if (m_changeColor) {
        palette.setColor(QPalette::Base, m_color);
        if (qobject_cast<QComboBox *>(control))
            palette.setColor(QPalette::Button, m_color);
    }
    if (m_changeFont) {
        palette.setColor(QPalette::Text, m_fontColor);
        palette.setColor(QPalette::ButtonText, m_fontColor);
        control->setFont(m_font);
    }
    control->setPalette(palette);
    control->update();
}

void TEvFocusColor::rerun()
{
    // Restores the current highlight and reapplies it with the new settings; setControls and
    // setSkipTag skip this and take effect at the next focus change.
    focusChanged(QApplication::focusWidget());
}

void TEvFocusColor::setChangeColor(bool change)
{
    m_changeColor = change;
    rerun();
}

void TEvFocusColor::setChangeFont(bool change)
{
    m_changeFont = change;
    rerun();
}

void TEvFocusColor::setColor(const QColor &color)
{
    m_color = color;
    rerun();
}

void TEvFocusColor::setFont(const QFont &font, const QColor &color)
{
    m_font = font;
    m_fontColor = color;
    rerun();
}

void TEvFocusColor::setSpecialControls(const QStringList &classNames)
{
    m_specialControls = classNames;
    rerun();
}

} // namespace vediv::controls
