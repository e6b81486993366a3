#include "cleaner_shots.h"

#include "cleaner/clean_texts.h"
#include "cleaner/engine/registry_junk_scripts.h"
#include "cleaner/page/clean_dialogs.h"
#include "shell/main_window.h"
#include "shot_app.h"
#include "shot_writer.h"
#include "state/main_window_state.h"
#include "state/testing/junk_machine.h"
#include "ui/dialogs/modal_overlay.h"

#include <QCoroTask>

namespace kelbrin {

namespace {

// What each category holds on the stand-in machine.
struct Junk {
    const char *categoryId;
    qint64 bytes;
};
const Junk kJunk[] = {
    { "system_junk", 812'345'678 },
    { "recycle_bin", 1'503'238'553 },
    { "backup_files", 268'435'456 },
    { "browser_junk", 421'527'552 },
    { "browser_privacy", 3'145'728 },
    { "minecraft_logs", 18'874'368 },
    { "windows_old", 9'663'676'416 },
    { "thumbnail_cache", 104'857'600 },
    { "shader_cache", 536'870'912 },
    { "system_logs", 734'003'200 },
    { "app_cache", 92'274'688 },
};

// The registry scan finds 37 entries; every other tool does nothing.
ProcessResult answer(const ProcessCall &call)
{
    if (call.arguments.contains(registryJunkScanScript()))
        return FakeProcessRunner::finished(0, QStringLiteral("37\r\n"));
    return FakeProcessRunner::finished(0);
}

} // namespace

void shootCleaner(ShotWriter &shots, const QString &language)
{
    JunkMachine machine;
    for (const Junk &junk : kJunk)
        machine.addCategoryFile(QString::fromLatin1(junk.categoryId), junk.bytes);
    ShotAppOptions options;
    options.answers = answer;
    options.makeJunkCleaner = machine.cleanerFactory();
    ShotApp app(std::move(options));
    MainWindowState *state = app.state();
    if (!state)
        return;
    app.showPage(2);
    shots.write(app.window(), QStringLiteral("cleaner"), language, 300);

    // A scan held at the registry category: its card busy, the mode chips faded.
    app.processRunner().holdAnswers();
    state->scanAllCleanCategories();
    shots.write(app.window(), QStringLiteral("cleaner-scanning"), language, 600);
    app.processRunner().release();
    for (int i = 0; i < 200 && state->cleanerScanning; ++i)
        settle(50);
    shots.write(app.window(), QStringLiteral("cleaner-scanned"), language, 400);

    // The two dialogs of a clean, as the flow opens them.
    state->toggleCleanCategorySelection(state->cleanCategories.at(7), true);
    state->cleanSelectedCategories();
    shots.write(app.window(), QStringLiteral("cleaner-confirm"), language, 300);
    if (ModalOverlay *question = ModalOverlay::topmost(app.window()))
        question->closeDialog();
    settle(50);
    ModalOverlay *result = showCleanCompleteDialog(
        app.mainWindow(), cleanResultMessage(language, 12'884'901'888, 1'248, 17));
    shots.write(app.window(), QStringLiteral("cleaner-result"), language, 300);
    result->closeDialog();
    settle(50);
}

} // namespace kelbrin
