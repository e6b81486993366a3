#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPair>

#include <memory>

namespace kelbrin {

// The app's text label: a QLabel that shapes its plain text once for each text and font and
// keeps it. Its size hints, its heights for widths and its painting break that one shaped text
// into lines, as QLabel would lay them out, where a plain label shapes the whole text anew for
// every width it is asked about (a wrapped one asks for five or six whenever its text changes)
// and for every paint. Rich text, pictures, selectable or justified text and mnemonics are left
// to QLabel.
class TextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TextLabel(QWidget *parent = nullptr);
    explicit TextLabel(const QString &text, QWidget *parent = nullptr);
    ~TextLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class ShapedText;

    // Plain text that this label lays out and paints itself.
    bool keepsShapedText() const;
    ShapedText &shapedText() const;
    // Brings what the label knows of its text and sizes up to what it shows now.
    void refresh() const;
    // The text's size when the label is `width` wide (-1: the width the text would like), as
    // QLabel reckons it; kept for a few widths of each of the label's last few texts.
    QSize sizeForWidth(int width) const;
    QSize measureForWidth(int width) const;
    // Where the text goes: the contents less margin and indent.
    QRect textRect() const;
    int textFlags() const;

    // Everything the label's sizes follow.
    struct MeasuredFor {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        int flags = 0;
        QSize minimumSize;
        int maximumWidth = 0;
        Qt::TextFormat format = Qt::AutoText;
        Qt::TextInteractionFlags interaction;
        bool hasBuddy = false;
        bool operator==(const MeasuredFor &) const = default;
    };

    // What one text measured, with everything its sizes follow, and the text shaped once it
    // was painted.
    struct Measured {
        MeasuredFor measuredFor;
        bool keepsShapedText = false;
        QList<QPair<int, QSize>> sizes; // (width, size), most recent first
        std::shared_ptr<ShapedText> shaped;
    };

    // The text shown now first, then those shown before it: a label given back a text it showed
    // (a language switched back) knows its sizes, and paints it, without shaping it again.
    mutable QList<Measured> m_measured;
};

} // namespace kelbrin
