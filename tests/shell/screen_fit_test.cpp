// Every screen at every window size: for window sizes from the smallest the window allows
// to 3840 x 2160, upright, turned and square, with "rotate_board" off and on, every visible
// control of the opening screen, the menu, a collection list, the settings, a help page,
// the notice without a game, the game screen of every genre and its dialogs lies wholly
// inside the window (rows inside their row), no two controls overlap, every text fits its
// label or button (a level's name with a margin in its badge), and the board is as large
// as the window's shape allows. The pixel ratio comes from QT_SCALE_FACTOR and the language
// from LANGUAGE: CMake runs this binary once per ratio and language. Pictures of every
// screen are written when LUMISK_SHELL_SCREENSHOTS names a directory.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "board/level_image_view.h"
#include "board/ui_board_view.h"
#include "board/ui_board_view_controller.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/navigation_controller.h"
#include "platform/table_view.h"
#include "platform/text_label.h"
#include "platform/view_frame.h"
#include "platform/web_view.h"
#include "shell/shell_strings.h"
#include "shell/ui_w_tool_bar_view_controller.h"
#include "storage/problem_info_loader.h"
#include "tests/platform/qt_test_main.h"
#include "tests/shell/shell_fixture.h"

namespace lumisk {

namespace {

using test::ShellFixture;

// What the report calls a widget: its class and, for texts, the text.
QString describe(const QWidget& w) {
    QString text;
    if (const auto* label = qobject_cast<const TextLabel*>(&w)) {
        text = label->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        text = button->text();
    }
    return QStringLiteral("%1 '%2'").arg(w.metaObject()->className(), text.left(30));
}

QRect rectIn(const QWidget& w, const QWidget& top) {
    return QRect(w.mapTo(&top, QPoint(0, 0)), w.size());
}

// The row a widget stands in, when it lies in a table's scrolled content.
const QWidget* rowOf(const QWidget& w) {
    for (const QWidget* p = &w; p; p = p->parentWidget()) {
        if (const auto* cell = qobject_cast<const TableViewCell*>(p)) {
            return cell;
        }
    }
    return nullptr;
}

bool isAncestor(const QWidget& a, const QWidget& b) {
    for (const QWidget* p = b.parentWidget(); p; p = p->parentWidget()) {
        if (p == &a) {
            return true;
        }
    }
    return false;
}

// The widgets a player sees and uses; containers and a widget's own insides are not.
bool isControl(const QWidget& w) {
    if (qobject_cast<const QAbstractScrollArea*>(w.parentWidget())) {
        return false;  // a scroll area's viewport or bars
    }
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const TextLabel*>(&w) ||
           qobject_cast<const QLabel*>(&w) || qobject_cast<const LevelImageView*>(&w) ||
           qobject_cast<const UIBoardView*>(&w) || qobject_cast<const ImageView*>(&w) ||
           qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const NavigationBar*>(&w);
}

// Where the text of a control does not fit; empty when it does or has none.
QString textFault(const QWidget& w) {
    if (const auto* label = qobject_cast<const TextLabel*>(&w)) {
        if (label->text().isEmpty()) {
            return {};
        }
        const QFontMetricsF metrics(label->shownFont());
        const double width = metrics.horizontalAdvance(label->text());
        const double height = metrics.tightBoundingRect(label->text()).height();
        if (width > label->width() + 0.01 || height > label->height() + 1) {
            return QStringLiteral("text %1 x %2 in %3 x %4")
                .arg(width)
                .arg(height)
                .arg(label->width())
                .arg(label->height());
        }
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->text().isEmpty()) {
            return {};
        }
        const int needed = label->wordWrap()
                               ? label->heightForWidth(label->width())
                               : QFontMetrics(label->font()).boundingRect(label->text()).height();
        const int width =
            label->wordWrap() ? 0 : QFontMetrics(label->font()).horizontalAdvance(label->text());
        if (needed > label->height() || width > label->width()) {
            return QStringLiteral("text needs %1 x %2 in %3 x %4")
                .arg(width)
                .arg(needed)
                .arg(label->width())
                .arg(label->height());
        }
        return {};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (button->sizeHint().width() > button->width()) {
            return QStringLiteral("button needs %1 in %2")
                .arg(button->sizeHint().width())
                .arg(button->width());
        }
        return {};
    }
    if (const auto* badge = qobject_cast<const LevelImageView*>(&w)) {
        // The level's name keeps its margin on both sides of the badge.
        if (!badge->label() || badge->fontSize() <= 0) {
            return {};
        }
        const double width = QFontMetricsF(boldSystemFontOfSize(badge->fontSize()))
                                 .horizontalAdvance(*badge->label());
        const double room = badge->width() - 2 * LevelImageView::kLabelSideMargin;
        if (width > room + 0.01) {
            return QStringLiteral("level name %1 in %2").arg(width).arg(room);
        }
        return {};
    }
    if (const auto* bar = qobject_cast<const NavigationBar*>(&w)) {
        // The title keeps clear of the back button and of the note at the right end.
        const double note =
            bar->note().isEmpty()
                ? 0
                : QFontMetricsF(NavigationBar::noteFont()).horizontalAdvance(bar->note()) + 16;
        const double back =
            bar->backButton()->isVisible() ? bar->backButton()->geometry().right() + 8.0 : 8.0;
        const double margin = std::max(note, back);
        const double width = QFontMetricsF(bar->titleFont()).horizontalAdvance(bar->title());
        if (width > bar->width() - 2 * margin + 0.01) {
            return QStringLiteral("title %1 in %2").arg(width).arg(bar->width() - 2 * margin);
        }
    }
    return {};
}

// Every fault of the visible widgets under `top`: outside `area` (rows: outside their
// row), overlapping another control, text that does not fit. `checked` counts the
// controls looked at.
QStringList faultsOf(const QWidget& top, const QRect& area, int& checked) {
    QStringList faults;
    std::vector<const QWidget*> controls;
    for (const QWidget* w : top.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&top) || w->isWindow() || w->width() <= 0 || w->height() <= 0) {
            continue;
        }
        const QRect r = rectIn(*w, top);
        const QWidget* row = rowOf(*w);
        if (const auto* window = qobject_cast<const ScreenWindow*>(&top);
            window && window->topBar() &&
            (w == window->topBar() || isAncestor(*window->topBar(), *w))) {
            // The window's own bar above the screen area.
            if (!top.rect().contains(r)) {
                faults << describe(*w) + " leaves the window";
            }
            continue;
        }
        if (row && row != w) {
            if (!rectIn(*row, top).contains(r)) {
                faults << describe(*w) + " leaves its row";
            }
        } else if (!row && !area.contains(r)) {
            faults << describe(*w) + QStringLiteral(" at (%1, %2, %3, %4) leaves the window")
                                         .arg(r.x())
                                         .arg(r.y())
                                         .arg(r.width())
                                         .arg(r.height());
        }
        if (row && qobject_cast<const TableViewCell*>(w)) {
            const QWidget* viewport = w->parentWidget();
            if (viewport && w->width() != viewport->width()) {
                faults << QStringLiteral("a row %1 wide in a table %2 wide")
                              .arg(w->width())
                              .arg(viewport->width());
            }
        }
        if (isControl(*w)) {
            if (const QString fault = textFault(*w); !fault.isEmpty()) {
                faults << describe(*w) + ": " + fault;
            }
            controls.push_back(w);
        }
    }
    checked = static_cast<int>(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget& a = *controls[i];
            const QWidget& b = *controls[j];
            if (isAncestor(a, b) || isAncestor(b, a) || rowOf(a) != rowOf(b)) {
                continue;
            }
            if (rectIn(a, top).intersects(rectIn(b, top))) {
                faults << describe(a) + " overlaps " + describe(b);
            }
        }
    }
    return faults;
}

struct Shape {
    const char* name;
    int width;
    int height;
};

// Window sizes: the smallest, the phone both ways, upright, turned and square, long thin
// ones and large screens.
const Shape kShapes[] = {
    {"smallest square", 320, 320}, {"phone", 320, 480},
    {"phone turned", 480, 320},    {"short upright", 320, 400},
    {"upright", 400, 700},         {"tall", 500, 900},
    {"very tall", 330, 1500},      {"wide", 800, 500},
    {"laptop", 1280, 720},         {"desktop", 1280, 800},
    {"square", 1000, 1000},        {"just wide", 1001, 1000},
    {"very wide", 1500, 330},      {"full HD", 1920, 1080},
    {"4K upright", 2160, 3840},    {"4K", 3840, 2160},
};

// The board's side the shape allows: the panel beside the board is at least a quarter of
// the board's side and at most a half; an upright screen in a wide window keeps 2 : 3. A
// margin of 2.5% of the short side beyond 320 points stays free all round.
float allowedBoardSide(float w, float h, bool turned) {
    const float margin = 0.025f * std::max(0.0f, std::min(w, h) - 320);
    w -= 2 * margin;
    h -= 2 * margin;
    if (turned) {
        return std::min(h, w / 1.25f);
    }
    if (w > h) {
        return h / 1.5f;
    }
    return std::min(w, h / 1.25f);
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreenFitsEveryWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("rotate");
        const double ratio = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
                                 ? 1.0
                                 : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        for (const Shape& shape : kShapes) {
            // A 3840-point window at 3 pixels a point is larger than any display.
            if (ratio * ratio * shape.width * shape.height > 4.0 * 3840 * 2160) {
                continue;
            }
            for (const bool rotate : {false, true}) {
                QTest::addRow("%s %dx%d rotate %s", shape.name, shape.width, shape.height,
                              rotate ? "on" : "off")
                    << shape.width << shape.height << rotate;
            }
        }
    }
    void everyScreenFitsEveryWindow() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, rotate);
        ShellFixture shell;
        shell.bundle().setSettings(false, rotate, true);
        LumiskAppDelegate& app = shell.delegate();
        app.applicationDidFinishLaunching();
        ScreenWindow& window = *app.window();
        // The screen area is the size of the table; the menu bar stands above it.
        window.resize(width, height + window.topBarHeight());
        shell.settle();
        QCOMPARE(window.screenArea().size(), QSize(width, height));
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        QCOMPARE(window.devicePixelRatioF(), scale.isEmpty() ? 1.0 : scale.toDouble());
        const QRect area = window.screenArea();
        const std::string language = ResourceUtility::currentLang();
        QStringList faults;
        // Each screen shows at least `least` controls (the check is not vacuous).
        const auto check = [&](const QString& screen, int least) {
            shell.settle();
            shell.screenshot(QStringLiteral("%1-%2x%3-%4-%5")
                                 .arg(QString::fromStdString(language))
                                 .arg(width)
                                 .arg(height)
                                 .arg(rotate)
                                 .arg(screen));
            int checked = 0;
            for (const QString& fault : faultsOf(window, area, checked)) {
                faults << screen + ": " + fault;
            }
            if (checked < least) {
                faults << QStringLiteral("%1: only %2 controls seen").arg(screen).arg(checked);
            }
        };

        check("opening", 2);
        NavigationController* navigation = app.changeNaviView();
        check("menu", 6);
        app.changeViewProblemCollection("lumisk-intro", std::nullopt, false);
        check("list", 10);
        app.changeViewSetting();
        check("settings", 6);
        app.changeWebView(
            QUrl::fromLocalFile(QString::fromStdString(
                (shell.bundle().bundle() / "documents" / language / "help.html").string())),
            "Help");
        check("help page", 2);
        QVERIFY(navigation->depth() == 4);
        // A table of rows of every status: one solved and one in progress.
        const ProblemCollection own =
            shell.store().loadProblemCollection(ShellFixture::kCollection);
        Problem& solved = *own.problems().at(0);
        solved.setStatus(kStatusSolved);
        solved.setCompleteCount(12);  // the longest counter text: "12回クリア"
        solved.setBestTime(4000);
        shell.store().updateComplete(solved);
        shell.store().saveDataBoard(*own.problems().at(1), Value::Array{}, Value::Array{});
        app.changeViewProblemCollection(ShellFixture::kCollection, std::nullopt, false);
        check("list of rows", 12);
        app.changeBoardView(nullptr);
        check("no game", 3);

        for (const char* collection : {"tressil-intro", "morvane-intro", "stovid-intro",
                                       "lumisk-intro", "ennolt-intro", "quibra-intro"}) {
            const ProblemCollection problems = shell.store().loadProblemCollection(collection);
            QVERIFY(!problems.problems().empty());
            app.changeViewProblem(problems.problems().front(), false);
            UIBoardViewController* game = app.gameScreen();
            QVERIFY(game);
            check(collection, 9);
            const bool turned = rotate && area.width() > area.height();
            QCOMPARE(isPortrait(game->interfaceOrientation()), !turned);
            const Rect board = viewFrame(*game->boardView());
            const float side = allowedBoardSide(area.width(), area.height(), turned);
            QVERIFY2(std::abs(board.width - side) < 0.01f && std::abs(board.height - side) < 0.01f,
                     qPrintable(QStringLiteral("%1: board %2 x %3, allowed %4")
                                    .arg(collection)
                                    .arg(board.width)
                                    .arg(board.height)
                                    .arg(side)));
            // The game's dialogs, each in the box the window would show.
            shell.dialogs().clear();
            game->doClear();
            game->doQuit();
            game->doAuthor();
            // The other notices the game shows: solved, no network, the address question.
            const auto notice = [](const char* title, const char* message,
                                   std::vector<std::string> buttons) {
                AlertView::show(std::make_unique<AlertView>(localizedText(title),
                                                            message ? localizedText(message) : "",
                                                            nullptr, std::move(buttons)));
            };
            notice("BoardCheckCompleteTitle", "BoardCheckCompleteMessage",
                   {localizedText("BoardCheckCompleteReturn")});
            notice("NoNetworkTitle", "NoNetworkMessage", {localizedText("NoNetworkReturn")});
            notice("", nullptr,
                   {localizedText("BoardRestartYesButton"), localizedText("BoardRestartNoButton")});
            QCOMPARE(shell.dialogs().pending().size(), std::size_t(6));
            for (const auto& dialog : shell.dialogs().pending()) {
                DialogBox box(*dialog, &window);
                box.show();
                QVERIFY(QTest::qWaitForWindowExposed(&box));
                if (const QByteArray pictures = qgetenv("LUMISK_SHELL_SCREENSHOTS");
                    !pictures.isEmpty()) {
                    box.grab().save(
                        QDir(QString::fromLocal8Bit(pictures))
                            .filePath(QStringLiteral("%1-%2x%3-%4-dialog-%5.png")
                                          .arg(QString::fromStdString(language))
                                          .arg(width)
                                          .arg(height)
                                          .arg(collection)
                                          .arg(&dialog - &shell.dialogs().pending().front())));
                }
                // The box stands centred over the window, where the screen holds the window
                // (the offscreen screen is 800 x 600 pixels: smaller than some windows).
                const QRect inWindow(window.mapFromGlobal(box.frameGeometry().topLeft()),
                                     box.frameGeometry().size());
                const bool screenHoldsWindow =
                    window.screen()->availableGeometry().contains(window.frameGeometry());
                if (inWindow.width() > area.width() || inWindow.height() > area.height() ||
                    (screenHoldsWindow && !area.contains(inWindow))) {
                    faults << QStringLiteral("%1 dialog '%2' at (%3, %4, %5, %6)")
                                  .arg(collection)
                                  .arg(QString::fromStdString(dialog->title()))
                                  .arg(inWindow.x())
                                  .arg(inWindow.y())
                                  .arg(inWindow.width())
                                  .arg(inWindow.height());
                }
                int checked = 0;
                for (const QString& fault : faultsOf(box, box.rect(), checked)) {
                    faults << QString(collection) + " dialog: " + fault;
                }
                if (checked < 2) {
                    faults << QString(collection) + " dialog: nothing seen";
                }
            }
            shell.dialogs().clear();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The phone's frames keep their own layout: board and panel exactly as on the phone.
    void thePhoneFramesKeepTheirLayout_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRectF>("board");
        QTest::addColumn<QRectF>("panel");
        QTest::addColumn<QRectF>("labels");
        QTest::addColumn<QRectF>("buttons");
        QTest::newRow("upright") << QSize(320, 480) << QRectF(0, 0, 320, 320)
                                 << QRectF(0, 320, 320, 160) << QRectF(0, 0, 160, 160)
                                 << QRectF(160, 0, 160, 160);
        QTest::newRow("turned") << QSize(480, 320) << QRectF(0, 0, 320, 320)
                                << QRectF(320, 0, 160, 320) << QRectF(0, 0, 160, 160)
                                << QRectF(0, 160, 160, 160);
    }
    void thePhoneFramesKeepTheirLayout() {
        QFETCH(QSize, window);
        QFETCH(QRectF, board);
        QFETCH(QRectF, panel);
        QFETCH(QRectF, labels);
        QFETCH(QRectF, buttons);
        ShellFixture shell;
        shell.bundle().setSettings(false, true, false);
        LumiskAppDelegate& app = shell.delegate();
        app.applicationDidFinishLaunching();
        app.window()->resize(window.grownBy({0, app.window()->topBarHeight(), 0, 0}));
        shell.settle();
        QCOMPARE(app.window()->screenArea().size(), window);
        const ProblemCollection problems = shell.store().loadProblemCollection("stovid-intro");
        app.changeViewProblem(problems.problems().front(), false);
        shell.settle();
        UIBoardViewController* game = app.gameScreen();
        QVERIFY(game);
        const auto frame = [](const QWidget* w) {
            const Rect f = viewFrame(*w);
            return QRectF(f.x, f.y, f.width, f.height);
        };
        const QPointF origin = app.window()->screenArea().topLeft();
        QCOMPARE(frame(game->view()), QRectF(origin, QSizeF(window)));
        QCOMPARE(frame(game->boardView()), board);
        QCOMPARE(frame(game->controllsView()), panel);
        QCOMPARE(frame(game->labelsView()), labels);
        QCOMPARE(frame(game->buttonsView()), buttons);
        QCOMPARE(game->levelLabel()->pictureScale(), 1.0);
        QCOMPARE(game->authorButton()->imageScale(), 1.0);
        QCOMPARE(fontSizeInViewPoints(game->nameLabel()->shownFont()), 50.0);
    }
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::ScreenFitTest)
#include "screen_fit_test.moc"
