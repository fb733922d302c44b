#pragma once

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace vediv::shell {

// One collapsible group of the left bar: a header that the clerk clicks and the items below it.
class MenuGroup : public QWidget
{
    Q_OBJECT

public:
    explicit MenuGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;
    bool isOpen() const;
    void setOpen(bool open);

    // The items go here, one below the other.
    QVBoxLayout *itemsLayout() const { return m_itemsLayout; }
    QWidget *itemsArea() const { return m_items; }
    QPushButton *header() const { return m_header; }

signals:
    // The header was clicked; the bar decides what opens and closes.
    void headerClicked();

private:
    QPushButton *m_header;
    QWidget *m_items;
    QVBoxLayout *m_itemsLayout;
};

} // namespace vediv::shell
