// The terminal dialog: how it opens over the window and how it closes.
#include "dialogs/modal_overlay.h"
#include "fake_process_runner.h"
#include "page/terminal_dialog.h"
#include "texts/ui_texts.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace kelbrin;

class TerminalDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1180, 780);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        setCurrentLanguage(QStringLiteral("ko"));
    }

    void opensOverTheWindowAndClosesByItsCross()
    {
        FakeProcessRunner runner;
        QPointer<ModalOverlay> overlay = openTerminalDialog(m_window.get(), &runner);
        QVERIFY(overlay);
        QCOMPARE(ModalOverlay::topmost(m_window.get()), overlay.data());
        QCOMPARE(overlay->findChild<QLabel *>(QStringLiteral("terminalTitle"))->text(),
            QStringLiteral("Kelbrin 터미널"));
        QTest::mouseClick(
            overlay->findChild<QToolButton *>(QStringLiteral("closeCross")), Qt::LeftButton);
        QTRY_VERIFY(!overlay);
    }

private:
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TerminalDialogTest)
#include "test_terminal_dialog.moc"
