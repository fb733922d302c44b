/*
 * Checks that TEvXPStyle gives the FlatStyle look both to controls of windows already open when it
 * is built and to windows shown later. It skips any widget carrying the skip tag it was given,
 * together with that widget's children, and it can be switched off and on. The tests also cover
 * the process-wide table of colour roles, their defaults and ChangeColor, and check that a
 * progress bar without a range keeps moving on its own. StyledWindow builds the same set of
 * controls for each test and expectStyled checks the outcome. Any colour a test changes is put
 * back, because the table outlives the test.
 */
#include "ControlsTestSupport.h"

#include "controls/FlatStyle.h"
#include "controls/TEvXPStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace vediv::controls;
using namespace vediv::controls::testing;

namespace {

// A window as the suite builds them: a skipped panel (tag 66) with a button inside, and the
// ordinary controls beside it.
struct StyledWindow
{
    std::unique_ptr<QWidget> window;
    QLineEdit *edit = nullptr;
    QPushButton *button = nullptr;
    QCheckBox *check = nullptr;
    QProgressBar *progress = nullptr;
    QComboBox *combo = nullptr;
    QGroupBox *group = nullptr;
    QLineEdit *editInGroup = nullptr;
    QWidget *skippedPanel = nullptr;
    QPushButton *buttonInSkipped = nullptr;
    QPushButton *skippedButton = nullptr;
    QLabel *label = nullptr;
    QMenuBar *menu = nullptr;

    // Each control added to the layout is reparented to the window, so the unique_ptr owns them
    // all. The panel's button and the group's edit get their parents at construction.
    explicit StyledWindow(std::unique_ptr<QWidget> w = std::make_unique<QWidget>()) : window(std::move(w))
    {
        auto *layout = new QVBoxLayout(window.get());
        edit = new QLineEdit;
        button = new QPushButton(QStringLiteral("Gerar"));
        check = new QCheckBox(QStringLiteral("Opção"));
        progress = new QProgressBar;
        combo = new QComboBox;
        group = new QGroupBox(QStringLiteral("| PARÂMETROS |"));
        editInGroup = new QLineEdit(group);
        (new QVBoxLayout(group))->addWidget(editInGroup);
        skippedPanel = new QWidget;
        // The tests pass 66 as the skip tag, so this panel and the lone button below are the
        // tagged widgets.
        skippedPanel->setProperty("tag", 66);
        buttonInSkipped = new QPushButton(QStringLiteral("Sair"), skippedPanel);
        skippedButton = new QPushButton(QStringLiteral("SisOCP"));
        skippedButton->setProperty("tag", 66);
        label = new QLabel(QStringLiteral("Semestre:"));
        menu = new QMenuBar;
        menu->addMenu(QStringLiteral("Arquivo"))->addAction(QStringLiteral("Sair"));
        for (QWidget *c : std::initializer_list<QWidget *>{menu, edit, button, check, progress, combo, group,
                                                           skippedPanel, skippedButton, label})
            layout->addWidget(c);
    }
};

// Each ordinary control must carry the style mark and must also draw through the same proxy as the
// shared FlatStyle; for the menu bar only the mark is checked.
void expectStyled(const StyledWindow &w)
{
    for (const QWidget *c : std::initializer_list<const QWidget *>{w.edit, w.button, w.check, w.progress, w.combo,
                                                                   w.group, w.editInGroup}) {
        EXPECT_TRUE(TEvXPStyle::hasStyle(*c)) << c->metaObject()->className();
        EXPECT_EQ(c->style()->proxy(), FlatStyle::instance()->proxy()) << c->metaObject()->className();
    }
    EXPECT_TRUE(TEvXPStyle::hasStyle(*w.menu));
    // Skipped, with what is inside; labels are not among the styled kinds.
    EXPECT_FALSE(TEvXPStyle::hasStyle(*w.skippedPanel));
    EXPECT_FALSE(TEvXPStyle::hasStyle(*w.buttonInSkipped));
    EXPECT_FALSE(TEvXPStyle::hasStyle(*w.skippedButton));
    EXPECT_FALSE(TEvXPStyle::hasStyle(*w.label));
}

// Building the component over a shown window styles it at once, and the progress bar's palette
// also takes the two progress colour roles.
TEST(XPStyleTest, OpenWindowsAreStyledWhenTheComponentIsLoaded)
{
    StyledWindow w;
    w.window->show();
    TEvXPStyle style(w.window.get(), 66);
    expectStyled(w);
    EXPECT_EQ(w.progress->palette().color(QPalette::Base), TEvXPStyle::color(QStringLiteral("clProgressBackground")));
    EXPECT_EQ(w.progress->palette().color(QPalette::Highlight), TEvXPStyle::color(QStringLiteral("clProgressBar")));
}

TEST(XPStyleTest, AWindowCreatedLaterGetsTheStyleBeforeItIsPainted)
{
    StyledWindow main;
    main.window->show();
    TEvXPStyle style(main.window.get(), 66);

    // The dialog is built after the component and stays unstyled until shown, so styling happens
    // on show rather than on creation. Being declared later, its unique_ptr deletes it before the
    // main window goes.
    StyledWindow later(std::make_unique<QDialog>(main.window.get()));
    EXPECT_FALSE(TEvXPStyle::hasStyle(*later.edit));
    later.window->show();
    expectStyled(later);
    later.window->hide();
}

// With no window given, nothing is styled at construction. While the component is inactive,
// showing a window and letting its events run leaves it plain. Turning the component active again
// styles the open window at once.
TEST(XPStyleTest, InactiveComponentLeavesNewWindowsAloneUntilActiveAgain)
{
    TEvXPStyle style(nullptr, 66);
    style.setActive(false);
    StyledWindow w;
    w.window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(TEvXPStyle::hasStyle(*w.edit));
    style.setActive(true);
    expectStyled(w);
}

// Without a skip tag, tagged widgets and their children are styled like any other.
TEST(XPStyleTest, WithoutASkipTagEverythingIsStyled)
{
    StyledWindow w;
    w.window->show();
    TEvXPStyle style(w.window.get());
    EXPECT_TRUE(TEvXPStyle::hasStyle(*w.buttonInSkipped));
    EXPECT_TRUE(TEvXPStyle::hasStyle(*w.skippedButton));
}

// The table must hold exactly these thirty roles with these defaults. The grid line colour is not
// a role; it comes from FlatStyle's style hint.
TEST(XPStyleTest, EveryRoleWithItsDefault)
{
    const struct
    {
        const char *name;
        QRgb rgb;
    } roles[] = {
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
    // Comparing the count makes a role added without a default listed here fail the test.
    EXPECT_EQ(TEvXPStyle::colorRoles().size(), qsizetype(std::size(roles)));
    for (const auto &r : roles)
        EXPECT_EQ(TEvXPStyle::color(QString::fromLatin1(r.name)), QColor::fromRgb(r.rgb)) << r.name;
    EXPECT_EQ(FlatStyle::instance()->styleHint(QStyle::SH_Table_GridLineColor), int(QColor(0x64A1C9).rgba()));
}

TEST(XPStyleTest, ChangeColorWithAKnownAndAnUnknownRole)
{
    StyledWindow w;
    w.window->show();
    TEvXPStyle style(w.window.get(), 66);
    w.edit->setFixedSize(120, 24);
    // Pixel (0, 12) is the left edge at mid-height of the 120 by 24 edit, which shows the edit
    // border colour.
    const auto borderOfEdit = [&] { return w.edit->grab().toImage().pixelColor(0, 12); };
    EXPECT_EQ(borderOfEdit(), QColor(0x759DC3));

    // A known role returns true, and the edit shows the new colour the next time it is grabbed.
    EXPECT_TRUE(TEvXPStyle::ChangeColor(QStringLiteral("clEditBorder"), QColor(0xFF0000)));
    EXPECT_EQ(TEvXPStyle::color(QStringLiteral("clEditBorder")), QColor(0xFF0000));
    EXPECT_EQ(borderOfEdit(), QColor(0xFF0000));

    // Names are compared exactly; an unknown one changes nothing at all.
    QList<QColor> before;
    for (const QString &name : TEvXPStyle::colorRoles())
        before << TEvXPStyle::color(name);
    // Role names are matched case-sensitively, and clGridLine is not a role, so both calls return
    // false and leave every colour as it was.
    EXPECT_FALSE(TEvXPStyle::ChangeColor(QStringLiteral("cleditborder"), QColor(0x00FF00)));
    EXPECT_FALSE(TEvXPStyle::ChangeColor(QStringLiteral("clGridLine"), QColor(0x00FF00)));
    QList<QColor> after;
    for (const QString &name : TEvXPStyle::colorRoles())
        after << TEvXPStyle::color(name);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(TEvXPStyle::color(QStringLiteral("cleditborder")).isValid());
    EXPECT_EQ(borderOfEdit(), QColor(0xFF0000));

    // Put the default back, since the colour table is shared with every later test.
    TEvXPStyle::ChangeColor(QStringLiteral("clEditBorder"), TEvXPStyle::defaultColor(QStringLiteral("clEditBorder")));
}

// Counts the paint events a widget receives, for as long as it lives.
struct PaintCounter : QObject
{
    int count = 0;
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets the paint go on to the widget; the counter only watches.
        return false;
    }
};

// A bar without a range (a query that gives no count until its rows come) shows a chunk that moves
// on its own; a bar with a range shows its share from the left and stands still.
TEST(XPStyleTest, ABusyBarMovesAndABarWithARangeStands)
{
    // Generous: a busy bar is painted again every few hundredths of a second.
    constexpr int boundMs = 5000;
    StyledWindow w;
    // A second bar, busy from the start: while it is painted again and again, time goes by for the first.
    auto *clockBar = new QProgressBar;
    // A zero range makes this bar busy from the start.
    clockBar->setRange(0, 0);
    w.window->layout()->addWidget(clockBar);
    w.window->show();
    TEvXPStyle style(w.window.get(), 66);
    // A fixed width and no text make the chunk measurable. At value 50 of 100 the chunk covers
    // about 98 of the 200 columns, starting within 3 of the left edge.
    w.progress->setFixedSize(200, 16);
    w.progress->setTextVisible(false);
    const QColor chunk = TEvXPStyle::color(QStringLiteral("clProgressBar"));
    // The columns of the bar's middle row in the chunk's colour.
    const auto chunkColumns = [&] {
        const QImage image = w.progress->grab().toImage();
        QList<int> columns;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, image.height() / 2) == chunk)
                columns << x;
        return columns;
    };

    w.progress->setRange(0, 100);
    w.progress->setValue(50);
    const QList<int> half = chunkColumns();
    ASSERT_FALSE(half.isEmpty());
    EXPECT_LE(half.first(), 3);
    EXPECT_NEAR(half.size(), 98, 2);
    {
        // The counter lives only in this block. Three repaints of the busy bar show that time has
        // passed, after which the half bar must be unchanged.
        PaintCounter clock(clockBar);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clock.count >= 3; }, boundMs)) << "the busy bar was not painted again";
    }
    EXPECT_EQ(chunkColumns(), half);

    // Dropping the range turns the measured bar busy. Its chunk must then be shorter than the bar
    // and must land on other columns while the event loop runs.
    w.progress->setRange(0, 0);
    const QList<int> first = chunkColumns();
    ASSERT_FALSE(first.isEmpty()) << "a busy bar shows nothing";
    EXPECT_LT(first.size(), 100);
    // It moves by itself: the bar is painted again while the event loop turns, and its chunk is elsewhere.
    PaintCounter repaints(w.progress);
    // qWaitFor turns the event loop until the condition holds or boundMs runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return repaints.count >= 2; }, boundMs)) << "painted " << repaints.count;
    EXPECT_TRUE(QTest::qWaitFor([&] { return chunkColumns() != first; }, boundMs)) << "the chunk stands";
}

} // namespace
