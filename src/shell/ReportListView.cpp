#include "shell/ReportListView.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace vediv::shell {

ReportListView::ReportListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
}

QTreeWidgetItem *ReportListView::selectedRow() const
{
    const QList<QTreeWidgetItem *> rows = selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

void ReportListView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    if (m_pressed && !itemAt(event->position().toPoint())) {
        clearSelection();
        setCurrentItem(nullptr);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void ReportListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        emit listClicked();
    }
}

} // namespace vediv::shell
