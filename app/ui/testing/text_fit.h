// Layout checks for the screen tests: labels whose text is cut, and labels that lie over one
// another. Texts are measured with each label's own font, as it draws them.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

namespace kelbrin {

// The rectangle the label's text takes when drawn in its contents at their width.
inline QRect textRectOf(const QLabel *label)
{
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
}

// One line for each visible label under `root` that does not show its whole text: the text
// leaves the label's contents, or the label leaves one of its parents up to `root`.
inline QStringList cutLabels(const QWidget *root)
{
    QStringList cut;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty())
            continue;
        const QRect text = textRectOf(label);
        if (!label->contentsRect().contains(text)) {
            cut << QStringLiteral("\"%1\": text %2x%3 in contents %4x%5")
                       .arg(label->text())
                       .arg(text.width())
                       .arg(text.height())
                       .arg(label->contentsRect().width())
                       .arg(label->contentsRect().height());
            continue;
        }
        for (const QWidget *parent = label->parentWidget();
             parent && parent != root->parentWidget(); parent = parent->parentWidget()) {
            const QRect place(label->mapTo(parent, QPoint(0, 0)), label->size());
            if (!parent->rect().contains(place)) {
                cut << QStringLiteral("\"%1\": outside %2")
                           .arg(label->text(), parent->objectName());
                break;
            }
        }
    }
    return cut;
}

// One line for each pair of visible labels under `root` whose texts share pixels.
inline QStringList overlappingLabels(const QWidget *root)
{
    QList<QPair<const QLabel *, QRect>> placed;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            placed.append(
                { label, textRectOf(label).translated(label->mapTo(root, QPoint(0, 0))) });
    }
    QStringList overlaps;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            if (placed.at(i).second.intersects(placed.at(j).second))
                overlaps << QStringLiteral("\"%1\" and \"%2\"")
                                .arg(placed.at(i).first->text(), placed.at(j).first->text());
        }
    }
    return overlaps;
}

} // namespace kelbrin
