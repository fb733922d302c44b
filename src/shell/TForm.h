#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QShowEvent;

namespace vediv::shell {

// The base of the suite's windows that report their use: each time such a window is shown it
// reports a page view named after its class (unless the class is a waiting or background window),
// and its resource-code field, when it has one, takes at most 4 characters.
//
// A window class built on it declares Q_OBJECT, so that its own class name is the one reported.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The class name without its namespace, as the reports name the window.
    QString formClassName() const;

    // The window classes that report no page view.
    static const QStringList &excludedClasses();
    // The names of the resource-code field, in the order they are looked for.
    static const QStringList &resourceCodeFieldNames();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reportPageView();
    void limitResourceCodeField();
};

} // namespace vediv::shell
