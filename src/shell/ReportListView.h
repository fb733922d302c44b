#pragma once

#include <QTreeWidget>

namespace vediv::shell {

// A read-only list in report view (columns, whole-row selection) that tells every click,
// on a row or beside the rows. A click beside the rows leaves no row selected.
class ReportListView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ReportListView(QWidget *parent = nullptr);

    // The selected row, or nullptr.
    QTreeWidgetItem *selectedRow() const;

signals:
    // After the click has updated the selection.
    void listClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace vediv::shell
