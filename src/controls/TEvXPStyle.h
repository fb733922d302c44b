#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace vediv::controls {

// Gives the standard controls and the menus of every window of the application the flat look
// (FlatStyle, drawn with the named colour roles below), except the controls that carry its skip
// tag and everything inside them. Windows open when it is created, or when it becomes active,
// are styled at once; windows created later are queued and styled when they are first shown or
// the active window changes, whichever comes first.
//
// A control's tag is its dynamic property "tag" (an integer), as the windows set it.
class TEvXPStyle : public QObject
{
    Q_OBJECT

public:
    explicit TEvXPStyle(QObject *owner = nullptr, int skipTag = 0);
    ~TEvXPStyle() override;

    bool Active() const { return m_active; }
    void setActive(bool active);
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int tag) { m_skipTag = tag; }

    // Sets a colour role by its exact name ("clEditBorder", ...); any other name changes nothing.
    // Returns whether a role had that name. Roles are process-wide.
    static bool ChangeColor(const QString &id, const QColor &color);
    // The role's colour now (invalid for an unknown name).
    static QColor color(const QString &id);
    // Every role's name, and a role's colour as the suite ships it.
    static QStringList colorRoles();
    static QColor defaultColor(const QString &id);
    // Whether a control was given the flat look.
    static bool hasStyle(const QWidget &control);

    // The control step and the menu step on one window (or any container).
    void styleControls(QWidget &container);
    void styleMenus(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void styleOpenWindows();
    void runQueues();
    bool skipped(const QWidget &control) const;
    static bool qualifies(const QWidget &control);
    static void giveStyle(QWidget &control);

    bool m_active = true;
    int m_skipTag = 0;
    QList<QPointer<QWidget>> m_controlQueue;
    QList<QPointer<QWidget>> m_menuQueue;
};

} // namespace vediv::controls
