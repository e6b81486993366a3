/*
 * Feeds the terminal dialog prepared command output and photographs it in four states. Commands go
 * to the app's fake process runner, whose handler picks the answer by comparing the command line.
 * The shots build on one another in a single dialog, so their order matters: the last one only
 * scrolls back the log that the one before it filled.
 */
#include "terminal_shots.h"

#include "shell/main_window.h"
#include "shot_app.h"
#include "shot_writer.h"
#include "terminal/page/terminal_dialog.h"
#include "terminal/page/terminal_page.h"
#include "texts/ui_texts.h"
#include "ui/dialogs/modal_overlay.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace kelbrin {

namespace {

// What `dir` prints on a Windows of that language.
QString directoryListing(const QString &language)
{
    // The rows are shared by both languages and must match the totals printed below them: 1,204 +
    // 58,880 = 60,084 bytes in 2 files, and 5 directories counting "." and "..".
    const QString rows = QStringLiteral("2024-05-02  09:14    <DIR>          .\r\n"
                                        "2024-05-02  09:14    <DIR>          ..\r\n"
                                        "2024-04-18  21:40    <DIR>          Desktop\r\n"
                                        "2024-04-30  08:02    <DIR>          Documents\r\n"
                                        "2024-05-01  17:55    <DIR>          Downloads\r\n"
                                        "2024-03-11  10:21             1,204 .gitconfig\r\n"
                                        "2024-04-29  22:16            58,880 report.xlsx\r\n");
    if (language == QLatin1String("ko"))
        return QStringLiteral(
                   " C 드라이브의 볼륨에는 이름이 없습니다.\r\n 볼륨 일련 번호: 6A2F-1C3D\r\n\r\n"
                   " C:\\Users\\kelbrin 디렉터리\r\n\r\n")
            + rows
            + QStringLiteral("               2개 파일              60,084 바이트\r\n"
                             "               5개 디렉터리  245,391,036,416 바이트 남음\r\n");
    return QStringLiteral(" Volume in drive C has no label.\r\n Volume Serial Number is "
                          "6A2F-1C3D\r\n\r\n Directory of C:\\Users\\kelbrin\r\n\r\n")
        + rows
        + QStringLiteral("               2 File(s)         60,084 bytes\r\n"
                         "               5 Dir(s)  245,391,036,416 bytes free\r\n");
}

QString unknownCommand(const QString &language)
{
    // Languages other than "ko" get the English text. The quoted word is the first one of the "gti
    // status" command run below, so the two must change together.
    return language == QLatin1String("ko")
        ? QStringLiteral("'gti'은(는) 내부 또는 외부 명령, 실행할 수 있는 프로그램, 또는\r\n"
                         "배치 파일이 아닙니다.\r\n")
        : QStringLiteral("'gti' is not recognized as an internal or external command,\r\n"
                         "operable program or batch file.\r\n");
}

// A minified script: one line of 10,000 characters.
QString minifiedScript()
{
    // Each piece has 31 characters for f0 to f9, 33 for f10 to f99 and 35 from f100 on. That makes
    // 310 + 2,970 + 192 * 35 = 10,000 after f291, so left() cuts nothing unless the pattern
    // changes.
    QString line;
    for (int i = 0; line.size() < 10000; ++i)
        line += QStringLiteral("function f%1(a,b){return a*%1+b;}").arg(i);
    return line.left(10000) + QStringLiteral("\r\n");
}

// A build log longer than the log keeps.
QString longBuildLog()
{
    QString log;
    // The count has to stay above the number of lines the log keeps, or the last shot would have
    // no trimming to show. It is repeated in the text, as in "[1/10200] Compiling module_1.cpp".
    for (int i = 1; i <= 10200; ++i)
        log += QStringLiteral("[%1/10200] Compiling module_%1.cpp\r\n").arg(i);
    return log;
}

} // namespace

void shootTerminal(ShotWriter &shots, const QString &language)
{
    ShotApp app({ .answers =
                      [language](const ProcessCall &call) {
                          // The command line is the second argument. value() gives an empty string
                          // when there is none, which matches no case and ends in the unknown
                          // command answer with exit code 1.
                          const QString line = call.arguments.value(1);
                          if (line == QLatin1String("dir"))
                              return FakeProcessRunner::finished(0, directoryListing(language));
                          if (line == QLatin1String("type bundle.min.js"))
                              return FakeProcessRunner::finished(0, minifiedScript());
                          if (line == QLatin1String("type build.log"))
                              return FakeProcessRunner::finished(0, longBuildLog());
                          return FakeProcessRunner::finished(1, {}, unknownCommand(language));
                      },
        .stayOnStartupScreen = false,
        .makeJunkCleaner = {} });
    MainWindow *main = app.mainWindow();
    if (!main)
        return;
    app.waitForLoads();
    ModalOverlay *overlay = openTerminalDialog(main, &app.processRunner());
    TerminalPageState *state = overlay->findChild<TerminalPage *>()->state();
    for (const QString &line : { QStringLiteral("dir"), QStringLiteral("gti status") }) {
        state->runCommand(line);
        // Runs the event loop between the commands so that pending work of the first can be
        // handled before the second is given.
        settle(50);
    }
    // A line being typed.
    state->inputText = QStringLiteral("ipconfig /all");
    // The text is put into both the state and the input field so that the two agree; it is only
    // displayed, not run.
    overlay->findChild<QLineEdit *>(QStringLiteral("terminalInput"))->setText(state->inputText);
    shots.write(app.window(), QStringLiteral("terminal"), language, 500);

    // One very long line, split for display and said so.
    state->inputText.clear();
    state->runCommand(QStringLiteral("type bundle.min.js"));
    shots.write(app.window(), QStringLiteral("terminal-long-line"), language, 500);
    // More lines than the log keeps: its end with the scrollbar, then its top with the notice.
    state->runCommand(QStringLiteral("type build.log"));
    // Waits three times as long as the shots before it, as 10,200 lines have to be taken in and
    // laid out.
    shots.write(app.window(), QStringLiteral("terminal-flood"), language, 1500);
    // Runs no new command: the same log is moved to its top, so this must follow the shot of its
    // end.
    overlay->findChild<TerminalPage *>()->outputView()->verticalScrollBar()->setValue(0);
    shots.write(app.window(), QStringLiteral("terminal-trimmed"), language, 300);
    overlay->closeDialog();
    // Lets the close be handled before app, which owns the runner given to the dialog, is
    // destroyed.
    settle(50);
}

} // namespace kelbrin
