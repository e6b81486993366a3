// A small tinted badge that shows a label and a count in one colour ("Enabled 12"). The
// services and network pages show their counts with it.
#pragma once

#include <QColor>
#include <QLabel>

namespace kelbrin {

class CountBadge : public QLabel
{
    Q_OBJECT
public:
    explicit CountBadge(QWidget *parent = nullptr);

    // Shows "label count" in the colour, the count in bold, on a faint tint of the colour.
    void setContent(const QColor &color, int count, const QString &label);

    QColor color() const { return m_color; }
    int count() const { return m_count; }
    QString label() const { return m_label; }

private:
    QColor m_color;
    int m_count = 0;
    QString m_label;
};

CountBadge *buildCountBadge(
    const QColor &color, int count, const QString &label, QWidget *parent = nullptr);

} // namespace kelbrin
