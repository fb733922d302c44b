#include "shell/TForm.h"

#include "analytics/SharedAnalytics.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QScreen>
#include <QShowEvent>

#include <mutex>

namespace vediv::shell {

namespace {

analytics::ScreenFacts primaryScreenFacts()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    return {pixels.width(), pixels.height(), screen->depth()};
}

// The analytics client is made on the first report; it learns the screen from the window side.
void giveScreenToAnalytics()
{
    static std::once_flag given;
    std::call_once(given, [] {
        analytics::SharedAnalyticsSources sources = analytics::CurrentSharedAnalyticsSources();
        if (!sources.screen) {
            sources.screen = &primaryScreenFacts;
            analytics::SetSharedAnalyticsSources(std::move(sources));
        }
    });
}

} // namespace

TForm::TForm(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) { }

QString TForm::formClassName() const
{
    const QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype at = name.lastIndexOf(QLatin1String("::"));
    return at < 0 ? name : name.mid(at + 2);
}

const QStringList &TForm::excludedClasses()
{
    static const QStringList names = {
        QStringLiteral("TFrmAguarde"), QStringLiteral("TFrmFundo"),  QStringLiteral("TFrmFundo2"),
        QStringLiteral("TFrmFundo3"),  QStringLiteral("TFrmFundo4"), QStringLiteral("TFrmFundo5"),
    };
    return names;
}

const QStringList &TForm::resourceCodeFieldNames()
{
    static const QStringList names = {
        QStringLiteral("EDITVINCCOD"), QStringLiteral("EDTVC"),        QStringLiteral("EDVINCOD"),
        QStringLiteral("EDVINCODIGO"), QStringLiteral("EDTVINCODIGO"),
    };
    return names;
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is not shown anew.
    if (event->spontaneous())
        return;
    reportPageView();
    limitResourceCodeField();
}

void TForm::reportPageView()
{
    const QString name = formClassName();
    if (excludedClasses().contains(name))
        return;
    giveScreenToAnalytics();
    analytics::SharedAnalytics()->PageView(name, name);
}

void TForm::limitResourceCodeField()
{
    const QList<QObject *> owned = findChildren<QObject *>();
    for (const QString &fieldName : resourceCodeFieldNames()) {
        for (QObject *component : owned) {
            if (component->objectName().compare(fieldName, Qt::CaseInsensitive) != 0)
                continue;
            const QMetaObject *meta = component->metaObject();
            for (int i = 0; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (QString::fromLatin1(property.name()).compare(QLatin1String("maxLength"), Qt::CaseInsensitive) == 0
                    && property.isWritable()) {
                    property.write(component, 4);
                    break;
                }
            }
            return;
        }
    }
}

} // namespace vediv::shell
