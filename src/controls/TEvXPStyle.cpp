#include "controls/TEvXPStyle.h"

#include "controls/FlatStyle.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QWindow>

namespace vediv::controls {

namespace {

const char styledProperty[] = "evXPStyle";

struct Role
{
    const char *name;
    QRgb rgb;
};

const Role defaultRoles[] = {
    {"clEditBorder", 0x759DC3},
    {"clBtnFaceShadow", 0xE3E3DB},
    {"clBtnFaceLight", 0xF4F4EE},
    {"clBtnBorder", 0x003C74},
    {"clBtnGrayText", 0xA1A192},
    {"clBtnFaceSilver", 0xCDCCDF},
    {"clCheckBorder", 0x1C5180},
    {"clCheckMark", 0x21A121},
    {"clCheckMarkGrayed", 0x73C172},
    {"clGroupBoxBorder", 0xACA899},
    {"clGroupBoxTitle", 0x284DA6},
    {"clProgressBorder", 0x686868},
    {"clProgressBackground", 0xFFFFFF},
    {"clProgressBar", 0x16AB0B},
    {"clArrowBtnBorder", 0xA5B9E7},
    {"clArrowBtnBorderShadow", 0x8592D9},
    {"clArrowBtnBorderDisable", 0xE5E5DB},
    {"clArrowBtnFace", 0xC1D3FB},
    {"clArrowBtnFaceLight", 0xD2EAFE},
    {"clArrowBtnFaceShadow", 0x93ACF2},
    {"clArrowBtnFaceDisable", 0xEDEDE6},
    {"clArrow", 0x4D6485},
    {"clArrowDisable", 0xC9C9C2},
    {"clPageControlBorder", 0x919B9C},
    {"clPageControlFace", 0xF8F7F6},
    {"clPageControlTabBorder", 0x91A7B4},
    {"clStatusBarBorder", 0x959385},
    {"clGridHeaderFace", 0xE7E5D9},
    {"clGridHeaderBorder", 0xB3B1A7},
    {"clGridHeaderSelected", 0xE59700},
};

QHash<QString, QColor> &roles()
{
    static QHash<QString, QColor> table = [] {
        QHash<QString, QColor> initial;
        for (const Role &r : defaultRoles)
            initial.insert(QString::fromLatin1(r.name), QColor::fromRgb(r.rgb));
        return initial;
    }();
    return table;
}

int tagOf(const QWidget &control)
{
    return control.property("tag").toInt();
}

// Ordinary windows and dialogs (the calculator is a tool window); not pop-ups and tooltips.
bool isStyledWindow(const QWidget &widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

} // namespace

TEvXPStyle::TEvXPStyle(QObject *owner, int skipTag) : QObject(owner), m_skipTag(skipTag)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { runQueues(); });
    // Loaded: every open window gets the style.
    styleOpenWindows();
}

TEvXPStyle::~TEvXPStyle()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void TEvXPStyle::setActive(bool active)
{
    const bool becameActive = active && !m_active;
    m_active = active;
    if (becameActive)
        styleOpenWindows();
}

bool TEvXPStyle::ChangeColor(const QString &id, const QColor &color)
{
    auto found = roles().find(id);
    if (found == roles().end())
        return false;
    found.value() = color;
    // Everything drawn afterwards uses it; what is on screen is drawn again now.
    for (QWidget *widget : QApplication::allWidgets())
        if (hasStyle(*widget))
            widget->update();
    return true;
}

QColor TEvXPStyle::color(const QString &id)
{
    return roles().value(id);
}

QStringList TEvXPStyle::colorRoles()
{
    QStringList names;
    for (const Role &r : defaultRoles)
        names << QString::fromLatin1(r.name);
    return names;
}

QColor TEvXPStyle::defaultColor(const QString &id)
{
    for (const Role &r : defaultRoles)
        if (id == QLatin1String(r.name))
            return QColor::fromRgb(r.rgb);
    return QColor();
}

bool TEvXPStyle::hasStyle(const QWidget &control)
{
    return control.property(styledProperty).toBool();
}

bool TEvXPStyle::skipped(const QWidget &control) const
{
    return m_skipTag != 0 && tagOf(control) == m_skipTag;
}

bool TEvXPStyle::qualifies(const QWidget &control)
{
    static const QStringList specialClasses = {QStringLiteral("TEvInternalUpDown"), QStringLiteral("TEvGauge"),
                                               QStringLiteral("TDBLookupComboBox")};
    if (qobject_cast<const QLineEdit *>(&control) || qobject_cast<const QAbstractButton *>(&control)
        || qobject_cast<const QAbstractSpinBox *>(&control) || qobject_cast<const QGroupBox *>(&control)
        || qobject_cast<const QListView *>(&control) || qobject_cast<const QTreeView *>(&control)
        || qobject_cast<const QTableView *>(&control) || qobject_cast<const QHeaderView *>(&control)
        || qobject_cast<const QProgressBar *>(&control) || qobject_cast<const QTabWidget *>(&control)
        || qobject_cast<const QTabBar *>(&control) || qobject_cast<const QComboBox *>(&control)
        || qobject_cast<const QStatusBar *>(&control))
        return true;
    const QString className = QString::fromLatin1(control.metaObject()->className()).section(QStringLiteral("::"), -1);
    return specialClasses.contains(className);
}

void TEvXPStyle::giveStyle(QWidget &control)
{
    control.setStyle(FlatStyle::instance());
    control.setProperty(styledProperty, true);
    if (qobject_cast<QProgressBar *>(&control)) {
        QPalette palette = control.palette();
        palette.setColor(QPalette::Base, color(QStringLiteral("clProgressBackground")));
        palette.setColor(QPalette::Highlight, color(QStringLiteral("clProgressBar")));
        control.setPalette(palette);
    } else if (qobject_cast<QTabWidget *>(&control)) {
        QPalette palette = control.palette();
        palette.setColor(QPalette::Window, color(QStringLiteral("clPageControlFace")));
        control.setPalette(palette);
    }
    control.update();
}

void TEvXPStyle::styleControls(QWidget &container)
{
    for (QObject *child : container.children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // Windows inside (dialogs owned by this one) get their own turn.
        if (!control || control->isWindow() || skipped(*control))
            continue;
        if (!hasStyle(*control) && qualifies(*control))
            giveStyle(*control);
        styleControls(*control);
    }
}

void TEvXPStyle::styleMenus(QWidget &window)
{
    const auto style = [this](QWidget &menu) {
        if (skipped(menu) || hasStyle(menu))
            return;
        menu.setStyle(FlatStyle::instance());
        menu.setProperty(styledProperty, true);
        // The menu bar takes the new measures of its items.
        menu.updateGeometry();
        menu.adjustSize();
    };
    if (auto *menu = qobject_cast<QMenu *>(&window))
        style(*menu);
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        style(*bar);
    for (QMenu *menu : window.findChildren<QMenu *>())
        style(*menu);
}

void TEvXPStyle::styleOpenWindows()
{
    if (!m_active)
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!isStyledWindow(*window) || skipped(*window))
            continue;
        styleControls(*window);
        styleMenus(*window);
    }
}

void TEvXPStyle::runQueues()
{
    const QList<QPointer<QWidget>> controls = std::exchange(m_controlQueue, {});
    const QList<QPointer<QWidget>> menus = std::exchange(m_menuQueue, {});
    if (!m_active)
        return;
    for (const QPointer<QWidget> &window : controls)
        if (window && !skipped(*window))
            styleControls(*window);
    for (const QPointer<QWidget> &window : menus)
        if (window && !skipped(*window))
            styleMenus(*window);
}

bool TEvXPStyle::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::Show)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (type == QEvent::Polish) {
        // A new window: queued for its controls and its menus.
        if (isStyledWindow(*widget)) {
            m_controlQueue.append(widget);
            m_menuQueue.append(widget);
        } else if (qobject_cast<QMenu *>(widget)) {
            m_menuQueue.append(widget);
        }
    } else if (!m_controlQueue.isEmpty() || !m_menuQueue.isEmpty()) {
        // Shown before the activation moved: styled before its first paint.
        runQueues();
    }
    return false;
}

} // namespace vediv::controls
