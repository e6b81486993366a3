// The settings dialog laid out with the app's fonts and style in each language, opened in it
// or switched to it from the dialog: every text whole, nothing over anything else, the
// engine box's rows inset like its heading.
#include "shell/frame/settings_dialog.h"
#include "texts/ui_texts.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/testing/text_fit.h"
#include "ui/theme.h"

#include <QFrame>
#include <QLabel>
#include <QTest>

using namespace kelbrin;

namespace {

QLabel *labelWithText(QWidget *root, const QString &text)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

class SettingsDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The app's fonts and style, so sizes are measured as the app lays them out; a window of
    // the app's size to open the dialog over.
    void initTestCase()
    {
        applyAppTheme();
        m_window.resize(1180, 780);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    void everyTextIsWholeAndInItsPlace_data()
    {
        QTest::addColumn<QString>("openedIn");
        QTest::addColumn<QString>("shownIn");
        const QStringList languages { QStringLiteral("ko"), QStringLiteral("en"),
            QStringLiteral("ja"), QStringLiteral("zh") };
        for (const QString &language : languages) {
            QTest::newRow(qPrintable(language)) << language << language;
            for (const QString &from : languages) {
                if (from != language)
                    QTest::newRow(qPrintable(from + QStringLiteral(" to ") + language))
                        << from << language;
            }
        }
    }

    void everyTextIsWholeAndInItsPlace()
    {
        QFETCH(QString, openedIn);
        QFETCH(QString, shownIn);
        setCurrentLanguage(openedIn);
        ModalOverlay *overlay = showSettingsDialog(&m_window);
        auto *dialog = overlay->findChild<SettingsDialog *>();
        QVERIFY(dialog);
        applyLanguageChoice(shownIn);
        QTest::qWait(20); // the layouts that the new texts ask for

        QCOMPARE(dialog->width(), 460);
        // As tall as its content needs at that width.
        QVERIFY2(dialog->height() >= dialog->heightForWidth(dialog->width()),
            qPrintable(QStringLiteral("%1 < %2")
                           .arg(dialog->height())
                           .arg(dialog->heightForWidth(dialog->width()))));
        const QStringList cut = cutLabels(dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        const QStringList overlaps = overlappingLabels(dialog);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));

        // The engine box: its rows start where its heading's icon starts, inside the box's
        // margin, one below the other.
        auto *box = dialog->findChild<QFrame *>(QStringLiteral("systemBox"));
        QVERIFY(box);
        QLabel *heading = labelWithText(box, translate("sys_engine_info"));
        QLabel *version = labelWithText(box, translate("app_version"));
        QLabel *engine = labelWithText(box, translate("opt_engine"));
        QVERIFY(heading && version && engine);
        const QList<QLabel *> boxLabels = box->findChildren<QLabel *>();
        const QLabel *icon = boxLabels.first(); // the heading's icon comes first
        const int inset = icon->mapTo(box, QPoint(0, 0)).x();
        QVERIFY2(inset >= 12, qPrintable(QString::number(inset)));
        for (const QLabel *caption : { version, engine })
            QCOMPARE(caption->mapTo(box, QPoint(0, 0)).x(), inset);
        QVERIFY(version->mapTo(box, QPoint(0, 0)).y()
            >= heading->mapTo(box, QPoint(0, heading->height())).y());
        QVERIFY(engine->mapTo(box, QPoint(0, 0)).y()
            >= version->mapTo(box, QPoint(0, version->height())).y());
        overlay->closeDialog();
    }

private:
    QWidget m_window;
};

QTEST_MAIN(SettingsDialogTest)
#include "test_settings_dialog.moc"
