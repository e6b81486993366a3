// The passes in which a page makes its cards: one pass however often it is asked for, none
// after the page is gone, and none while the page is hidden until it is shown again.
#include "ui/cards/next_pass.h"

#include <QTest>
#include <memory>

using namespace kelbrin;

class NextPassTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void asksForOnePassHoweverOften()
    {
        QWidget page;
        page.show();
        int runs = 0;
        NextPass pass(&page, [&runs] { ++runs; });
        pass.request();
        pass.request();
        QVERIFY(pass.isPending());
        QTRY_VERIFY(!pass.isPending());
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }

    void hiddenPageWaitsUntilShown()
    {
        QWidget page;
        int runs = 0;
        NextPass pass(&page, [&runs] { ++runs; });
        pass.request();
        QTest::qWait(20);
        QCOMPARE(runs, 0);
        QVERIFY(pass.isPending());
        pass.request(); // still one pass
        page.show();
        QTRY_COMPARE(runs, 1);
        QVERIFY(!pass.isPending());
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }

    void noPassAfterThePageIsGone()
    {
        auto page = std::make_unique<QWidget>();
        page->show();
        int runs = 0;
        auto pass = std::make_unique<NextPass>(page.get(), [&runs] { ++runs; });
        pass->request();
        pass.reset();
        page.reset();
        QTest::qWait(20);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(NextPassTest)
#include "test_next_pass.moc"
