#include "shell/GroupBar.h"

#include "shell/MenuGroup.h"

#include <QVBoxLayout>

namespace vediv::shell {

GroupBar::GroupBar(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setAttribute(Qt::WA_StyledBackground);
    m_layout->setContentsMargins(6, 8, 6, 8);
    m_layout->setSpacing(8);
    m_layout->addStretch(1);
}

void GroupBar::addGroup(MenuGroup *group)
{
    group->setParent(this);
    // Before the closing stretch, so the groups stay at the top.
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.append(group);
    connect(group, &MenuGroup::headerClicked, this, [this, group] { headerClicked(group); });
}

void GroupBar::openGroup(MenuGroup *group)
{
    for (MenuGroup *other : std::as_const(m_groups))
        other->setOpen(other == group);
}

void GroupBar::headerClicked(MenuGroup *group)
{
    if (group->isOpen())
        group->setOpen(false);
    else
        openGroup(group);
}

} // namespace vediv::shell
