#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QWidget>

namespace kelbrin {

// One line of text in a colour, pixel size and weight; cut with an ellipsis when it does not
// fit. text() is the whole text, shownText() what fits. It measures each text once for each font
// and cuts it once for each width, for its last few texts: a language switched back neither
// measures nor cuts its text again.
class ElidedLabel : public QWidget
{
    Q_OBJECT
public:
    ElidedLabel(int pixelSize, const QColor &color, bool bold = false, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    QString shownText() const;
    void setColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // What one text measured in one font: its width, and what of it fits a few widths.
    struct Measured {
        QString text;
        QFont font;
        int width = 0;
        QList<QPair<int, QString>> shown; // (width, text shown), most recent first
    };

    Measured &measured() const;

    QString m_text;
    QColor m_color;
    mutable QList<Measured> m_measured; // the text shown now first
};

} // namespace kelbrin
