#include "controls_shots.h"

#include "shot_writer.h"
#include "texts/ui_texts.h"
#include "ui/controls/dropdown_select.h"
#include "ui/controls/paint_box.h"
#include "ui/controls/painters.h"
#include "ui/controls/toggle_switch.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace kelbrin {

namespace {

QLabel *caption(
    const QString &language, const char *en, const char *ja, const char *ko, const char *zh)
{
    auto *label = new QLabel(pickByLanguage(language, QString::fromUtf8(en), QString::fromUtf8(ja),
        QString::fromUtf8(ko), QString::fromUtf8(zh)));
    label->setStyleSheet(QStringLiteral("color: #9490A5; font-size: 12px;"));
    return label;
}

PaintBox *paintBox(PaintBox::Painter painter, QSize size)
{
    auto *box = new PaintBox(std::move(painter));
    box->setFixedSize(size);
    return box;
}

} // namespace

void shootControls(ShotWriter &shots, const QString &language)
{
    QWidget gallery;
    gallery.setAutoFillBackground(true);
    auto *grid = new QGridLayout(&gallery);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(16);

    grid->addWidget(caption(language, "Toggle", "トグル", "토글", "开关"), 0, 0);
    grid->addWidget(new ToggleSwitch(true, [](bool) {}), 0, 1);
    grid->addWidget(new ToggleSwitch(false, [](bool) {}), 0, 2);
    grid->addWidget(new ToggleSwitch(true, {}), 0, 3); // no handler: inert

    const QStringList values { QStringLiteral("ko"), QStringLiteral("en"), QStringLiteral("ja"),
        QStringLiteral("zh") };
    const QStringList labels { QStringLiteral("한국어"), QStringLiteral("English"),
        QStringLiteral("日本語"), QStringLiteral("中文") };
    grid->addWidget(caption(language, "Dropdown", "ドロップダウン", "드롭다운", "下拉菜单"), 1, 0,
        Qt::AlignTop);
    grid->addWidget(new DropdownSelect(language, values, labels, false, {}), 1, 1, Qt::AlignTop);
    auto *open = new DropdownSelect(language, values, labels, false, {});
    grid->addWidget(open, 1, 2, Qt::AlignTop);
    grid->setRowMinimumHeight(1, 36 + 4 + 4 * 34 + 8);

    grid->addWidget(caption(language, "Gauge", "ゲージ", "게이지", "仪表"), 2, 0);
    const QList<qreal> gauges { 0.0, 0.35, 0.72, 1.0 };
    for (int i = 0; i < gauges.size(); ++i) {
        const RingGaugePainter ring { gauges.at(i), { colors::primary, colors::lightPurple } };
        grid->addWidget(
            paintBox([ring](QPainter &p, const QSizeF &s) { ring.paint(p, s); }, QSize(110, 110)),
            2, 1 + i);
    }

    grid->addWidget(caption(language, "Trend", "推移", "추이", "趋势"), 3, 0);
    const TrendChartPainter history { { 12, 30, 25, 60, 45, 80, 72, 40, 35, 55, 20, 5, 1, 99, 64 },
        colors::primary };
    const TrendChartPainter single { { 42 }, colors::green };
    const FlatTrendPainter flat { colors::amber };
    grid->addWidget(
        paintBox([history](QPainter &p, const QSizeF &s) { history.paint(p, s); }, QSize(150, 60)),
        3, 1);
    grid->addWidget(
        paintBox([single](QPainter &p, const QSizeF &s) { single.paint(p, s); }, QSize(150, 60)), 3,
        2);
    grid->addWidget(
        paintBox([flat](QPainter &p, const QSizeF &s) { flat.paint(p, s); }, QSize(150, 60)), 3, 3);

    gallery.resize(760, 540);
    gallery.show();
    settle(50);
    open->openDropdownMenu();
    shots.write(&gallery, QStringLiteral("controls"), language, 400);
}

} // namespace kelbrin
