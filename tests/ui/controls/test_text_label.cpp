// The app's text label sizes and paints its plain text as a plain QLabel does: the same size
// hints, the same heights for widths and the same pixels for the same text, font, alignment and
// margins, in the app's four languages; and it follows its text and its font when they change.
#include "ui/controls/text_label.h"
#include "ui/theme.h"

#include <QTest>

#include <functional>

using namespace kelbrin;

namespace {

struct Look {
    const char *name;
    Qt::Alignment alignment;
    bool wordWrap;
    const char *styleSheet;
    int margin = 0;
    int indent = -1;
};

// The ways the app's labels are set up, and a few more that QLabel sizes differently.
const Look kLooks[] = {
    { "wrapped", Qt::AlignLeft | Qt::AlignVCenter, true, "font-size: 13px;" },
    { "wrapped bold right", Qt::AlignRight | Qt::AlignTop, true,
        "font-size: 16px; font-weight: 700;" },
    { "wrapped centred, padded", Qt::AlignCenter, true,
        "font-size: 11px; padding: 3px 9px; border: 1px solid #888;" },
    { "wrapped bottom, margin and indent", Qt::AlignLeft | Qt::AlignBottom, true,
        "font-size: 12px;", 4, 7 },
    { "justified", Qt::AlignJustify | Qt::AlignTop, true, "font-size: 13px;" },
    { "underlined", Qt::AlignLeft | Qt::AlignTop, true,
        "font-size: 13px; text-decoration: underline;" },
    { "one line", Qt::AlignLeft | Qt::AlignVCenter, false, "font-size: 14px;" },
    { "one line centred, framed", Qt::AlignCenter, false,
        "font-size: 10px; font-weight: 700; border: 2px solid #888; padding: 1px 7px;" },
};

struct Sample {
    const char *language;
    const char16_t *text;
};

const Sample kSamples[] = {
    { "en",
        u"Sets TcpNoDelay to 1 on every connected network interface, so small packets leave "
        u"at once instead of being collected first (Nagle's algorithm off)." },
    { "en", u"Run" },
    { "en", u"A first line\nand a second, longer one that wraps\n\nafter an empty one." },
    { "ko",
        u"연결된 네트워크 인터페이스마다 TcpNoDelay를 1로 설정해 작은 패킷을 모으지 않고 "
        u"바로 보냅니다(Nagle 알고리즘 해제)." },
    { "ko", u"네트워크 스로틀링 해제" },
    { "ja",
        u"接続中のすべてのネットワークインターフェイスでTcpNoDelayを1に設定し、"
        u"小さなパケットをまとめずにすぐ送信します（Nagleアルゴリズムを無効化）。" },
    { "zh",
        u"在每个已连接的网络接口上将 TcpNoDelay 设为 1，小数据包不再合并，立即发送"
        u"（关闭 Nagle 算法）。" },
    { "en", u"Supercalifragilisticexpialidocious-and-then-some words  with  double  spaces" },
};

void applyLook(QLabel &label, const Look &look)
{
    label.setStyleSheet(QString::fromLatin1(look.styleSheet));
    label.setAlignment(look.alignment);
    label.setWordWrap(look.wordWrap);
    label.setMargin(look.margin);
    label.setIndent(look.indent);
}

QFont fontFor(QFont font, const QString &language)
{
    font.setFamilies(uiFontFamilies(language));
    return font;
}

void setUp(QLabel &label, const Look &look, const QString &language, const QString &text)
{
    label.setFont(fontFor(label.font(), language));
    applyLook(label, look);
    label.setText(text);
}

// The sizes a layout asks a label for.
struct Sizes {
    QSize hint;
    QSize minimum;
    QList<int> heights;
    bool operator==(const Sizes &) const = default;
};

const QList<int> kWidths { 0, 1, 40, 97, 150, 233, 320, 451, 640, 1000 };

Sizes sizesOf(const QLabel &label)
{
    Sizes sizes { label.sizeHint(), label.minimumSizeHint(), {} };
    for (const int width : kWidths)
        sizes.heights << label.heightForWidth(width);
    return sizes;
}

char *describe(const Sizes &sizes)
{
    QStringList heights;
    for (const int height : sizes.heights)
        heights << QString::number(height);
    return qstrdup(qPrintable(QStringLiteral("hint %1x%2, minimum %3x%4, heights %5")
                                  .arg(sizes.hint.width())
                                  .arg(sizes.hint.height())
                                  .arg(sizes.minimum.width())
                                  .arg(sizes.minimum.height())
                                  .arg(heights.join(u' '))));
}

QImage shotAt(QLabel &label, const QSize &size)
{
    label.resize(size);
    return label.grab().toImage();
}

// The sizes a label is shown at: the one it asks for, wrapped narrower and wider, and too small.
QList<QSize> shownSizes(const QLabel &label)
{
    QList<QSize> sizes { label.sizeHint() };
    for (const int width : { 150, 333 }) {
        const int height
            = label.hasHeightForWidth() ? label.heightForWidth(width) : label.sizeHint().height();
        sizes << QSize(width, height) << QSize(width, height + 13);
    }
    sizes << QSize(90, 20);
    return sizes;
}

} // namespace

namespace QTest {
template <> char *toString(const Sizes &sizes)
{
    return describe(sizes);
}
} // namespace QTest

class TextLabelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyAppTheme(); }

    void sizesAndPaintsAsAPlainLabel_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("sample");
        for (int look = 0; look < int(std::size(kLooks)); ++look) {
            for (int sample = 0; sample < int(std::size(kSamples)); ++sample)
                QTest::addRow("%s, %s %d", kLooks[look].name, kSamples[sample].language, sample)
                    << look << sample;
        }
    }

    void sizesAndPaintsAsAPlainLabel()
    {
        QFETCH(int, look);
        QFETCH(int, sample);
        const QString language = QString::fromLatin1(kSamples[sample].language);
        const QString text = QString::fromUtf16(kSamples[sample].text);
        QLabel plain;
        TextLabel ours;
        setUp(plain, kLooks[look], language, text);
        setUp(ours, kLooks[look], language, text);

        QCOMPARE(sizesOf(ours), sizesOf(plain));
        for (const QSize &size : shownSizes(plain)) {
            QVERIFY2(shotAt(ours, size) == shotAt(plain, size),
                qPrintable(
                    QStringLiteral("differs at %1x%2").arg(size.width()).arg(size.height())));
        }
    }

    // A language switch gives a label a new text and, through its window, a new font; a page's
    // style sheet may size it anew. The label shows and measures what a plain label shows and
    // measures after the same changes.
    void followsItsTextAndFont()
    {
        const Look &look = kLooks[0];
        QWidget plainWindow;
        QWidget ourWindow;
        auto *plain = new QLabel(&plainWindow);
        auto *ours = new TextLabel(&ourWindow);
        const QList<QLabel *> labels { plain, ours };
        for (QLabel *label : labels) {
            applyLook(*label, look);
            label->setStyleSheet({});
            label->window()->setStyleSheet(QStringLiteral("QLabel { font-size: 13px; }"));
        }
        const QSize size(240, 120);
        for (const Sample &sample :
            { kSamples[0], kSamples[3], kSamples[5], kSamples[6], kSamples[0] }) {
            const QString language = QString::fromLatin1(sample.language);
            for (QLabel *label : labels) {
                label->window()->setFont(fontFor(label->window()->font(), language));
                label->setText(QString::fromUtf16(sample.text));
            }
            // The height measured last for the old text is measured anew.
            QCOMPARE(ours->heightForWidth(150), plain->heightForWidth(150));
            QCOMPARE(ours->font(), plain->font());
            QCOMPARE(ours->font().families(), uiFontFamilies(language));
            QCOMPARE(sizesOf(*ours), sizesOf(*plain));
            QVERIFY(shotAt(*ours, size) == shotAt(*plain, size));
            ours->heightForWidth(150); // what the next text is asked first
        }
        for (QLabel *label : labels)
            label->window()->setStyleSheet(QStringLiteral("QLabel { font-size: 17px; }"));
        QCOMPARE(ours->font().pixelSize(), 17);
        QCOMPARE(sizesOf(*ours), sizesOf(*plain));
        QVERIFY(shotAt(*ours, size) == shotAt(*plain, size));
    }

    // A label remembers the sizes of the texts it showed before, so that a language switched
    // back sizes it without measuring again; a text given back in another font, with other
    // margins or in other bounds measures anew.
    void remembersSizesOnlyForTheSameTextAndLook()
    {
        const QString first = QString::fromUtf16(kSamples[3].text);
        const QString second = QString::fromUtf16(kSamples[0].text);
        const auto withFont = [](void (*change)(QFont &)) {
            return [change](QLabel &label) {
                QFont font = label.font();
                change(font);
                label.setFont(font);
            };
        };
        const QList<QPair<const char *, std::function<void(QLabel &)>>> changes {
            { "larger font", withFont([](QFont &font) { font.setPixelSize(17); }) },
            { "bold", withFont([](QFont &font) { font.setBold(true); }) },
            { "other family",
                withFont([](QFont &font) { font.setFamily(QStringLiteral("DejaVu Serif")); }) },
            { "margin", [](QLabel &label) { label.setMargin(6); } },
            { "contents margins", [](QLabel &label) { label.setContentsMargins(3, 2, 9, 4); } },
            { "indent", [](QLabel &label) { label.setIndent(11); } },
            { "maximum width", [](QLabel &label) { label.setMaximumWidth(260); } },
            { "minimum width", [](QLabel &label) { label.setMinimumWidth(380); } },
            { "one line", [](QLabel &label) { label.setWordWrap(false); } },
        };
        // What a layout asks a label for while it places it: few enough widths that none asked
        // is forgotten for the next.
        const auto askedSizesOf = [](const QLabel &label) {
            return Sizes { label.sizeHint(), label.minimumSizeHint(),
                { label.heightForWidth(150), label.heightForWidth(320) } };
        };
        QLabel plain;
        TextLabel ours;
        for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&ours) }) {
            QFont font = fontFor(label->font(), QStringLiteral("ko"));
            font.setPixelSize(13);
            label->setFont(font);
            label->setWordWrap(true);
            label->setText(first);
            label->ensurePolished();
        }
        Sizes before = askedSizesOf(ours);
        QCOMPARE(before, askedSizesOf(plain));
        for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&ours) })
            label->setText(second);
        QCOMPARE(askedSizesOf(ours), askedSizesOf(plain));
        for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&ours) })
            label->setText(first);
        QCOMPARE(askedSizesOf(ours), before);

        for (const auto &[name, change] : changes) {
            for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&ours) }) {
                label->setText(second);
                change(*label);
                label->setText(first);
            }
            const Sizes now = askedSizesOf(plain);
            QVERIFY2(now != before, name); // what the text measured before no longer holds
            QVERIFY2(askedSizesOf(ours) == now, name);
            QVERIFY2(shotAt(ours, QSize(240, 120)) == shotAt(plain, QSize(240, 120)), name);
            before = now;
        }
    }

    // What the label does not lay out itself is QLabel's: rich and selectable text.
    void leavesRichAndSelectableTextToQLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectable");
        QTest::newRow("rich") << QStringLiteral("<b>12</b>&nbsp;<span>points</span>") << false;
        QTest::newRow("selectable") << QString::fromUtf16(kSamples[0].text) << true;
    }

    void leavesRichAndSelectableTextToQLabel()
    {
        QFETCH(QString, text);
        QFETCH(bool, selectable);
        QLabel plain;
        TextLabel ours;
        for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&ours) }) {
            setUp(*label, kLooks[0], QStringLiteral("en"), text);
            if (selectable)
                label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        QCOMPARE(sizesOf(ours), sizesOf(plain));
        const QSize size(200, plain.heightForWidth(200));
        QVERIFY(shotAt(ours, size) == shotAt(plain, size));
    }
};

QTEST_MAIN(TextLabelTest)
#include "test_text_label.moc"
