// The elided label's size and the text it shows follow its text, its font and its width, also
// when it is given back a text it showed before.
#include "ui/controls/elided_label.h"
#include "ui/theme.h"

#include <QFontDatabase>
#include <QTest>

#include <functional>

using namespace kelbrin;

namespace {

const QString kLong = QStringLiteral("Temporary files of Windows and of the programs you run");
const QString kShort = QStringLiteral("Recycle Bin");
const QString kKorean = QStringLiteral("윈도우와 실행한 프로그램이 남긴 임시 파일");

// What the label should ask for and show, measured afresh.
struct Look {
    QSize hint;
    QString shown;
    bool operator==(const Look &) const = default;
};

Look expectedLook(const ElidedLabel &label)
{
    const QFontMetricsF metrics(label.font());
    return { QSize(qCeil(metrics.horizontalAdvance(label.text())), label.fontMetrics().height()),
        label.fontMetrics().elidedText(label.text(), Qt::ElideRight, label.width()) };
}

Look lookOf(const ElidedLabel &label)
{
    return { label.sizeHint(), label.shownText() };
}

} // namespace

namespace QTest {
template <> char *toString(const Look &look)
{
    return qstrdup(qPrintable(QStringLiteral("%1x%2 \"%3\"")
                                  .arg(look.hint.width())
                                  .arg(look.hint.height())
                                  .arg(look.shown)));
}
} // namespace QTest

class ElidedLabelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyAppTheme(); }

    // Each step changes one thing, then gives the label back the text it showed before: what it
    // measured for that text no longer holds, and it shows and asks for what the change gives.
    void followsTextFontAndWidth()
    {
        const auto withFont = [](void (*change)(QFont &)) {
            return [change](ElidedLabel &label) {
                QFont font = label.font();
                change(font);
                label.setFont(font);
            };
        };
        const QList<QPair<const char *, std::function<void(ElidedLabel &)>>> changes {
            { "narrower", [](ElidedLabel &label) { label.resize(120, 20); } },
            { "wider", [](ElidedLabel &label) { label.resize(260, 20); } },
            { "larger font", withFont([](QFont &font) { font.setPixelSize(17); }) },
            { "regular", withFont([](QFont &font) { font.setBold(false); }) },
            { "fixed pitch", withFont([](QFont &font) {
                 font.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
             }) },
            { "wide enough", [](ElidedLabel &label) { label.resize(900, 20); } },
        };
        ElidedLabel label(14, Qt::white, true);
        label.resize(200, 20);
        label.setText(kLong);
        Look before = lookOf(label);
        QCOMPARE(before, expectedLook(label));
        label.setText(kShort);
        QCOMPARE(lookOf(label), expectedLook(label));
        label.setText(kLong);
        QCOMPARE(lookOf(label), before);

        for (const auto &[name, change] : changes) {
            label.setText(kShort);
            change(label);
            label.setText(kLong);
            const Look now = expectedLook(label);
            QVERIFY2(now != before, name); // what the text measured before no longer holds
            QVERIFY2(lookOf(label) == now, name);
            QCOMPARE(label.toolTip(), now.shown == kLong ? QString() : kLong);
            before = now;
        }
    }

    // A text in each language, switched through twice, as a language switch does.
    void followsLanguagesSwitchedBack()
    {
        ElidedLabel label(12, Qt::white);
        label.resize(150, 20);
        for (int round = 0; round < 2; ++round) {
            for (const QString &text : { kLong, kKorean, kShort }) {
                label.setText(text);
                QCOMPARE(lookOf(label), expectedLook(label));
            }
        }
    }
};

QTEST_MAIN(ElidedLabelTest)
#include "test_elided_label.moc"
