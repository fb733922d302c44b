#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace vediv::shell {

class MenuGroup;

// The left bar of the window: collapsible groups stacked from the top, only one open at a time.
class GroupBar : public QWidget
{
    Q_OBJECT

public:
    explicit GroupBar(QWidget *parent = nullptr);

    // Adds the group below the others; the bar takes it over.
    void addGroup(MenuGroup *group);
    // Opens the group and closes every other one.
    void openGroup(MenuGroup *group);
    const QList<MenuGroup *> &groups() const { return m_groups; }

private:
    void headerClicked(MenuGroup *group);

    QVBoxLayout *m_layout;
    QList<MenuGroup *> m_groups;
};

} // namespace vediv::shell
