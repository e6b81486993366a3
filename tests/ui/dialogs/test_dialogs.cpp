// The modal dialogs: setting details (headings by language, the caution rule) and the usage
// guide (five steps in order), and every way of closing them.
#include "texts/ui_texts.h"
#include "ui/controls/elided_label.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/dialogs/setting_details_dialog.h"
#include "ui/dialogs/usage_guide_dialog.h"
#include "ui/testing/text_fit.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kelbrin;

namespace {

// Opens the details dialog and the usage guide over a fresh window, finds their parts by object
// name and checks words, places and ways of closing. The window is made and shown before each test
// or data row and destroyed after it, so no row meets another's dialog. The details dialog is told
// its language by argument, while the guide takes the current language, which therefore has to be
// set before it opens. Texts are gathered in the order findChildren yields the labels, and the
// guide's order check rests on that.
QStringList labelTexts(QWidget *root, const QString &objectName)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>(objectName))
        texts << label->text();
    return texts;
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The app's fonts and style, so sizes are measured as the app lays them out.
    void initTestCase() { applyAppTheme(); }
    // The long-title test leaves its last language current, and a check that fails returns before
    // a test can set Korean again, so it is set here whatever happened.
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    void init()
    {
        // Qt Test calls init before every data row too, not just once per test function. The
        // window has to be on screen first, because a child widget counts as visible only while
        // its ancestors are.
        m_window = std::make_unique<QWidget>();
        m_window->resize(1180, 780);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void detailsHeadingsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("firstHeading");
        QTest::addColumn<QString>("closeWord");
        // Qt Test stores a plain string literal as a QString read as UTF-8, which is what these
        // columns hold.
        QTest::newRow("ko") << "ko"
                            << "어떤 설정인가요?"
                            << "닫기";
        QTest::newRow("ja") << "ja"
                            << "この設定の役割"
                            << "閉じる";
        QTest::newRow("zh") << "zh"
                            << "此设置的作用"
                            << "关闭";
        QTest::newRow("en") << "en"
                            << "What does this setting do?"
                            << "Close";
        QTest::newRow("fr falls back to English") << "fr"
                                                  << "What does this setting do?"
                                                  << "Close";
        QTest::newRow("empty falls back to English") << ""
                                                     << "What does this setting do?"
                                                     << "Close";
    }

    void detailsHeadingsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, firstHeading);
        QFETCH(QString, closeWord);
        // The test leaves the current language alone, so the headings can only come out right by
        // following the argument.
        ModalOverlay *overlay = showSettingDetails(m_window.get(), QStringLiteral("POWER"),
            SettingDetails { QStringLiteral("w"), QStringLiteral("r"), {} }, language,
            QStringLiteral("High performance plan"));
        // Comparing with a list of one also fails when the heading is missing or appears twice.
        QCOMPARE(labelTexts(overlay, QStringLiteral("whatSectionHeading")),
            QStringList { firstHeading });
        QCOMPARE(overlay->findChild<QPushButton *>(QStringLiteral("detailsCloseButton"))->text(),
            closeWord);
        QCOMPARE(settingDetailsHeadings(language).what, firstHeading);
    }

    void cautionShowsOnlyWhenItHasText_data()
    {
        QTest::addColumn<QString>("caution");
        QTest::addColumn<bool>("shown");
        QTest::newRow("text") << "Laptops drain faster." << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces and line breaks") << "  \n\t " << false;
    }

    void cautionShowsOnlyWhenItHasText()
    {
        QFETCH(QString, caution);
        QFETCH(bool, shown);
        ModalOverlay *overlay = showSettingDetails(m_window.get(), QStringLiteral("b"),
            SettingDetails { {}, {}, caution }, QStringLiteral("en"), QStringLiteral("t"));
        // findChild finds hidden widgets as well, so without text the section must not exist at
        // all; hiding it would not pass.
        QCOMPARE(overlay->findChild<QWidget *>(QStringLiteral("cautionSection")) != nullptr, shown);
        // The first two sections stay even with empty bodies.
        QVERIFY(overlay->findChild<QWidget *>(QStringLiteral("whatSection")));
        QVERIFY(overlay->findChild<QWidget *>(QStringLiteral("recommendedSection")));
        QCOMPARE(labelTexts(overlay, QStringLiteral("detailsBadge")),
            QStringList { QStringLiteral("b") });
    }

    void badgeIsASmallLabelRightAfterTheTitle()
    {
        ModalOverlay *overlay = showSettingDetails(m_window.get(), QStringLiteral("POWER"),
            SettingDetails { QStringLiteral("w"), QStringLiteral("r"), {} }, QStringLiteral("en"),
            QStringLiteral("Ultimate Performance"));
        QTRY_VERIFY(overlay->isVisible());
        auto *title = overlay->findChild<QWidget *>(QStringLiteral("detailsTitle"));
        auto *badge = overlay->findChild<QLabel *>(QStringLiteral("detailsBadge"));
        auto *cross = overlay->findChild<QToolButton *>(QStringLiteral("closeCross"));
        QVERIFY(title && badge && cross);
        // Distance from the title's right edge to the badge's left edge, both mapped to the
        // overlay so that they share one origin. A title at 100 that is 200 wide with a badge at
        // 308 gives 8; a negative result means that they overlap.
        const int gap = badge->mapTo(overlay, QPoint()).x()
            - title->mapTo(overlay, QPoint(title->width(), 0)).x();
        QVERIFY2(gap >= 0 && gap <= 16, qPrintable(QString::number(gap)));
        QVERIFY(badge->height() <= 22);
        // The vertical centres may lie 2 pixels apart, since widgets of different heights seldom
        // centre on exactly the same pixel.
        QVERIFY(qAbs(badge->mapTo(overlay, badge->rect().center()).y()
                    - title->mapTo(overlay, title->rect().center()).y())
            <= 2);
        // The free space lies between the badge and the close cross.
        QVERIFY(cross->mapTo(overlay, QPoint()).x() - badge->mapTo(overlay, QPoint()).x()
            > badge->width() + 100);
    }

    void aLongTitleEndsInAnEllipsis_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        // Every language has a longer and a shorter name. The test accepts a whole or a cut title
        // and checks each accordingly, so the rows need not say which to expect; only the
        // telemetry name in English is required to be cut.
        const QList<QPair<const char *, const char16_t *>> titles {
            { "en", u"Connected User Experiences and Telemetry" },
            { "en", u"Game Mode" },
            { "ko", u"연결된 사용자 환경 및 원격 분석 서비스 (진단 데이터 수집)" },
            { "ko", u"게임 모드" },
            { "ja", u"接続ユーザー エクスペリエンスとテレメトリ (診断データの収集)" },
            { "ja", u"ゲーム モード" },
            { "zh", u"互联用户体验和遥测服务（诊断数据收集与上传到微软服务器）" },
            { "zh", u"游戏模式" },
        };
        for (const auto &[language, title] : titles) {
            const QString text = QString::fromUtf16(title);
            // The title is part of the row name because the language alone would name two rows
            // alike.
            QTest::addRow("%s, %s", language, qPrintable(text))
                << QString::fromLatin1(language) << text;
        }
    }

    // The title takes one line: whole when it fits before the badge, else cut with an
    // ellipsis, never cut off at the edge of its place.
    void aLongTitleEndsInAnEllipsis()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        setCurrentLanguage(language);
        ModalOverlay *overlay = showSettingDetails(m_window.get(), QStringLiteral("PRIVACY"),
            SettingDetails { QStringLiteral("w"), QStringLiteral("r"), {} }, language, title);
        QTest::qWait(20); // the layouts of the shown dialog
        QWidget *panel = overlay->panel();
        // An empty list is the pass; anything in it becomes the failure message.
        const QStringList cut = cutLabels(panel);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

        auto *titleLabel = panel->findChild<ElidedLabel *>(QStringLiteral("detailsTitle"));
        QVERIFY(titleLabel);
        // text() keeps the full title even when shownText() is shorter, so the two are compared to
        // learn whether the title was cut.
        QCOMPARE(titleLabel->text(), title);
        const QString shown = titleLabel->shownText();
        const QFontMetrics metrics = titleLabel->fontMetrics();
        QVERIFY2(metrics.horizontalAdvance(shown) <= titleLabel->width(), qPrintable(shown));
        // A cut title must be a true beginning of the full one plus a single ellipsis character:
        // "Game M…" without its last character is "Game M", with which "Game Mode" starts.
        if (shown != title) {
            QVERIFY2(shown.endsWith(QChar(0x2026)) && title.startsWith(shown.chopped(1)),
                qPrintable(shown));
            // Cutting is right only when the whole title is wider than the label. The tool tip
            // then has to give the full title, as the label no longer shows it.
            QVERIFY(metrics.horizontalAdvance(title) > titleLabel->width());
            QCOMPARE(titleLabel->toolTip(), title);
        }
        QVERIFY(metrics.height() <= titleLabel->height());
        // Title, badge and close cross side by side inside the panel.
        QWidget *previous = titleLabel;
        // Walks from left to right: the right edge of each widget may not pass the left edge of
        // the next. After the loop, previous is the close cross, whose own right edge is then held
        // against the panel's width.
        for (QWidget *next : { panel->findChild<QWidget *>(QStringLiteral("detailsBadge")),
                 panel->findChild<QWidget *>(QStringLiteral("closeCross")) }) {
            QVERIFY(next);
            QVERIFY(previous->mapTo(panel, QPoint(previous->width(), 0)).x()
                <= next->mapTo(panel, QPoint(0, 0)).x());
            previous = next;
        }
        QVERIFY(previous->mapTo(panel, QPoint(previous->width(), 0)).x() <= panel->width());
        // The long English name of the telemetry service does not fit: it is the one the
        // ellipsis is for.
        if (title.startsWith(u"Connected"))
            QVERIFY(shown != title);
        overlay->closeDialog();
    }

    void dialogsCloseEveryWay_data()
    {
        QTest::addColumn<bool>("guide");
        QTest::addColumn<QString>("how");
        // Two dialogs times four ways make eight rows, each with a fresh window and dialog.
        for (bool guide : { false, true }) {
            const char *name = guide ? "guide" : "details";
            QTest::addRow("%s by cross", name) << guide << "cross";
            QTest::addRow("%s by button", name) << guide << "button";
            QTest::addRow("%s by barrier", name) << guide << "barrier";
            QTest::addRow("%s by escape", name) << guide << "escape";
        }
    }

    void dialogsCloseEveryWay()
    {
        QFETCH(bool, guide);
        QFETCH(QString, how);
        // The QPointer turns null once the overlay is deleted, so the checks after closing can
        // still ask about it without touching a dead object.
        QPointer<ModalOverlay> overlay = guide
            ? showUsageGuide(m_window.get())
            : showSettingDetails(m_window.get(), QStringLiteral("b"), SettingDetails {},
                QStringLiteral("ko"), QStringLiteral("t"));
        QVERIFY(overlay->isVisible());
        QCOMPARE(ModalOverlay::topmost(m_window.get()), overlay.data());
        // mouseClick delivers the event straight to the widget it is given, so the barrier case
        // clicks the overlay itself and not a child of it. Whatever is not cross, button or
        // barrier falls to the last branch, which is escape.
        if (how == u"cross")
            QTest::mouseClick(
                overlay->findChild<QToolButton *>(QStringLiteral("closeCross")), Qt::LeftButton);
        else if (how == u"button")
            QTest::mouseClick(
                overlay->findChild<QPushButton *>(guide ? QStringLiteral("guideCloseButton")
                                                        : QStringLiteral("detailsCloseButton")),
                Qt::LeftButton);
        else if (how == u"barrier")
            QTest::mouseClick(overlay.data(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(overlay.data(), Qt::Key_Escape);
        // Right after the click the overlay may be gone already or only hidden; both count as
        // closed. topmost() must not name it any more even if it still exists.
        QVERIFY(!overlay || !overlay->isVisible());
        QVERIFY(!ModalOverlay::topmost(m_window.get()));
        // Deletion may come later than hiding. QTRY_VERIFY keeps the event loop running, which a
        // deferred delete needs, until the pointer is null.
        QTRY_VERIFY(!overlay);
    }

    void clickInsideThePanelKeepsTheDialog()
    {
        ModalOverlay *overlay = showUsageGuide(m_window.get());
        // A press that the panel ignores goes on to the widgets that hold it, so this also shows
        // that such a press is not taken for a click on the barrier.
        QTest::mouseClick(overlay->panel(), Qt::LeftButton, {}, QPoint(40, 200));
        QVERIFY(overlay->isVisible());
    }

    void guideShowsFiveStepsInOrderInTheCurrentLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : { "ko", "en", "ja", "zh" })
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void guideShowsFiveStepsInOrderInTheCurrentLanguage()
    {
        QFETCH(QString, language);
        // Has to come before the dialog opens, since showUsageGuide is given no language.
        setCurrentLanguage(language);
        ModalOverlay *overlay = showUsageGuide(m_window.get());
        const QStringList titles = labelTexts(overlay, QStringLiteral("guideItemTitle"));
        QStringList expected;
        for (const char *key :
            { "guide_1_title", "guide_2_title", "guide_3_title", "guide_4_title", "guide_5_title" })
            expected << translateKey(QString::fromLatin1(key));
        // One comparison of whole lists checks the number of steps, their order and their words
        // together.
        QCOMPARE(titles, expected);
        QCOMPARE(labelTexts(overlay, QStringLiteral("guideTitle")),
            QStringList { translate("guide_title") });
        setCurrentLanguage(QStringLiteral("ko"));
    }

    void closingWithAResultIsHeard_data()
    {
        // An int stands for three outcomes that a bool cannot hold: 1 for true, 0 for false and -1
        // for closing without a result.
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("expected"); // -1: no result
        QTest::newRow("true") << 1 << 1;
        QTest::newRow("false") << 0 << 0;
        QTest::newRow("none") << -1 << -1;
    }

    void closingWithAResultIsHeard()
    {
        QFETCH(int, how);
        QFETCH(int, expected);
        auto *panel = new QWidget;
        QPointer<ModalOverlay> overlay = ModalOverlay::open(m_window.get(), panel);
        // Taken before the dialog closes and awaited after it, so the result has to outlast the
        // closing.
        auto closed = ModalOverlay::closed(overlay);
        // The closing functions get the panel, not the overlay: a dialog's content can close it
        // knowing only its own widget.
        if (how == 1)
            closeDialogWithTrue(panel);
        else if (how == 0)
            closeDialogWithFalse(panel);
        else
            closeDialog(panel);
        const std::optional<bool> result = QCoro::waitFor(std::move(closed));
        // An empty optional becomes -1, which keeps "no result" apart from an explicit false,
        // which becomes 0.
        QCOMPARE(result.has_value() ? int(*result) : -1, expected);
    }

private:
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
