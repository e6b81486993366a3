#pragma once

#include <QWidget>

namespace kelbrin {

// The pill with a page's score: a speed icon, the score and its unit, coloured by band.
class ScoreBadge : public QWidget
{
    Q_OBJECT
public:
    explicit ScoreBadge(QWidget *parent = nullptr);

    int score() const { return m_score; }
    void setScore(int score, const QString &unit);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont numberFont() const;
    QFont unitFont() const;

    int m_score = -1;
    QString m_unit;
};

} // namespace kelbrin
