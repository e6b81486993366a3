// The terminal dialog: texts by language, typing and running, the Run button while busy, the
// mode chips and the prompt, the output view following the log, closing (a running command
// ends), and a real process tree on this system ended when the dialog closes.
#include "qt_process_runner.h"
#include "terminal/page/terminal_dialog.h"
#include "terminal/page/terminal_page.h"
#include "testing/fake_process_runner.h"
#include "testing/process_probe.h"
#include "texts/ui_texts.h"
#include "ui/controls/busy_spinner.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/theme.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

using namespace kelbrin;

// Each test opens the terminal dialog over a freshly shown window, drives it through widgets found
// by object name or through the page's state, and compares the output view with the log. The fake
// runner plays the command in three ways: an answer at once, an answer held until release, or a
// stream fed piece by piece until it is ended. Two tests use the real runner and the shells of
// this system instead. The view and the animations lag behind the state, so checks that something
// happens retry, while checks that nothing happens wait a fixed time first.
class TerminalDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1180, 780);
        m_window->show();
        // Visibility, focus and grabbed images mean little before the window is really on screen,
        // so a test starts only after that.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        // Several tests switch the language, which is global; it is put back here so that the next
        // test does not inherit it.
        setCurrentLanguage(QStringLiteral("ko"));
    }

    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("run");
        QTest::newRow("ko") << "ko"
                            << "Kelbrin 터미널"
                            << "새로고침 (환경변수 및 세션 재로드)"
                            << "실행할 명령어를 입력 후 Enter 키를 누르세요..."
                            << "실행";
        // These three languages share the English texts; only Korean has its own.
        for (const char *code : { "en", "ja", "zh" })
            QTest::newRow(code) << code << "Kelbrin Terminal"
                                << "Refresh Environment"
                                << "Enter command and press Enter..."
                                << "Run";
    }

    void textsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, tooltip);
        QFETCH(QString, hint);
        QFETCH(QString, run);
        setCurrentLanguage(language);
        FakeProcessRunner runner;
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        QCOMPARE(ModalOverlay::topmost(m_window.get()), overlay);
        QCOMPARE(find<QLabel>(overlay, "terminalTitle")->text(), title);
        QCOMPARE(find<QToolButton>(overlay, "terminalRefresh")->toolTip(), tooltip);
        QCOMPARE(find<QLineEdit>(overlay, "terminalInput")->placeholderText(), hint);
        // The button's text sits in child labels, so they are collected and searched rather than
        // asking the button for its text.
        QVERIFY(find<QPushButton>(overlay, "terminalRun")->findChildren<QLabel *>().size() >= 2);
        QStringList runTexts;
        for (QLabel *label : find<QPushButton>(overlay, "terminalRun")->findChildren<QLabel *>())
            runTexts << label->text();
        QVERIFY(runTexts.contains(run));
        QCOMPARE(find<QPushButton>(overlay, "cmdChip")->text(), QStringLiteral("CMD"));
        QCOMPARE(find<QLabel>(overlay, "terminalPrompt")->text(), QStringLiteral("CMD >"));
        // The banner, then an empty line: its last entry ends with a line feed.
        const QString shown = find<QPlainTextEdit>(overlay, "terminalOutput")->toPlainText();
        QVERIFY(shown.endsWith(QString(53, QLatin1Char('=')) + QStringLiteral("\n")));
    }

    void enterRunsTheLineAndTheRunButtonWaits()
    {
        FakeProcessRunner runner;
        // With answers held, the command counts as running until release below, which gives time
        // to look at the busy controls.
        runner.holdAnswers();
        runner.setHandler([](const ProcessCall &) {
            return FakeProcessRunner::finished(0, QStringLiteral(" Volume in drive C\r\n"));
        });
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        auto *input = find<QLineEdit>(overlay, "terminalInput");
        auto *run = find<QPushButton>(overlay, "terminalRun");
        input->setFocus();
        QTest::keyClicks(input, QStringLiteral("  dir "));
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(input->text().isEmpty());
        QVERIFY(!input->hasFocus()); // a submitted single-line field lets the focus go
        QVERIFY(!run->isEnabled());
        QVERIFY(find<BusySpinner>(overlay, "terminalRunSpinner")->isVisible());
        // The typed text was "  dir "; the echo shows it without the spaces around it.
        QVERIFY(output(overlay).endsWith(QStringLiteral("\nCMD> dir")));

        // Typing goes on while it runs; Enter does nothing then.
        input->setFocus();
        // The ignored Enter must leave this text in the field, since the click on Run further down
        // submits it.
        QTest::keyClicks(input, QStringLiteral("echo next"));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(input->text(), QStringLiteral("echo next"));
        // The chips and the refresh button stay active.
        QVERIFY(find<QPushButton>(overlay, "powerShellChip")->isEnabled());
        QVERIFY(find<QToolButton>(overlay, "terminalRefresh")->isEnabled());

        runner.release();
        QTRY_VERIFY(run->isEnabled());
        QVERIFY(!find<BusySpinner>(overlay, "terminalRunSpinner")->isVisible());
        // The answer ended in a carriage return and a line feed, which are gone, while its leading
        // space is kept.
        QVERIFY(output(overlay).endsWith(QStringLiteral("\nCMD> dir\n Volume in drive C")));
        QTest::mouseClick(run, Qt::LeftButton);
        QTRY_VERIFY(output(overlay).endsWith(QStringLiteral("CMD> echo next\n Volume in drive C")));
        // One call for dir and one for echo next: the Enter pressed while busy started nothing and
        // queued nothing.
        QCOMPARE(runner.calls().size(), size_t(2));
    }

    void chipsMoveTheHighlightAndThePrompt()
    {
        FakeProcessRunner runner;
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        auto *cmd = find<QPushButton>(overlay, "cmdChip");
        auto *ps = find<QPushButton>(overlay, "powerShellChip");
        QVERIFY(cmd->styleSheet().contains(QStringLiteral("#A562FF")));
        // The search includes the background property, because the bare colour could also stand
        // elsewhere in an inactive chip's style sheet.
        QVERIFY(!ps->styleSheet().contains(QStringLiteral("background: #A562FF")));
        QTest::mouseClick(ps, Qt::LeftButton);
        QCOMPARE(find<QLabel>(overlay, "terminalPrompt")->text(), QStringLiteral("PS >"));
        QVERIFY(ps->styleSheet().contains(QStringLiteral("background: #A562FF")));
        QVERIFY(!cmd->styleSheet().contains(QStringLiteral("background: #A562FF")));
        QVERIFY(
            output(overlay).endsWith(QStringLiteral("\n\n--- Switched to PowerShell Mode ---")));
        QTest::mouseClick(ps, Qt::LeftButton); // already active: nothing
        QTest::mouseClick(cmd, Qt::LeftButton);
        QCOMPARE(find<QLabel>(overlay, "terminalPrompt")->text(), QStringLiteral("CMD >"));
        // Three clicks, two notices: the second click on the active PowerShell chip adds no line.
        QCOMPARE(output(overlay).count(QStringLiteral("--- Switched")), 2);
    }

    void outputViewFollowsTheLogThroughAFlood()
    {
        FakeProcessRunner runner;
        // A manual stream stays open until end is called, so the command keeps running through all
        // the rounds.
        runner.setManualStreams(true);
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        auto *page = find<TerminalPage>(overlay, "terminalPage");
        auto *input = find<QLineEdit>(overlay, "terminalInput");
        QTest::keyClicks(input, QStringLiteral("flood"));
        QTest::keyClick(input, Qt::Key_Return);
        // The runner's newest stream belongs to the command just entered. The guarded pointer
        // turns null should the stream be deleted.
        QPointer<FakeStreamingProcess> child = runner.streams().last();
        QScrollBar *bar = page->outputView()->verticalScrollBar();
        int line = 0;
        // Eight rounds of 3000 give rows 1 to 24000, more than the log keeps, so the later rounds
        // also cover lines being dropped from the top while new ones arrive.
        for (int round = 0; round < 8; ++round) {
            QByteArray block;
            for (int i = 0; i < 3000; ++i)
                block += "row " + QByteArray::number(++line) + "\r\n";
            child->feedOutput(block);
            // The newest lines show at once; the older ones follow a turn at a time.
            QTRY_VERIFY(
                page->outputView()->toPlainText().endsWith(QStringLiteral("row %1").arg(line)));
            QTRY_COMPARE(page->outputView()->toPlainText(), shownLog(page));
            // The first rounds only fill the view. After the third the bar is put at its end by
            // hand, and from the fourth on it has to stay there by itself, even as lines vanish
            // above.
            if (round == 2)
                bar->setValue(bar->maximum()); // at the end it follows the output
            if (round > 2)
                QCOMPARE(bar->value(), bar->maximum());
        }
        QCOMPARE(page->state()->output.lineCount(), TerminalLog::kMaxLines);
        // The top of the log says that older lines are gone.
        QVERIFY(page->state()->output.hasDropped());
        // The notice is the view's first block but not part of the log's own text, which is why
        // shownLog puts it in front.
        QCOMPARE(page->outputView()->document()->firstBlock().text(), TerminalLog::kDroppedNotice);
        // Error output gets its prefix and lands below the last row, although it comes through
        // another channel.
        child->feedErrors("done with warnings\n");
        child->end(0);
        QTRY_VERIFY(!page->state()->isRunning);
        QTRY_COMPARE(page->outputView()->toPlainText(), shownLog(page));
        QVERIFY(output(overlay).endsWith(
            QStringLiteral("row %1\n[Stderr] done with warnings").arg(line)));

        // A refresh starts the log again.
        runner.setManualStreams(false);
        // Manual streams are switched off first, so that whatever the refresh starts is answered
        // without being fed by hand.
        QTest::mouseClick(find<QToolButton>(overlay, "terminalRefresh"), Qt::LeftButton);
        QTRY_VERIFY(!page->state()->isRunning);
        // Compared with the log alone, without shownLog: after a refresh no notice about dropped
        // lines may remain.
        QCOMPARE(page->outputView()->toPlainText(), page->state()->output.text());
        QCOMPARE(page->outputView()->blockCount(), 6);
    }

    void droppedLinesAreSaidInOneTextInEveryLanguage()
    {
        // The log is the same in every language, the line that says older lines are gone too.
        QStringList notices;
        // One dialog per language, closed at the end of each pass so that the next one does not
        // open on top of it.
        for (const char *code : { "ko", "en", "ja", "zh" }) {
            setCurrentLanguage(QString::fromLatin1(code));
            FakeProcessRunner runner;
            runner.setHandler([](const ProcessCall &) {
                QString lines;
                // Five lines above the limit already fill the log, so the banner and the echo have
                // to give way as well.
                for (int i = 0; i < TerminalLog::kMaxLines + 5; ++i)
                    lines += QStringLiteral("%1\n").arg(i);
                return FakeProcessRunner::finished(0, lines);
            });
            ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
            auto *page = find<TerminalPage>(overlay, "terminalPage");
            page->state()->runCommand(QStringLiteral("type big.log"));
            QTRY_VERIFY(!page->state()->isRunning);
            QTRY_COMPARE(page->outputView()->toPlainText(), shownLog(page));
            const QString notice = page->outputView()->document()->firstBlock().text();
            QVERIFY(notice.contains(QStringLiteral("10,000")));
            // The banner and the echo went with the oldest lines.
            QVERIFY(!output(overlay).contains(QStringLiteral("CMD> type big.log")));
            notices << notice;
            closeDialog(page);
        }
        // Index 1 is the English notice, and all four are compared with it. value gives an empty
        // text instead of failing if the list is too short, and the comparison then fails on its
        // size.
        QCOMPARE(notices, QStringList(4, notices.value(1)));
    }

    void switchWhileACommandPrintsKeepsItsOutputTogether()
    {
        FakeProcessRunner runner;
        runner.setManualStreams(true);
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        auto *page = find<TerminalPage>(overlay, "terminalPage");
        page->state()->runCommand(QStringLiteral("build"));
        QPointer<FakeStreamingProcess> child = runner.streams().last();
        // The output ends with an empty line. The view shows nothing of it yet, as the next check
        // expects compiling to be last; it appears only once linking follows.
        child->feedOutput("compiling\n\n");
        QTRY_VERIFY(output(overlay).endsWith(QStringLiteral("CMD> build\ncompiling")));
        // Switching in the middle of a command puts the notice right after the echo and moves the
        // output printed so far below it, so compiling and linking stay together in one piece.
        QTest::mouseClick(find<QPushButton>(overlay, "powerShellChip"), Qt::LeftButton);
        child->feedOutput("linking\n");
        child->end(0);
        QTRY_VERIFY(!page->state()->isRunning);
        QTRY_COMPARE(output(overlay), page->state()->output.text());
        QVERIFY(output(overlay).endsWith(QStringLiteral(
            "CMD> build\n\n--- Switched to PowerShell Mode ---\ncompiling\n\nlinking")));
    }

    void logLinesStandApartAndTheHintIsSmaller()
    {
        FakeProcessRunner runner;
        runner.setHandler([](const ProcessCall &) {
            return FakeProcessRunner::finished(0, QStringLiteral("one\ntwo\n"));
        });
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        auto *page = find<TerminalPage>(overlay, "terminalPage");
        page->state()->runCommand(QStringLiteral("x"));
        QTRY_VERIFY(!page->state()->isRunning);
        QPlainTextEdit *log = page->outputView();
        // The final line feed adds no block, so the last block is two and the one before it is
        // one.
        const QTextBlock one = log->document()->lastBlock().previous();
        QCOMPARE(one.text(), QStringLiteral("one"));
        // 1.45 times the log's 12.5 px, whole pixels.
        QCOMPARE(log->document()->documentLayout()->blockBoundingRect(one).height(), 18.0);

        // The hint is written smaller than the same text typed in.
        auto *input = find<QLineEdit>(overlay, "terminalInput");
        const QString sample(16, QLatin1Char('M'));
        // A placeholder shows only while the field is empty, so the hint has to be grabbed before
        // the same sample is set as text.
        input->setPlaceholderText(sample);
        const int hintWidth = inkWidth(input->grab().toImage());
        input->setText(sample);
        const int textWidth = inkWidth(input->grab().toImage());
        // 12 px against 13 px.
        QVERIFY2(hintWidth > 0 && hintWidth * 13 < textWidth * 12 + 13 * 4,
            qPrintable(QStringLiteral("%1 vs %2").arg(hintWidth).arg(textWidth)));
        // The two checks hold the ratio to 12/13 with a slack of four pixels of hint width. For a
        // text 208 pixels wide the hint should be 192, and widths from 189 to 195 pass.
        QVERIFY2(hintWidth * 13 > textWidth * 12 - 13 * 4,
            qPrintable(QStringLiteral("%1 vs %2").arg(hintWidth).arg(textWidth)));
    }

    void floodEndsAtTheLogsEndWithTheThumbShown()
    {
        applyAppTheme(); // the thumbs that show while their view scrolls
        FakeProcessRunner runner;
        runner.setHandler([](const ProcessCall &) {
            QString lines;
            // 6000 rows stay below the log's limit, so nothing is dropped and the view must end up
            // with the whole text.
            for (int i = 1; i <= 6000; ++i)
                lines += QStringLiteral("row %1\n").arg(i);
            return FakeProcessRunner::finished(0, lines);
        });
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        auto *page = find<TerminalPage>(overlay, "terminalPage");
        QScrollBar *bar = page->outputView()->verticalScrollBar();
        page->state()->runCommand(QStringLiteral("type build.log"));
        QTRY_VERIFY(!page->state()->isRunning);
        // The older lines are laid out in front, a turn at a time, while the view keeps to the
        // end, its thumb in sight.
        QTRY_COMPARE(page->outputView()->toPlainText(), shownLog(page));
        // Long enough for the scroll at the command's end to have begun, so the position read
        // below is a settled one and not a lucky early value.
        QTest::qWait(3 * TerminalPageState::kScrollDelayMs);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(bar->isVisible());
        // A property that was never set reads as false, so this also fails if the theme's handling
        // of the thumbs is not in place.
        QVERIFY(bar->property("revealed").toBool());
        QCOMPARE(page->outputView()->document()->lastBlock().text(), QStringLiteral("row 6000"));
    }

    void endOfACommandScrollsToTheEnd()
    {
        FakeProcessRunner runner;
        runner.setManualStreams(true);
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        auto *page = find<TerminalPage>(overlay, "terminalPage");
        QScrollBar *bar = page->outputView()->verticalScrollBar();
        page->state()->runCommand(QStringLiteral("type log.txt"));
        QPointer<FakeStreamingProcess> child = runner.streams().last();
        QByteArray many;
        for (int i = 0; i < 200; ++i)
            many += "entry " + QByteArray::number(i) + '\n';
        child->feedOutput(many);
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(0); // the reader went back up: the output no longer drags the view
        child->feedOutput("more\n");
        // One flush interval and a little more, so the new line has reached the view. A retrying
        // check would pass at once and prove nothing about the bar staying put.
        QTest::qWait(TerminalPageState::kFlushIntervalMs + 20);
        QCOMPARE(bar->value(), 0);
        child->end(0);
        // Still inside the delay after the command's end: the view must not jump yet, and only the
        // retry below lets it reach the end.
        QTest::qWait(50);
        QCOMPARE(bar->value(), 0);
        QTRY_COMPARE(bar->value(), bar->maximum()); // 100 ms after the end, over 200 ms
    }

    // The user clicks into the output and goes to its top; the next command's result still
    // comes into sight: the end of every command takes the log to its end, also over lines
    // wider than the view, which take several rows each once laid out on the way down.
    void endOfACommandScrollsToTheEndAfterTheUserWentUp()
    {
        applyAppTheme();
        FakeProcessRunner runner;
        // Each line carries the command's last argument, which is the typed text, so the results
        // of the first and the second run can be told apart. The 300 zeros make each line wrap.
        runner.setHandler([](const ProcessCall &call) {
            QString lines;
            for (int i = 1; i <= 300; ++i)
                lines += QStringLiteral("%1 line %2 %3\n")
                             .arg(call.arguments.last())
                             .arg(i)
                             .arg(QString(300, QLatin1Char('0')));
            return FakeProcessRunner::finished(
                0, lines + call.arguments.last() + QStringLiteral(" end"));
        });
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        auto *page = find<TerminalPage>(overlay, "terminalPage");
        auto *input = find<QLineEdit>(overlay, "terminalInput");
        QPlainTextEdit *view = page->outputView();
        QScrollBar *bar = view->verticalScrollBar();
        // A failed check in here leaves only this lambda, not the test, so the checks after each
        // call have to notice a command that did not finish.
        const auto runTyped = [&](const QString &line) {
            input->setFocus();
            QTest::keyClicks(input, line);
            QTest::keyClick(input, Qt::Key_Return);
            QTRY_VERIFY(!page->state()->isRunning);
        };
        // The last line of the log lies inside the view.
        const auto endInSight = [&] {
            // The caret rectangle at the start of the last block is in viewport coordinates, so it
            // can be compared with the viewport directly. With wrapped lines the bar's range
            // changes as they are laid out, so its value alone would not show that the end is
            // visible.
            const QTextBlock last = view->document()->lastBlock();
            const QRect caret = view->cursorRect(QTextCursor(last));
            return view->viewport()->rect().contains(caret);
        };

        runTyped(QStringLiteral("first"));
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());
        QVERIFY(endInSight());

        // The click moves the caret and the focus into the output, as a reader would, before
        // Ctrl+Home takes the view to its top.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);

        runTyped(QStringLiteral("second"));
        QCOMPARE(view->document()->lastBlock().text(), QStringLiteral("second end"));
        // With a delay of 100 ms and a scroll of 200 ms the view should rest after about 300 ms;
        // the wait of 500 leaves room for a slow machine.
        QTest::qWait(TerminalPageState::kScrollDelayMs + 400); // the delay, then 200 ms
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(endInSight());
    }

    void closingEndsTheRunningCommand_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cross") << "cross";
        QTest::newRow("barrier") << "barrier";
        QTest::newRow("escape") << "escape";
    }

    void closingEndsTheRunningCommand()
    {
        QFETCH(QString, how);
        FakeProcessRunner runner;
        runner.setManualStreams(true);
        // Guarded pointers turn null when the widgets are deleted, which is how the test sees that
        // closing destroys the dialog and does not merely hide it.
        QPointer<ModalOverlay> overlay = openTerminalDialog(m_window.get(), &runner);
        QPointer<TerminalPage> page = find<TerminalPage>(overlay, "terminalPage");
        page->state()->runCommand(QStringLiteral("ping -t host"));
        QPointer<FakeStreamingProcess> child = runner.streams().last();
        // The barrier is hit at (5, 5), in the corner of the overlay and away from the dialog in
        // its middle; Escape goes to the overlay itself.
        if (how == QLatin1String("cross"))
            QTest::mouseClick(find<QToolButton>(overlay, "closeCross"), Qt::LeftButton);
        else if (how == QLatin1String("barrier"))
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(overlay, Qt::Key_Escape);
        // The overlay is deleted from the event loop some time after the input, so this retries.
        // By then the page has to be gone with it.
        QTRY_VERIFY(!overlay);
        QVERIFY(!page);
        QVERIFY(child->terminated());

        // Opening again starts afresh: a new banner in CMD mode, no environment.
        ModalOverlay *again = openTerminalDialog(m_window.get(), &runner);
        TerminalPage *fresh = find<TerminalPage>(again, "terminalPage");
        // The banner makes up the first four entries of a new log; tests further down count from
        // that number.
        QCOMPARE(fresh->state()->output.entries().size(), 4);
        QVERIFY(!fresh->state()->isPowerShell);
        QVERIFY(!fresh->state()->environment);
        QCOMPARE(find<QLabel>(again, "terminalPrompt")->text(), QStringLiteral("CMD >"));
    }

    void closingEndsARealProcessTree_data()
    {
        QTest::addColumn<QString>("line");
        // The shell's $! is the id of the job it last put in the background, here the sleep, and
        // wait keeps the shell running beside it.
        QTest::newRow("in the shell's group") << "sleep 300 & echo grandchild $!; wait";
        // These print once the grandchild has moved.
        QTest::newRow("in a session of its own")
            << "setsid sh -c 'echo grandchild $$; exec sleep 300' & wait";
        // This row and the one before leave the shell's process group, so ending that group alone
        // would miss them. Where a row uses exec, the sleep takes over the id that sh has just
        // printed.
        QTest::newRow("in a group of its own")
            << "python3 -c 'import os, time; os.setpgid(0, 0); print(\"grandchild\", os.getpid(), "
               "flush=True); time.sleep(300)' & wait";
        // Found only through the shell, which adopts the orphan while it runs.
        QTest::newRow("detached, cleared environment")
            << "env -i setsid -f sh -c 'echo grandchild $$; exec sleep 300'; sleep 300";
    }

    void closingEndsARealProcessTree()
    {
        QFETCH(QString, line);
        QtProcessRunner runner;
        QPointer<ModalOverlay> overlay = openTerminalDialog(m_window.get(), &runner);
        TerminalPage *page = find<TerminalPage>(overlay, "terminalPage");
        // The shell prints the id of its sleeping child and waits for it.
        page->state()->runCommand(line);
        // Its output shows while it runs, after the banner and the echo.
        QTRY_COMPARE(page->state()->output.entries().size(), 6);
        // Six entries are the four of the banner, the echo and the line with the id.
        const QString shown = page->state()->output.entries().last();
        QVERIFY2(shown.startsWith(QStringLiteral("grandchild ")), qPrintable(shown));
        // "grandchild 4321" gives 4321. Text that is not a number gives 0, which the next check
        // refuses before the id is used.
        const qint64 pid = shown.section(QLatin1Char(' '), 1).toLongLong();
        QVERIFY(pid > 0);
        // The process must be seen alive first, otherwise finding it gone after the close would
        // say nothing.
        QVERIFY(processAlive(pid));
        QVERIFY(page->state()->isRunning);
        QTest::mouseClick(find<QToolButton>(overlay, "closeCross"), Qt::LeftButton);
        QTRY_VERIFY(!overlay);
        // The sleep lasts 300 seconds, so if it is gone within five it was ended by the close and
        // did not run out by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(pid), 5000);
    }

    void realCommandsRunThroughTheShellsOfThisSystem()
    {
        QtProcessRunner runner;
        ModalOverlay *overlay = openTerminalDialog(m_window.get(), &runner);
        TerminalPage *page = find<TerminalPage>(overlay, "terminalPage");
        TerminalPageState *state = page->state();
        // C++ turns the doubled backslash into one, so printf receives \n and writes a single
        // line, and the second command writes to the error channel.
        state->runCommand(QStringLiteral("cd /; printf 'a b\\n'; echo oops >&2"));
        QTRY_VERIFY(!state->isRunning);
        // mid(4) skips the banner. What remains is the echo, the plain output and then the error
        // line with its prefix.
        QCOMPARE(state->output.entries().mid(4),
            (QStringList { "CMD> cd /; printf 'a b\\n'; echo oops >&2", "a b", "[Stderr] oops" }));
        // Nothing carries over: the next line starts in the app's folder again.
        state->runCommand(QStringLiteral("pwd"));
        QTRY_VERIFY(!state->isRunning);
        QCOMPARE(state->output.entries().last(), QDir::currentPath());

        // Where pwsh is installed the command would really run, so the rest does not apply and the
        // test ends as passed.
        if (!QStandardPaths::findExecutable(QStringLiteral("pwsh")).isEmpty())
            return;
        // Without pwsh, the PowerShell mode says so in the UI language.
        setCurrentLanguage(QStringLiteral("en"));
        state->switchToPowerShell();
        state->runCommand(QStringLiteral("Get-Date"));
        QTRY_VERIFY(!state->isRunning);
        QCOMPARE(state->output.entries().at(state->output.entries().size() - 2),
            QStringLiteral("PS> Get-Date"));
        // The error takes the place of output, directly after the echo: a fixed prefix, then the
        // message in the language set above.
        QCOMPARE(state->output.entries().last(),
            TerminalPageState::kRunErrorPrefix
                + QStringLiteral(
                    "PowerShell (pwsh) is not installed, so this command cannot run."));
    }

private:
    // Searches the whole tree below root. A missing name or a wrong type ends the test program, so
    // callers use the result without a null check.
    template <typename T> static T *find(QWidget *root, const char *name)
    {
        T *child = root->findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qFatal("no %s", name);
        return child;
    }

    static QString output(QWidget *overlay)
    {
        return find<QPlainTextEdit>(overlay, "terminalOutput")->toPlainText();
    }

    // What the output view shows for the log: its text, under the line that says older lines
    // are gone when they are.
    static QString shownLog(TerminalPage *page)
    {
        // A retrying comparison calls this anew on each try, so the expected text follows a log
        // that is still growing.
        const TerminalLog &log = page->state()->output;
        return log.hasDropped() ? TerminalLog::kDroppedNotice + u'\n' + log.text() : log.text();
    }

    // Columns of the input field's image holding pixels far from its background.
    static int inkWidth(const QImage &image)
    {
        // Has to match the fill of the input field, as the distance in lightness is measured from
        // it; 60 is large enough to pass over faint edges of the letters.
        const QColor background(0x24, 0x20, 0x36);
        int left = -1;
        int right = -1;
        // The outer four pixels are left out so that the field's border does not count as ink.
        for (int x = 4; x < image.width() - 4; ++x) {
            for (int y = 4; y < image.height() - 4; ++y) {
                if (qAbs(image.pixelColor(x, y).lightness() - background.lightness()) > 60) {
                    if (left < 0)
                        left = x;
                    // One inked pixel settles a column, so the scan of it stops there. The columns
                    // run from left to right, so the last assignment is the rightmost one.
                    right = x;
                    break;
                }
            }
        }
        // Both end columns count: ink from 10 to 201 gives 192, gaps between letters included. An
        // image without ink gives 0, which the caller rules out.
        return left < 0 ? 0 : right - left + 1;
    }

    std::unique_ptr<QWidget> m_window;
};

// Widgets need a full QApplication, so this is not the variant without a GUI.
QTEST_MAIN(TerminalDialogTest)
#include "test_terminal_dialog.moc"
