#include "shell/MenuGroup.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vediv::shell {

namespace {

// The header's open/closed mark: a small white triangle pointing right or down.
QIcon arrow(bool open)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QPointF right[] = {{3.5, 2}, {9.5, 6}, {3.5, 10}};
    const QPointF down[] = {{2, 3.5}, {10, 3.5}, {6, 9.5}};
    p.drawPolygon(open ? down : right, 3);
    p.end();
    return QIcon(pixmap);
}

} // namespace

MenuGroup::MenuGroup(const QString &caption, QWidget *parent)
    : QWidget(parent), m_header(new QPushButton(this)), m_items(new QWidget(this)),
      m_itemsLayout(new QVBoxLayout(m_items))
{
    m_header->setObjectName(QStringLiteral("menuGroupHeader"));
    m_header->setText(caption);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setFocusPolicy(Qt::NoFocus);
    m_header->setCursor(Qt::PointingHandCursor);
    m_items->setObjectName(QStringLiteral("menuGroupItems"));
    m_itemsLayout->setContentsMargins(6, 6, 6, 8);
    m_itemsLayout->setSpacing(2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_items);

    connect(m_header, &QPushButton::clicked, this, &MenuGroup::headerClicked);
    setOpen(false);
}

QString MenuGroup::caption() const
{
    return m_header->text();
}

bool MenuGroup::isOpen() const
{
    return !m_items->isHidden();
}

void MenuGroup::setOpen(bool open)
{
    m_items->setHidden(!open);
    m_header->setIcon(arrow(open));
}

} // namespace vediv::shell
