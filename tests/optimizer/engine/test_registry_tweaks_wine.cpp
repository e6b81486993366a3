// Registry tweaks against Wine's real reg.exe: apply, read back, revert, read back.
#include "optimizer/engine/tweak_engine.h"
#include "wine_process_runner.h"

#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;

// The slots share m_runner and the registry behind it, so what one step writes is still there for
// the next to read. The first slot removes its key at the end, the second reverts the tweak it
// applied.
class RegistryTweaksWineTest : public QObject
{
    Q_OBJECT
private:
    WineProcessRunner m_runner { QStringLiteral(KELBRIN_WINE_PROGRAM) };

    // Runs the coroutine to its end in an event loop, so that a slot can check the result at once.
    // The loop needs the application object that QTEST_GUILESS_MAIN creates.
    template <typename T> T wait(QCoro::Task<T> &&task) { return QCoro::waitFor(std::move(task)); }

private Q_SLOTS:
    void regQueryValueReadsRealOutput()
    {
        const QString key = QStringLiteral("HKCU\\Software\\KelbrinTest");
        // The data goes in as decimal 38 and is read back in hex: 2 * 16 + 6 = 38, hence 0x26
        // below.
        QVERIFY(wait(TweakEngine::regAddValue(m_runner, key, "GPU Priority", "REG_DWORD", "38")));
        QVERIFY(wait(
            TweakEngine::regAddValue(m_runner, key, "Mask", "REG_BINARY", "9012038010000000")));
        QVERIFY(wait(TweakEngine::regAddValue(m_runner, key, "Empty", "REG_SZ", "")));
        QCOMPARE(wait(TweakEngine::regQueryValue(m_runner, key, "GPU Priority")),
            QStringLiteral("0x26"));
        QCOMPARE(wait(TweakEngine::regQueryValue(m_runner, key, "Mask")),
            QStringLiteral("9012038010000000"));
        // A string without data gives no result, just like a value that is missing.
        QVERIFY(!wait(TweakEngine::regQueryValue(m_runner, key, "Empty")));
        QVERIFY(!wait(TweakEngine::regQueryValue(m_runner, key, "Missing")));
        QVERIFY(wait(TweakEngine::regDeleteValue(m_runner, key, "GPU Priority")));
        QVERIFY(!wait(TweakEngine::regQueryValue(m_runner, key, "GPU Priority")));
        // Takes Mask and Empty with it, which are still in the key. The second delete fails
        // because the key is gone.
        QVERIFY(wait(TweakEngine::regDeleteKey(m_runner, key)));
        QVERIFY(!wait(TweakEngine::regDeleteKey(m_runner, key)));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("id");
        for (const char *id :
            { "menu_show_delay", "win32_priority", "game_tuning", "privacy_permissions",
                "fx_taskbar_anim", "disable_ai_features", "disable_wpbt", "keyboard_optimization" })
            QTest::newRow(id) << QString::fromLatin1(id);
    }
    void roundTrip()
    {
        QFETCH(QString, id);
        QVERIFY(wait(TweakEngine::applyTweak(m_runner, id, true)));
        QVERIFY(wait(TweakEngine::isTweakApplied(m_runner, id)));
        QVERIFY(wait(TweakEngine::applyTweak(m_runner, id, false)));
        // Rules out a probe that says yes whatever the registry holds.
        QVERIFY(!wait(TweakEngine::isTweakApplied(m_runner, id)));
    }
};

QTEST_GUILESS_MAIN(RegistryTweaksWineTest)
#include "test_registry_tweaks_wine.moc"
