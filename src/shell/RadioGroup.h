#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace vediv::shell {

// A framed column of radio items chosen by index, -1 for none.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    int itemIndex() const;
    // An index outside the items chooses none.
    void setItemIndex(int index);
    int count() const;
    QRadioButton *item(int index) const;

private:
    QButtonGroup *m_buttons;
};

} // namespace vediv::shell
